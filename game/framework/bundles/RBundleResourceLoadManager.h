// RBundleResourceLoadManager: pictures from the loaded asset bundles, by bundle and picture
// name, for sprites (through the engine's atlas registry) and as textures.
//
// Rules: a bundle must be loaded in this run (BundleManager::BundleLogic). Each failure is
// one informational log line and a false (or empty) result; the widget keeps its picture.
// A picture is decoded once, the first time it is asked for, and kept in the atlas registry
// under the atlas named after its bundle ("bg") and the sprite "name.png".
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Picture.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/BundleNames.h"

namespace hl {

class RBundleResourceLoadManager : public ComponentT<RBundleResourceLoadManager> {
public:
    using BundleName = BundleTypes::BundleName;

    bool SetSpriteAsset(Sprite* _targetObj, const std::string& _bundlename, BundleName _bundleType,
                        bool _isUseMakePixelPerfect = true);
    PicturePtr GetTextureAsset(const std::string& _bundleName, BundleName _bundleType);

    // The atlas a bundle's pictures are registered under.
    static std::string AtlasName(BundleName _bundleType);

private:
    // Registers the picture when needed; false (with the log line) when it cannot.
    static PicturePtr FindPicture(const std::string& _assetName, BundleName _bundleType);
};

}  // namespace hl
