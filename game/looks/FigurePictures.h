// FigurePictures: the bundle pictures a figure wears for what it is built to show, worked out
// from its template, the saved looks and the look tables without building it, for a screen
// that reads them ahead (the story's next page).
//
// Rules: the pictures building the figure asks for, in the order it asks: those its units put
// on their slots (named as the units name them) and the fixed pictures of the parts it shows,
// hidden again or not (the story's tests hold this for every figure of its pages). It builds,
// draws, saves and decodes nothing, and reads no picture of the loader. Main thread only.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "game/framework/vocabulary/BundleNames.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

// What a figure is built to show, as the story's stage builds one.
struct FigureAsked {
    CommonDefine::eCharacterType character = CommonDefine::eCharacterType::Undefine;
    int emotion = 0;
    CommonDefine::eOldType age = CommonDefine::eOldType::Default;
    CommonDefine::eBoyPoseType pose = CommonDefine::eBoyPoseType::Pose_0;  // a boy's
    bool forcedLook = false;  // a boy in his scripted look
    bool accessory = true;    // a boy's default accessory
    bool scar = false, band = false;  // a boy's, shown or not: fixed pictures of his pose either way
    // The heroine's template when the caller has one of its own; else the character model's.
    const GameObject* girlTemplate = nullptr;
};

std::vector<BundlePictureName> FigurePictures(const FigureAsked& asked);

}  // namespace hl
