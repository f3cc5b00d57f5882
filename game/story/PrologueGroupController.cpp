// The title group and its units: start captions, title card, heart mask.
#include "game/story/PrologueGroupController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace Captions = PrologueCaptions;

// ---- the group

void PrologueGroupController::Start() {
    // All units go off first, so that only the one chosen by SetPrologueIndex is on and units run
    // one after another in array order.
    for (auto& unit : prologueUnitArr)
        if (PrologueUnit* u = unit.get()) u->gameObject()->SetActive(false);
    m_CurPrologueIndex = 0;
    SetPrologueIndex();
}

// Units call this when they are done. The flag decides whether the finished unit's object stays
// on: the start captions pass false and vanish, while the title card and heart mask pass true and
// remain visible as the group moves on. With 3 units, the third call raises the index to 3 and
// steps the story; a fourth is stopped by the range test.
void PrologueGroupController::SetEndPrologueUnit(bool _isActiveCurObj) {
    const size_t at = static_cast<size_t>(m_CurPrologueIndex);
    // A unit that ends a second time must not step the story twice.
    if (at >= prologueUnitArr.size()) return;
    if (PrologueUnit* u = prologueUnitArr[at].get()) u->gameObject()->SetActive(_isActiveCurObj);
    ++m_CurPrologueIndex;
    SetPrologueIndex();
}

void PrologueGroupController::SetPrologueIndex() {
    const size_t at = static_cast<size_t>(m_CurPrologueIndex);
    // An index past the last unit means the group is finished and the story moves on. With an
    // empty array that happens straight from Start.
    if (at < prologueUnitArr.size()) {
        if (PrologueUnit* u = prologueUnitArr[at].get()) u->gameObject()->SetActive(true);
        return;
    }
    if (StorySceneManager* scene = CurStoryScene()) scene->OnNextEpisodePageBtn(false, -1);
}

// ---- start captions

PrologueStart::PrologueStart() {
    RegisterMethod("OnNextForce", &PrologueStart::OnNextForce);
    RegisterMethod("OnTest", &PrologueStart::OnTest);
    RegisterMethod("OnEndPanelVisibleTween", &PrologueStart::OnEndPanelVisibleTween);
}

void PrologueStart::OnEnable() {
    m_StoryDataList = Captions::ReadRows(Captions::START_STORY);
    // Captions, illustration and black background are hidden before the delay starts, so none of
    // them shows until SetDatas brings up a row.
    Captions::HideAll(mentTweener);
    if (Tweener* illust = illustTweener.get()) illust->gameObject()->SetActive(false);
    if (Sprite* black = blackBG.get()) black->gameObject()->SetActive(false);
    StartStep(StartAfterDelay());
}

Step PrologueStart::StartAfterDelay() {
    co_await WaitSeconds{startDelayTime};
    SetDatas();
}

// Shows the row at m_CurStoryIndex. OnFinishCurData raises the index and calls this again, so the
// rows play in table order. With 5 rows, finishing the one at index 4 makes the index 5, and the
// unit ends through the range test.
void PrologueStart::SetDatas() {
    const size_t at = static_cast<size_t>(m_CurStoryIndex);
    // No row left (an empty table): the unit ends rather than read past its rows.
    if (m_CurStoryIndex < 0 || at >= m_StoryDataList.size()) {
        if (PrologueGroupController* group = groupController.get()) group->SetEndPrologueUnit(false);
        return;
    }
    const PrologueStoryData& row = m_StoryDataList[at];
    if (Sprite* black = blackBG.get()) black->gameObject()->SetActive(row.bgType == "blackBG");
    // A row marked isResetMent restarts the group's fade; any other sets the panel to full alpha,
    // which also undoes what an earlier fade left.
    if (Captions::IsTrue(row.isResetMent)) {
        RestartTween(groupAlphaTweener.get());
    } else if (Panel* panel = groupAlphaPanel.get()) {
        panel->alpha = 1;
    }
    // The tween last started is remembered because OnNextForce ignores taps until there is one.
    // For an "Illust" row the illustration's tween takes the caption's place.
    if (Tweener* shown = Captions::Show(mentLabel, mentTweener, row)) m_CurTweener = shown;
    if (row.ObjectType == "Illust") {
        if (Tweener* illust = illustTweener.get()) {
            illust->gameObject()->SetActive(true);
            RestartTween(illust);
            m_CurTweener = illust;
        }
        PlayEffectSound("pr_star");
    }
    if (!Captions::IsTrue(row.EffectPlay))
        if (CherryBlossomEffectManager* leaves = effectMng.get()) leaves->DoLeavesTweenStop();
}

bool PrologueStart::IsGroupFading() const {
    const Tweener* fade = groupAlphaTweener.get();
    return fade && fade->IsRunning() && fade->gameObject()->IsLive();
}

void PrologueStart::OnNextForce() {
    // Taps during the group fade are dropped because OnEndPanelVisibleTween moves on by itself;
    // counting both would skip a row. Taps in the start delay are dropped as well while no tween
    // has been shown.
    if (IsGroupFading() || !m_CurTweener) return;
    OnFinishCurData();
}

