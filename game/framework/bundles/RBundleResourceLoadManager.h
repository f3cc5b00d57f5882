// RBundleResourceLoadManager: pictures from the loaded asset bundles, by bundle and picture
// name, for sprites (through the engine's atlas registry) and as textures.
//
// Rules: a bundle must be loaded in this run (BundleManager::BundleLogic). Each failure is
// one informational log line and a false (or empty) result; the widget keeps its picture.
// A picture is decoded once, the first time it is asked for, and kept in the atlas registry
// under the atlas named after its bundle ("bg") and the sprite "name.png".
//
// Reading ahead: a screen that knows what it shows next (the story's next page) names those
// pictures with ReadAhead; their entries are read at once and decoded on worker threads, and
// each lands in the atlas registry in the first frame after its decode ends. A picture asked
// for while its decode runs waits for that decode. While a PictureNotes is alive, a picture
// not yet decoded is noted instead of decoded, so a screen can learn what building something
// would ask for without paying for it.
#pragma once
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/image/Image.h"
#include "engine/render/Picture.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/BundleNames.h"

namespace hl {

// One picture of one bundle, by its name without ".png".
struct BundlePictureName {
    BundleTypes::BundleName bundle{};
    std::string name;
    bool operator==(const BundlePictureName&) const = default;
};

class RBundleResourceLoadManager : public ComponentT<RBundleResourceLoadManager> {
public:
    using BundleName = BundleTypes::BundleName;

    bool SetSpriteAsset(Sprite* _targetObj, const std::string& _bundlename, BundleName _bundleType,
                        bool _isUseMakePixelPerfect = true);
    PicturePtr GetTextureAsset(const std::string& _bundleName, BundleName _bundleType);

    // The atlas a bundle's pictures are registered under.
    static std::string AtlasName(BundleName _bundleType);

    // Decodes the pictures off the main thread, those not decoded nor on their way yet.
    void ReadAhead(const std::vector<BundlePictureName>& pictures);
    // Decodes still running.
    size_t readingAhead() const { return m_Ahead->size(); }
    // Pictures decoded on the main thread because nobody read them ahead (a test sees a
    // screen's pictures were ready before it showed them).
    static size_t decodedWhenAsked();

    // While alive, pictures that are not decoded yet are noted, not decoded: SetSpriteAsset
    // answers true and leaves the sprite's picture to be looked up when drawn.
    class PictureNotes {
    public:
        PictureNotes();
        ~PictureNotes();
        PictureNotes(const PictureNotes&) = delete;
        PictureNotes& operator=(const PictureNotes&) = delete;
        const std::vector<BundlePictureName>& pictures() const { return m_Pictures; }
        void Note(BundlePictureName picture);

    private:
        PictureNotes* m_Outer;
        std::vector<BundlePictureName> m_Pictures;
    };

protected:
    void Update() override;

private:
    struct Decode {
        BundlePictureName picture;
        std::future<std::optional<Image>> image;
    };
    // Registers the picture when needed; false (with the log line) when it cannot.
    PicturePtr FindPicture(const std::string& _assetName, BundleName _bundleType);
    // The picture as the atlas registry keeps it; nothing (with the log line) for no image.
    static PicturePtr Register(const BundlePictureName& picture, std::optional<Image> image);
    static void Land(Decode& decode);

    // Shared by copies: a copy of the root's manager sees the same decodes.
    std::shared_ptr<std::vector<Decode>> m_Ahead = std::make_shared<std::vector<Decode>>();
};

}  // namespace hl
