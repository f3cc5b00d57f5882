// RBundleResourceLoadManager: sprites and textures out of the loaded bundles.
#include "game/framework/bundles/RBundleResourceLoadManager.h"

#include "engine/core/Log.h"
#include "engine/ui/AtlasRegistry.h"
#include "game/framework/bundles/BundleManager.h"

namespace hl {

std::string RBundleResourceLoadManager::AtlasName(BundleName _bundleType) {
    return std::string(EnumName(_bundleType));
}

PicturePtr RBundleResourceLoadManager::FindPicture(const std::string& _assetName, BundleName _bundleType) {
    auto bundle = BundleManager::BundleLogic::getAssetBundle(_bundleType);
    if (!bundle) {
        Log::Info("// bundleManager is Null!!");
        return nullptr;
    }
    const std::string atlas = AtlasName(_bundleType);
    const std::string sprite = _assetName + ".png";
    AtlasRegistry* atlases = AtlasRegistry::Current();
    if (atlases)
        if (auto found = atlases->Find(atlas, sprite)) return found;
    auto image = bundle->Picture(sprite);
    if (!image) {
        Log::Info("Bundle Resource is Null! : " + atlas + " / " + _assetName);
        return nullptr;
    }
    PicturePtr picture = Picture::Make(std::move(*image));
    if (atlases) atlases->Add(atlas, sprite, picture);
    return picture;
}

bool RBundleResourceLoadManager::SetSpriteAsset(Sprite* _targetObj, const std::string& _bundlename,
                                                BundleName _bundleType, bool _isUseMakePixelPerfect) {
    if (!_targetObj) {
        Log::Info("// CurTarget is Null");
        return false;
    }
    if (!FindPicture(_bundlename, _bundleType)) return false;
    _targetObj->SetAtlas(AtlasName(_bundleType));
    _targetObj->SetSpriteName(_bundlename + ".png");
    if (_isUseMakePixelPerfect) _targetObj->MakePixelPerfect();
    return true;
}

PicturePtr RBundleResourceLoadManager::GetTextureAsset(const std::string& _bundleName, BundleName _bundleType) {
    return FindPicture(_bundleName, _bundleType);
}

}  // namespace hl