void PrologueStart::OnEndPanelVisibleTween() {
    if (Tweener* fade = groupAlphaTweener.get()) fade->SetEnabled(false);
    // The old captions must be hidden before the step to the next row, since SetDatas may show a
    // new caption at once and hiding afterwards would remove it.
    Captions::HideAll(mentTweener);
    OnFinishCurData();
}

void PrologueStart::OnFinishCurData() {
    ++m_CurStoryIndex;
    SetDatas();
}

// ---- title card

IntroTitleController::IntroTitleController() {
    RegisterMethod("SetChangeMusic", &IntroTitleController::SetChangeMusic);
    RegisterMethod("EndTitleAni", &IntroTitleController::EndTitleAni);
    RegisterMethod("OnNextClick", &IntroTitleController::OnNextClick);
}

void IntroTitleController::SetChangeMusic() {
    // Both the animation and EndTitleAni ask for the change; the flag keeps the second request
    // from starting the music over.
    if (m_IsMusicChanged) return;
    m_IsMusicChanged = true;
    GameBase* root = GameBase::FindInstance();
    if (root && root->soundManager) root->soundManager->PlayBGM(TITLE_MUSIC);
}

void IntroTitleController::EndTitleAni() {
    // Ended by a tap already: the animation's own end must not end the heart mask after it.
    if (m_IsEnded) return;
    m_IsEnded = true;
    if (Animator* ani = titleAni.get()) ani->SetEnabled(false);
    // A tap can end the card before the animation has reached its music change, so the change is
    // requested here too.
    SetChangeMusic();
    if (PrologueGroupController* group = groupController.get()) group->SetEndPrologueUnit(true);
}

// The first tap completes the card by bringing its tweens to their end, the second ends it. Once
// the card has ended, further taps do nothing.
void IntroTitleController::OnNextClick() {
    if (m_IsEnded) return;
    if (m_IsShownWhole) {
        EndTitleAni();
        return;
    }
    m_IsShownWhole = true;
    // Every tween that plays once stands at its end; the beating heart goes on.
    for (Tweener* tween : Tweener::Find(*gameObject(), Tweener::kAnyGroup, true)) {
        // Looping tweens are passed over because they have no final state to jump to, and tweens
        // that aren't running keep the state they are in.
        if (tween->style != TweenStyle::Once || !tween->IsRunning()) continue;
        tween->SetFactor(1);
        tween->SetEnabled(false);
    }
}

PrologueAniController::PrologueAniController() {
    RegisterMethod("PlayPushSound", &PrologueAniController::PlayPushSound);
    RegisterMethod("PlayKickSound", &PrologueAniController::PlayKickSound);
    RegisterMethod("PlayNewVersionSound", &PrologueAniController::PlayNewVersionSound);
    RegisterMethod("EndTitleAni", &PrologueAniController::EndTitleAni);
    RegisterMethod("ChangeMusic", &PrologueAniController::ChangeMusic);
}

void PrologueAniController::PlayPushSound() { PlayEffectSound("prologue_title1"); }
void PrologueAniController::PlayKickSound() { PlayEffectSound("prologue_title2"); }
void PrologueAniController::PlayNewVersionSound() { PlayEffectSound("wink"); }

// Forwards the animation's end to the title card, whose m_IsEnded flag settles whether the
// animation or a tap came first.
void PrologueAniController::EndTitleAni() {
    if (IntroTitleController* title = _parentObj.get()) title->EndTitleAni();
}

void PrologueAniController::ChangeMusic() {
    if (IntroTitleController* title = _parentObj.get()) title->SetChangeMusic();
}

// ---- heart mask

HeartScreentEffectObject::HeartScreentEffectObject() {
    RegisterMethod("StartHeartEffect", &HeartScreentEffectObject::StartHeartEffect);
}

void HeartScreentEffectObject::Start() {
    PlayEffectSound("pr_heart");
    StartHeartEffect();
}

// Kept apart from Start so that a call by name replays the shrinking without the sound.
void HeartScreentEffectObject::StartHeartEffect() { StartStep(Shrink()); }

// Narrows the mask's clip range a step at a time around an unchanged x and y, waiting kStepWait
// after each step. Both sides lose the same amount, so their difference stays constant and the
// longer one decides the length: if it begins 2.5 steps above kEndSize, the loop runs 3 times.
// scaleSpeed must be positive, or the sides would not shrink and the loop would not end.
Step HeartScreentEffectObject::Shrink() {
    m_Steps = 0;
    const float x = maskInitVector[0], y = maskInitVector[1];
    float w = maskInitVector[2], h = maskInitVector[3];
    // The test comes first, so a small start ends at once; both sides shrink together even
    // when one is already small enough.
    while (w > kEndSize || h > kEndSize) {
        w -= kShrinkPerStep * scaleSpeed;
        h -= kShrinkPerStep * scaleSpeed;
        if (Panel* panel = maskPanel.get()) panel->SetClipRange(x, y, w, h);
        ++m_Steps;
        co_await WaitSeconds{kStepWait};
    }
    // Reached only after the wait that follows the last step, so the smallest opening stays
    // visible for one interval before the group moves on.
    if (PrologueGroupController* group = groupController.get()) group->SetEndPrologueUnit(true);
}

}  // namespace hl
