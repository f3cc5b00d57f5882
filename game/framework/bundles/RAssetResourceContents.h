// RAssetResourceContents: puts a picture that the scene data names onto the sprite of its
// own object, from a loaded asset bundle, each time the object is switched on.
//
// Rules: only loadType Sprite loads; a bundleType that names no bundle is a scene-data error
// (error line, nothing loaded). The picture stays unset when its bundle is not loaded yet.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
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

protected:
    void OnEnable() override;
};

}  // namespace hl
