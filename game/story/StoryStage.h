// The story stage: background with its side picture, music and effects, the page's one
// figure, the dialogue line, the story's own top bar and the camera shake. Each is a small
// component of the story scene, driven by StorySceneManager and the page objects.
//
// Rules: every component writes what it shows into the scene's StageModel; the pictures and
// tweens are scene data. The figure is built anew on every page that shows one.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/effects/Dynamic_Line.h"
#include "game/story/ObjectManager.h"

namespace hl {

class BoyObjectUnit;
class GirlObjectUnit;

class StoryBGManager : public ComponentT<StoryBGManager> {
public:
    StoryBGManager() { RegisterMethod("OnEndBGOFF", &StoryBGManager::OnEndBGOFF); }

    Ref<Sprite> m_BGSprite;
    Ref<Sprite> m_SideBGSprite;
    std::vector<Ref<Tweener>> m_BGTweener;  // 0 brings the background in, 1 takes it out
    Ref<GameObject> sideBGRoot;
    int m_PrevBGCount = 1;
    Ref<Tweener> sideBGTweener;

    void SetStoryBG(const std::string& fileName, bool isSkip);
    void LoadBG();
    void ShowSideBG(int count, const std::vector<std::string>& parts);
    static void TweenPlay(Tweener* tween);
    void OnEndBGOFF();

protected:
    void OnEnable() override;
};

class StorySoundManager : public ComponentT<StorySoundManager> {
public:
    void SetBGM(const std::string& filePath, bool isSkip);
    void SetFX(const std::string& list);
};

class StoryCharacterManager : public ComponentT<StoryCharacterManager> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using eOldType = CommonDefine::eOldType;
    using eBoyPoseType = CommonDefine::eBoyPoseType;
    using eActorType = CommonDefine::eActorType;

    Ref<GameObject> girlUnitData;  // the heroine's template; empty: the character model's
    Ref<GirlObjectUnit> m_GirlUnit;
    std::vector<Ref<Tweener>> showTweener;  // by ShowEffectType
    Ref<GameObject> characterRoot;
    Ref<BoyObjectUnit> boyObject;
    eActorType curActorType = eActorType::Undefine;
    std::vector<int> resetPosIndex;

    void SetCharacter(const std::string& characterType, int showEffectType, const std::string& emotionType,
                      const std::string& oldType, const std::string& poseType, const std::string& defaultAcc,
                      bool isChangeLookForce);
    void SetCharacterVisible(bool isVisible);
    void SetBoyScar(bool isOnScar, bool isOnBand);
    int GetCurEmotionIndex(const std::string& text) const;
    eBoyPoseType GetCurPoseType(const std::string& text) const;
    // "ON", "true" and an empty field wear the accessory; anything else does not.
    static bool ReadDefaultAcc(const std::string& defaultAcc);

private:
    void SetBoyObject(eCharacterType boy, int emotion, eOldType age, eBoyPoseType pose, bool accessory, bool force);
    void SetGirlObject(int emotion, eOldType age);
    void SetNPCObejct(eCharacterType character, int emotion, eOldType age);
    void DoPlayShowTween(int effect);
    void Record(eCharacterType character, const std::string& look);
};

class StoryScriptManager : public ComponentT<StoryScriptManager, ObjectManager> {
public:
    Ref<Label> m_ScriptLabel;
    Ref<Label> m_NameLabel;
    Ref<Label> m_NameLabel_en;
    Ref<Dynamic_Line> m_DynamicLine;
    Ref<GameObject> m_Line;

    void SetScript(const std::string& script, const std::string& name);
    // The heroine's names in place of the tags; the names pass as plain text, never mark-up.
    static std::string ScriptTagToUserName(const std::string& text);
};

class StoryTopBarManager : public ComponentT<StoryTopBarManager> {
public:
    Ref<Label> storyNameLabel;
    void SetTopBar(const std::string& storyName);
};

class StoryCameraController : public ComponentT<StoryCameraController> {
public:
    StoryCameraController() { RegisterMethod("OnCameraShkeEnd", &StoryCameraController::OnCameraShkeEnd); }
    Ref<Tweener> cameraTweener;
    void DoCameraShake();
    void OnCameraShkeEnd();
};

}  // namespace hl
