// RBundleResourceLoadManager: pictures from the loaded asset bundles, by bundle and picture
// name, for sprites (through the engine's atlas registry) and as textures.
//
// Rules: a bundle must be loaded in this run (BundleManager::BundleLogic). Each failure is
// one informational log line and a false (or empty) result; the widget keeps its picture.
// A picture is decoded once, the first time it is asked for, and kept in the atlas registry
// under the atlas named after its bundle ("bg") and the sprite "name.png".
//
// Reading ahead: a screen that knows what it shows next (the story's next page, the date
// screen's boys) names those pictures with ReadAhead, the first to show first. Their entries
// are read at once and decoded by the engine's workers, in the order named, two at a time in
// the lane the atlas registry's file pictures read ahead go through too. What each decode
// holds is counted from its header before it is queued, and the decodes on their way stay
// within kReadAheadBytes: a picture that finds no room is left to its lookup, and one of a
// later order (Later: what a screen may show some taps on) gives its room to one of a sooner,
// the last named first. Each lands in the atlas registry in the first frame after its decode
// ends, and is held so,
// its texture made only when it is first drawn (never both ahead of its screen). A picture
// asked for while it is read ahead is finished then: decoded at once when no worker has
// started it, else waited for. One whose decode failed in its job is decoded when it is asked
// for. The manager's end cancels what is still to decode.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Workers.h"
#include "engine/image/Image.h"
#include "engine/render/Picture.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/BundleNames.h"

namespace hl {

class RBundleResourceLoadManager : public ComponentT<RBundleResourceLoadManager> {
public:
    using BundleName = BundleTypes::BundleName;

    RBundleResourceLoadManager();

    bool SetSpriteAsset(Sprite* _targetObj, const std::string& _bundlename, BundleName _bundleType,
                        bool _isUseMakePixelPerfect = true);
    PicturePtr GetTextureAsset(const std::string& _bundleName, BundleName _bundleType);

    // The atlas a bundle's pictures are registered under.
    static std::string AtlasName(BundleName _bundleType);

    // Decodes the pictures off the main thread, those not decoded nor on their way yet, in
    // the order given; `order` Later for what a screen may show some taps on, so the
    // pictures of its next tap go first.
    void ReadAhead(const std::vector<BundlePictureName>& pictures, WorkOrder order = WorkOrder::Next);
    // Decodes on their way, waiting or running, and the bytes of pixels they hold once done.
    size_t readingAhead() const;
    size_t readingAheadBytes() const;
    // The most the decodes on their way hold: two boys' figures, or a story page's pictures.
    static constexpr size_t kReadAheadBytes = 24u << 20;
    // Pictures decoded on the main thread because nobody read them ahead (a test sees a
    // screen's pictures were ready before it showed them).
    static size_t decodedWhenAsked();

protected:
    void Update() override;

private:
    // Registers the picture when needed; nothing (with the log line) when it cannot.
    PicturePtr FindPicture(const std::string& _assetName, BundleName _bundleType);
    // The picture as the atlas registry keeps it; nothing (with the log line) for no image.
    static PicturePtr Register(const BundlePictureName& picture, std::optional<Image> image);
    // A decode read ahead, in the frame it ended: its picture registered. Its texture is made
    // when it is first drawn, so that until then it is held once, not decoded and as a texture
    // both. False when its job failed: the picture is then decoded when asked for.
    static bool Land(const BundlePictureName& picture, WorkerTask<std::optional<Image>>& decode);

    // The decodes on their way; shared by copies, so a copy of the root's manager sees them.
    struct ReadAheadWork;
    std::shared_ptr<ReadAheadWork> m_Ahead;
};

}  // namespace hl
