// PrologueGroupController: the prologue's title group, the page object of type Prologue. Its
// units play one after another: the start captions (PrologueStart), the title card
// (IntroTitleController, driven by PrologueAniController on the title animation's events) and
// the closing heart mask (HeartScreentEffectObject); after the last one the story goes on.
//
// Rules: the group and its units are template data (PrologueScene.cpp). A unit ends itself with
// SetEndPrologueUnit: the start captions hide, the title card and the heart mask stay. A tap on
// the title card shows it whole at once and a second one ends it, ahead of its animation,
// which then ends nothing more. The
// group's index only grows; a unit ending after the last one changes nothing. The caption
// tables are read each time the start captions switch on; their row index carries over.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweener.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "game/framework/effects/CherryBlossomEffectManager.h"
#include "game/story/ObjectManager.h"
#include "game/story/PrologueStoryData.h"

namespace hl {

class PrologueUnit;

class PrologueGroupController : public ComponentT<PrologueGroupController, StoryObjectUnit> {
public:
    enum class ePrologueType { Start = 0, Title = 1, HeartScreenEffect = 2, MAXCOUNT = 3, Undefine = 4 };

    std::vector<Ref<PrologueUnit>> prologueUnitArr;  // in ePrologueType order
    int m_CurPrologueIndex = 0;

    void SetEndPrologueUnit(bool _isActiveCurObj);
    void SetPrologueIndex();

protected:
    void Start() override;
};

// The base of the group's units.
class PrologueUnit : public ComponentT<PrologueUnit> {};

class PrologueStart : public ComponentT<PrologueStart, PrologueUnit> {
public:
    enum class ePrologueObjType { Illust = 0, Ment = 1, MAXCOUNT = 2, Undefine = 3 };
    enum class eBGType { basicBG = 0, blackBG = 1, MAXCOUNT = 2, Undefine = 3 };

    PrologueStart();

    Ref<CherryBlossomEffectManager> effectMng;
    std::vector<Ref<Label>> mentLabel;
    std::vector<Ref<Tweener>> mentTweener;  // one per caption position, on the caption's object
    Ref<Tweener> illustTweener;
    float startDelayTime = 2;
    Ref<Sprite> blackBG;
    std::vector<PrologueStoryData> m_StoryDataList;
    int m_CurStoryIndex = 0;
    Ref<Tweener> m_CurTweener;
    Ref<PrologueGroupController> groupController;
    Ref<Tweener> groupAlphaTweener;
    Ref<Panel> groupAlphaPanel;

    void SetDatas();
    void OnNextForce();
    void OnTest() { OnNextForce(); }
    void OnEndPanelVisibleTween();
    void OnFinishCurData();
    // The caption group's fade is playing (switched on, on a live object).
    bool IsGroupFading() const;

protected:
    void OnEnable() override;

private:
    Step StartAfterDelay();
};

class IntroTitleController : public ComponentT<IntroTitleController, PrologueUnit> {
public:
    static constexpr const char* TITLE_MUSIC = "quendal";

    IntroTitleController();

    Ref<PrologueGroupController> groupController;
    Ref<Animator> titleAni;  // the animation whose events drive the card

    void SetChangeMusic();
    void EndTitleAni();
    // A tap, as on a story page: the first shows the card whole at once, the next turns it.
    void OnNextClick();

private:
    bool m_IsShownWhole = false;
    bool m_IsMusicChanged = false;
    bool m_IsEnded = false;
};

// Sits on the title animation's object: the animation's events call these by name.
class PrologueAniController : public ComponentT<PrologueAniController> {
public:
    PrologueAniController();

    Ref<IntroTitleController> _parentObj;

    void PlayPushSound();
    void PlayKickSound();
    void PlayNewVersionSound();
    void EndTitleAni();
    void ChangeMusic();
};

class HeartScreentEffectObject : public ComponentT<HeartScreentEffectObject, PrologueUnit> {
public:
    static constexpr float kShrinkPerStep = 10;
    static constexpr double kStepWait = 0.01;  // seconds: at most one step a frame
    static constexpr float kEndSize = 100;

    HeartScreentEffectObject();

    Ref<Panel> maskPanel;
    std::array<float, 4> maskInitVector{};  // clip centre x, centre y, width, height
    float scaleSpeed = 1;
    Ref<PrologueGroupController> groupController;

    void StartHeartEffect();
    // Steps taken by the shrink that runs now (or ran last).
    int steps() const { return m_Steps; }

protected:
    void Start() override;

private:
    Step Shrink();
    int m_Steps = 0;
};

}  // namespace hl
