// The story stage: background with its side picture, music and effects, the page's one
// figure, the dialogue line, the story's own top bar and the camera shake. Each is a small
// component of the story scene, driven by StorySceneManager and the page objects.
//
// Rules: the components draw what the scene's StageModel holds and never write it; the
// pictures and tweens are scene data. The figure is built anew on every page that shows one.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/effects/Dynamic_Line.h"
#include "game/looks/FigurePictures.h"
#include "game/story/ObjectManager.h"
#include "game/story/StageModel.h"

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

    // Draws the stage's background: at once when the picture stays or the page names none of
    // its own, else after the shown one has faded out. Nothing while skipping.
    void SetStoryBG(const StageModel& stage, bool isSkip);
    // The story scene's background as its stage holds it now.
    void LoadBG();
    void ShowSideBG(const StageModel& stage);
    static void TweenPlay(Tweener* tween);
    void OnEndBGOFF();

protected:
    void OnEnable() override;
};

class StorySoundManager : public ComponentT<StorySoundManager> {
public:
    // Asks for the stage's music; the sound service keeps one already playing.
    void SetBGM(const StageModel& stage, bool isSkip);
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

    // Builds the stage's figure anew with its entrance.
    void SetCharacter(const StageModel& stage, int showEffectType);
    // What a figure of the stage is built to show: what its builder builds and what its
    // pictures are read ahead from.
    FigureAsked AskedOf(const StageFigure& figure) const;
    // The pictures building that figure asks for, worked out without building it.
    std::vector<BundlePictureName> PicturesOf(const StageFigure& figure) const { return FigurePictures(AskedOf(figure)); }
    // The figure built under parent, as the stage builds its own; the copy, or nothing
    // without a template.
    GameObject* BuildFigure(const FigureAsked& asked, GameObject* parent) const;
    void SetCharacterVisible(bool isVisible);
    void SetBoyScar(bool isOnScar, bool isOnBand);
    int GetCurEmotionIndex(const std::string& text) const;
    eBoyPoseType GetCurPoseType(const std::string& text) const;
    // "ON", "true" and an empty field wear the accessory; anything else does not.
    static bool ReadDefaultAcc(const std::string& defaultAcc) { return hl::ReadDefaultAcc(defaultAcc); }

private:
    static eActorType ActorOf(eCharacterType character);
    static GameObject* BuildBoy(const FigureAsked& asked, GameObject* parent);
    GameObject* BuildGirl(const FigureAsked& asked, GameObject* parent) const;
    static GameObject* BuildNPC(const FigureAsked& asked, GameObject* parent);
    void DoPlayShowTween(int effect);
};

class StoryScriptManager : public ComponentT<StoryScriptManager, ObjectManager> {
public:
    Ref<Label> m_ScriptLabel;
    Ref<Label> m_NameLabel;
    Ref<Label> m_NameLabel_en;
    Ref<Dynamic_Line> m_DynamicLine;
    Ref<GameObject> m_Line;
    // Where the name sits on the dialogue card (680 wide): centred here, never left of the edge.
    static constexpr float kNameHomeX = -200;
    static constexpr float kNameLeftEdge = -320;
    // The fixed underline's width, and how far an underline reaches past its name's ends.
    static constexpr float kLineWidth = 200;
    static constexpr int kLinePadding = 24;

    void SetScript(const StageLine& line);
    // The line as shown: the heroine's names in place of the tags in both texts.
    static StageLine LineOf(const std::string& script, const std::string& name);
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
