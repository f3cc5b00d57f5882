// The page objects that show a picture or play an effect: cut pictures and mini-cuts, elevator
// and class doors, the text box, the heart-shaped opening of the screen, a boy in a scripted
// look and a boy's school-age whole-body picture. Each is a copy of its slot's template for one
// page; the illustrations are in StoryIllustObjectUnit.h.
//
// Rules: a cut holds the page (the page tap area off) until its show animation ends; the text
// box and the school-age picture until their own tap (their templates cover the page tap); the
// heart effect until it has opened. Doors and the scripted look hold nothing. A missing picture
// leaves its sprite empty and the object works otherwise.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/BundleNames.h"
#include "game/story/ObjectManager.h"

namespace hl {

class StoryImageCutObject : public ComponentT<StoryImageCutObject, StoryObjectUnit> {
public:
    using BundleName = BundleTypes::BundleName;
    using eStoryObjectType = CommonDefine::eStoryObjectType;

    StoryImageCutObject() { RegisterMethod("OnEndTweener", &StoryImageCutObject::OnEndTweener); }

    Ref<Sprite> objectSprite, frameSprite;
    std::vector<Ref<Tweener>> cutTweener;
    BundleName m_bundleName = BundleName::object_cut;

    void SetObject(const std::string& objectName, BundleName bundleName, eStoryObjectType objType, bool isShowTweener);
    // The picture's name in the game's language; the bundle it comes from is left in m_bundleName.
    std::string Localize_Object(const std::string& objectName, BundleName bundleName);
    void SaveMinicutData(const std::string& imageFilePath);
    void UseNextBtn(bool isUseNext);
    void OnEndTweener();

protected:
    void OnEnable() override { UseNextBtn(false); }
};

class StoryDoorObject : public ComponentT<StoryDoorObject, StoryObjectUnit> {
public:
#define HL_ENUM_eDoorColorType(X) X(ClassDoor, 0) X(ClassDoor1, 1) X(MAXCOUNT, 2) X(Undefine, 3)
    HL_DEFINE_ENUM(eDoorColorType, HL_ENUM_eDoorColorType)

    std::vector<Ref<Tweener>> openTweenArr, closeTweenArr;
    std::vector<Ref<Sprite>> doorSpriteArr;
    std::vector<Color> doorColor;  // by eDoorColorType

    void InitObjectUnit(GameObject* callObject, const std::string& callFunc) override {
        StoryObjectUnit::InitObjectUnit(callObject, callFunc);
    }
    // An empty colour name leaves the doors' tint as it is.
    void DoPlayAni(bool isOpen, const std::string& doorColorType);
    static void ResetAndPlay(const std::vector<Ref<Tweener>>& tweens);
};

class StoryBoxMentObject : public ComponentT<StoryBoxMentObject, StoryObjectUnit> {
public:
    StoryBoxMentObject() { RegisterMethod("OnNext", &StoryBoxMentObject::OnNext); }
    Ref<Label> mentLabel;
    void SetMent(const std::string& ment);
    void OnNext();
};

// ScriptIllustObjectUnit: the plain form of a script illustration: a picture and its show
// animations, whose tap steps the page; no end illustration, no buttons, no share. No template
// slot makes it (the script illustration slot is StoryIllustObjectUnit's); a template that
// wants only that may carry this unit in its place.
class ScriptIllustObjectUnit : public ComponentT<ScriptIllustObjectUnit, StoryObjectUnit> {
public:
    ScriptIllustObjectUnit() {
        RegisterMethod("OnIllustSelect", &ScriptIllustObjectUnit::OnIllustSelect);
        RegisterMethod("OnGoWaitRoomBtn", &ScriptIllustObjectUnit::OnGoWaitRoomBtn);
    }
    Ref<Sprite> illustSprite;
    std::vector<Ref<Tweener>> illustUITweener;
    // Steps to the next page.
    void OnIllustSelect();
    // Steps to the next page and hides the picture.
    void OnGoWaitRoomBtn();
};

class StoryHeartOpenScreenEffect : public ComponentT<StoryHeartOpenScreenEffect, StoryObjectUnit> {
public:
    Ref<Panel> maskPanel;
    // x, y: the clip area's centre; z, w: its final width and height.
    std::array<float, 4> maskInitVector{0, 0, 720, 1280};
    float scaleSpeed = 1;
    float delayTime = 0;

    void StartHeartEffect();
    int growSteps() const { return m_GrowSteps; }

private:
    Step HeartStep();
    int m_GrowSteps = 0;
};

class StoryForceLookBoyObject : public ComponentT<StoryForceLookBoyObject, StoryObjectUnit> {
public:
    Ref<GameObject> boyRoot;
    void SetBoyLookForce(CommonDefine::eCharacterType boyType, int index);
};

class StorySchoolLookWholeBody : public ComponentT<StorySchoolLookWholeBody, StoryObjectUnit> {
public:
    static constexpr const char* PATH_HEADER = "highschool_{0}";
    struct ShowEffectGroup {
        std::vector<Ref<Tweener>> tweener;
    };

    StorySchoolLookWholeBody() { RegisterMethod("OnNext", &StorySchoolLookWholeBody::OnNext); }

    Ref<Sprite> boySprite;
    std::vector<ShowEffectGroup> showTweener;

    void SetBoyObject(const std::string& boyType, int showEffectType);
    void SetShowEffect(int showEffectType);
    void OnNext();
};

HL_ENUM_INFO(StoryDoorObject::eDoorColorType, HL_ENUM_eDoorColorType)

}  // namespace hl
