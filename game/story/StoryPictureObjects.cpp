// The picture and effect page objects: cuts, doors, text box, heart opening, scripted look and
// school-age picture.
#include "game/story/StoryPictureObjects.h"

#include "engine/core/Log.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/root/Global_Base.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"
#include "game/playerdata/StoryData.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/story/ScriptData.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace {
using T = CommonDefine::eStoryObjectType;
using BundleName = BundleTypes::BundleName;

// A tween may have been left disabled by SwitchOff, so it is enabled first. The reset makes a
// repeated call play the whole animation again instead of staying at its end.
void Restart(const std::vector<Ref<Tweener>>& tweens) {
    for (const auto& t : tweens)
        if (Tweener* tween = t.get()) {
            tween->SetEnabled(true);
            tween->ResetToBeginning();
            tween->PlayForward();
        }
}

void SwitchOff(const std::vector<Ref<Tweener>>& tweens) {
    for (const auto& t : tweens)
        if (Tweener* tween = t.get()) tween->SetEnabled(false);
}
}  // namespace

// ---- plain script illustration

void ScriptIllustObjectUnit::OnIllustSelect() { StepStoryPage(); }

// Unlike a tap on the picture, this also hides the object at once, without waiting for the next
// page's dispatch to destroy it.
void ScriptIllustObjectUnit::OnGoWaitRoomBtn() {
    StepStoryPage();
    gameObject()->SetActive(false);
}

// ---- cut pictures

void StoryImageCutObject::UseNextBtn(bool isUseNext) {
    if (StorySceneManager* scene = CurStoryScene()) scene->SetNextPageColliderEnable(isUseNext);
}

void StoryImageCutObject::OnEndTweener() { UseNextBtn(true); }

// Returns the sprite name and, as a side effect, leaves the matching bundle in m_bundleName. The
// pictures listed here come from Global_Image whatever bundle the page asked for; others keep both
// name and bundle.
std::string StoryImageCutObject::Localize_Object(const std::string& objectName, BundleName bundleName) {
    m_bundleName = bundleName;
    for (const char* localized : {"minicut_29", "photo_36", "photo_39", "photo_41"})
        if (objectName == localized) {
            m_bundleName = BundleName::Global_Image;
            return Global_Base::LocalizeSpriteName(objectName);
        }
    // This picture has just one variant, for English, so it skips the general localization and
    // falls back to the plain name.
    if (objectName == "photo_44") {
        m_bundleName = BundleName::Global_Image;
        return GameLanguage() == SystemLanguage::English ? "photo_44_en" : "photo_44";
    }
    return objectName;
}

void StoryImageCutObject::SaveMinicutData(const std::string& imageFilePath) {
    // "minicut_29_jp": the number is the second part.
    const size_t first = imageFilePath.find('_');
    if (first == std::string::npos) {
        Log::Warning("SaveMinicutData: no number in " + imageFilePath);
        return;
    }
    const size_t second = imageFilePath.find('_', first + 1);
    // For "minicut_29_jp" the underscores are at 7 and 10, so two characters from position 8 give
    // "29". Without a second underscore, the rest of the name is taken.
    const std::string number = imageFilePath.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (StoryData* story = StoryModel()) story->AddRecordMinicutIndex(SaveText::ToInt(number));
}

void StoryImageCutObject::SetObject(const std::string& objectName, BundleName bundleName, eStoryObjectType objType,
                                    bool isShowTweener) {
    // Has to run before m_bundleName is read below, because this call sets it.
    const std::string name = Localize_Object(objectName, bundleName);
    if (Sprite* frame = frameSprite.get()) frame->gameObject()->SetActive(false);
    if (Sprite* picture = objectSprite.get()) {
        picture->gameObject()->SetActive(true);
        SetBundleImage(picture, name, m_bundleName, true);
    }
    // Records the localized name, which works because SaveMinicutData ignores a language suffix.
    if (objType == T::MiniCut) SaveMinicutData(name);
    if (objType == T::StoryObjectCut)
        if (Sprite* frame = frameSprite.get()) frame->gameObject()->SetActive(true);
    if (isShowTweener) {
        Restart(cutTweener);
    } else {
        // With no animation there is no OnEndTweener to wait for, so the page tap is switched on
        // right here. Without that the page could stay held.
        SwitchOff(cutTweener);
        UseNextBtn(true);
    }
}

