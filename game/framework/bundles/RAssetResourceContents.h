// RAssetResourceContents: puts a picture that the scene data names onto the sprite of its
// own object, from a loaded asset bundle, each time the object is switched on.
//
// Rules: only loadType Sprite loads; a bundleType that names no bundle is a scene-data error
// (error line, nothing loaded). The picture stays unset when its bundle is not loaded yet.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/framework/vocabulary/BundleNames.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class RAssetResourceContents : public ComponentT<RAssetResourceContents> {
public:
    CommonDefine::eLoadResourceType loadType = CommonDefine::eLoadResourceType::Sprite;
    std::string bundleType;
    std::string assetName;
    bool isLocalize = false;
    bool isSettingEnable = true;
    bool isUseMakePixelPerfect = true;
    std::string assetName_Origin;
    Ref<GameObject> assetObj;

    // The picture it puts on when switched on, for a figure that works out what it wears
    // without building it; nothing when it puts none on (OnEnable says why).
    std::optional<BundlePictureName> PictureShown() const;

protected:
    void OnEnable() override;

private:
    // The picture's name, with the language's suffix when it is localized.
    std::string OriginName() const;
};

}  // namespace hl
