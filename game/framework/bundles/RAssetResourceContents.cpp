// RAssetResourceContents: the scene-data picture loader.
#include "game/framework/bundles/RAssetResourceContents.h"

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"

namespace hl {

std::string RAssetResourceContents::OriginName() const {
    return isLocalize ? Global_Base::LocalizeSpriteName(GameLanguage(), assetName) : assetName;
}

// Makes the same checks as OnEnable, but logs nothing and leaves the object untouched. A condition
// changed in one must change in the other, or this names a picture that is never put on.
std::optional<BundlePictureName> RAssetResourceContents::PictureShown() const {
    if (!isSettingEnable || loadType != CommonDefine::eLoadResourceType::Sprite || bundleType.empty()) return std::nullopt;
    auto bundle = ParseEnum<BundleTypes::BundleName>(bundleType);
    if (!bundle) return std::nullopt;
    return BundlePictureName{*bundle, OriginName()};
}

void RAssetResourceContents::OnEnable() {
    using CommonDefine::eLoadResourceType;
    assetObj = gameObject();
    if (!isSettingEnable) return;
    // Sound and WholeObject are valid choices that load nothing here, so they leave without a log
    // line; only a value outside the three is reported.
    switch (loadType) {
        case eLoadResourceType::Sprite: break;
        case eLoadResourceType::Sound:
        case eLoadResourceType::WholeObject: return;
        default: Log::Error("Choice type of asset object"); return;
    }
    if (bundleType.empty()) {
        Log::Warning("BundleTypeIsNull!!!! [bundleName : " + assetName + "]");
        return;
    }
    // The result goes into its own field and assetName keeps the bare name, so the next switching
    // on does not add a second suffix.
    assetName_Origin = OriginName();
    auto bundle = ParseEnum<BundleTypes::BundleName>(bundleType);
    if (!bundle) {
        Log::Error("No asset bundle is named " + bundleType);
        return;
    }
    // The root's manager is preferred because it can finish a decode it already has on its way;
    // the local one starts with none and would decode the picture again.
    GameBase* root = GameBase::FindInstance();
    RBundleResourceLoadManager* loader = root && root->bundleManager ? root->bundleManager.get() : nullptr;
    RBundleResourceLoadManager fallback;
    (loader ? *loader : fallback)
        .SetSpriteAsset(gameObject()->GetComponent<Sprite>(), assetName_Origin, *bundle, isUseMakePixelPerfect);
}

}  // namespace hl