// ---- doors

void StoryDoorObject::ResetAndPlay(const std::vector<Ref<Tweener>>& tweens) { Restart(tweens); }

// The movement starts before the colour is looked at, so an unknown colour never stops the door.
void StoryDoorObject::DoPlayAni(bool isOpen, const std::string& doorColorType) {
    ResetAndPlay(isOpen ? openTweenArr : closeTweenArr);
    if (doorColorType.empty()) return;
    const auto colour = ParseEnum<eDoorColorType>(doorColorType);
    // An unknown name becomes the list's size, so one range check catches both it and a type
    // without a colour. With two colours it becomes 2 and is rejected.
    const size_t at = colour ? static_cast<size_t>(*colour) : doorColor.size();
    if (at >= doorColor.size()) {
        Log::Warning("StoryDoorObject: no door colour " + doorColorType);
        return;
    }
    for (const auto& s : doorSpriteArr)
        if (Sprite* door = s.get()) door->color = doorColor[at];
}

// ---- text box

void StoryBoxMentObject::SetMent(const std::string& ment) {
    if (Label* label = mentLabel.get()) label->SetText(ment);
}

void StoryBoxMentObject::OnNext() { StepStoryPage(); }

// ---- heart opening

void StoryHeartOpenScreenEffect::StartHeartEffect() { StartStep(HeartStep()); }

Step StoryHeartOpenScreenEffect::HeartStep() {
    const auto [x, y, finalWidth, finalHeight] = maskInitVector;
    Vec2 size{1, 1};
    if (Panel* panel = maskPanel.get()) panel->SetClipRange(x, y, size.x, size.y);
    // Already open: the page it was made for is still being set up, so it steps a frame later.
    if (size.x >= finalWidth && size.y >= finalHeight) co_await NextFrame{};
    // Both sides must be reached. At 30 per step the width passes 720 at step 24 (721), but the
    // height passes 1280 only at step 43 (1291), so the width grows on past its goal until then.
    while (!(size.x >= finalWidth && size.y >= finalHeight)) {
        size.x += scaleSpeed * 10;
        size.y += scaleSpeed * 10;
        ++m_GrowSteps;
        if (Panel* panel = maskPanel.get()) panel->SetClipRange(x, y, size.x, size.y);
        co_await WaitSeconds{0.01};
    }
    // Hiding and stepping follow each other without a wait, so no frame shows the page without
    // either the open heart or its successor's setup under way.
    gameObject()->SetActive(false);
    StepStoryPage();
}

// ---- scripted look and school-age picture

void StoryForceLookBoyObject::SetBoyLookForce(CommonDefine::eCharacterType boyType, int index) {
    // Without a parent or a figure the call does nothing, and the page goes on without the boy.
    GameObject* copy = boyRoot ? MakeFigure(boyType, boyRoot.get()) : nullptr;
    if (BoyObjectUnit* boy = copy ? copy->GetComponent<BoyObjectUnit>() : nullptr)
        boy->SetChangeLookForce(boyType, index, true, 0, CommonDefine::eBoyPoseType::Undefine);
}

// The bundle is found by putting boyType into a name pattern. If there is none, only a warning is
// logged and the effect still plays on the sprite as it is.
void StorySchoolLookWholeBody::SetBoyObject(const std::string& boyType, int showEffectType) {
    const auto bundle = ParseEnum<BundleName>(SaveText::Format(PATH_HEADER, {boyType}));
    if (bundle)
        SetBundleImage(boySprite.get(), "WholeBody", *bundle, true);
    else
        Log::Warning("StorySchoolLookWholeBody: no school-age bundle for " + boyType);
    SetShowEffect(showEffectType);
}

void StorySchoolLookWholeBody::SetShowEffect(int showEffectType) {
    // The number comes from the page, so anything outside the list is ignored and no effect plays.
    // The negative check comes before the cast to an unsigned type.
    if (showEffectType < 0 || static_cast<size_t>(showEffectType) >= showTweener.size()) return;
    Restart(showTweener[static_cast<size_t>(showEffectType)].tweener);
}

void StorySchoolLookWholeBody::OnNext() { StepStoryPage(); }

}  // namespace hl
