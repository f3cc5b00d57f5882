// The nineteen captions and the prologue's end object.
#include "game/story/StoryPrologueObjects.h"

#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/playerdata/StoryData.h"
#include "game/story/StoryReports.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace Captions = PrologueCaptions;

// ---- nineteen captions

StoryPrologueNineteenObject::StoryPrologueNineteenObject() {
    // Notices and buttons call a method by its string, so this string and the caller's must match.
    RegisterMethod("StartStory", &StoryPrologueNineteenObject::StartStory);
    RegisterMethod("OnNextForce", &StoryPrologueNineteenObject::OnNextForce);
}

void StoryPrologueNineteenObject::StartStory() {
    m_StoryDataList = Captions::ReadRows(Captions::NINETEEN_STORY);
    InitObj();
    StartStep(StartAfterDelay());
}

Step StoryPrologueNineteenObject::StartAfterDelay() {
    co_await WaitSeconds{startDelayTime};
    SetCurMent();
}

void StoryPrologueNineteenObject::InitObj() { Captions::HideAll(mentTweener); }

void StoryPrologueNineteenObject::SetCurMent() {
    const size_t at = static_cast<size_t>(m_CurStoryIndex);
    if (m_CurStoryIndex < 0 || at >= m_StoryDataList.size()) {
        PassPage();
        return;
    }
    const PrologueStoryData& row = m_StoryDataList[at];
    // A reset row takes no tap: it hides the captions and moves straight on. If row 3 is a reset,
    // the tap that ends row 2 shows row 4.
    if (Captions::IsTrue(row.isResetMent)) {
        InitObj();
        OnFinishCurData();
        return;
    }
    // A row for which Show returns no tweener leaves the earlier one in m_CurTweener, so taps
    // still step on from it.
    if (Tweener* shown = Captions::Show(mentLabel, mentTweener, row, row.FontSize)) m_CurTweener = shown;
}

void StoryPrologueNineteenObject::OnNextForce() {
    // m_CurTweener is empty until a caption has shown, so a tap during the start delay can't skip
    // row 0.
    if (m_CurTweener) OnFinishCurData();
}

void StoryPrologueNineteenObject::OnFinishCurData() {
    ++m_CurStoryIndex;
    SetCurMent();
}

void StoryPrologueNineteenObject::PassPage() {
    // Later taps still raise the index and end up here again; the flag keeps them from turning a
    // second page.
    if (m_PassedPage) return;
    m_PassedPage = true;
    if (StorySceneManager* scene = CurStoryScene()) scene->OnNextEpisodePageBtn(false, -1);
}

// ---- end object

StoryPrologueEndObj::StoryPrologueEndObj() {
    RegisterMethod("InitObj", &StoryPrologueEndObj::InitObj);
    RegisterMethod("SetObj", &StoryPrologueEndObj::SetObj);
    RegisterMethod("OnEndTween", &StoryPrologueEndObj::OnEndTween);
    RegisterMethod("EndCurObject", &StoryPrologueEndObj::EndCurObject);
    RegisterMethod("OnEndObject", &StoryPrologueEndObj::OnEndObject);
}

void StoryPrologueEndObj::InitObj() {
    for (auto& obj : showObjArr)
        if (GameObject* o = obj.get()) o->SetActive(false);
}

void StoryPrologueEndObj::SetObj() {
    if (m_CurIndex < 0 || static_cast<size_t>(m_CurIndex) >= showObjArr.size()) return;
    if (GameObject* o = showObjArr[static_cast<size_t>(m_CurIndex)].get()) o->SetActive(true);
}

void StoryPrologueEndObj::DoStartPrologueEnd() {
    InitObj();
    SetObj();
}

void StoryPrologueEndObj::OnEndTween() {
    if (Collider* tap = illustCollider.get()) tap->SetEnabled(true);
}

// With two objects, the first call raises the index to 1 and shows the second; the next call
// reaches 2 and leaves without a first-time report.
void StoryPrologueEndObj::EndCurObject() {
    ++m_CurIndex;
    if (static_cast<size_t>(m_CurIndex) >= showObjArr.size()) {
        LeavePrologue(false);
        return;
    }
    if (endPrologue) return;
    endPrologue = true;
    SetObj();
}

void StoryPrologueEndObj::OnEndObject() {
    // Switched off before leaving, so that a second tap doesn't start the scene change and the
    // report again.
    if (Collider* tap = illustCollider.get()) tap->SetEnabled(false);
    LeavePrologue(true);
}

void StoryPrologueEndObj::LeavePrologue(bool reportFirstTime) {
    StoryData* story = StoryModel();
    // Read before the prologue is marked completed below, since the target scene and the report
    // both depend on the old value. Without story data it counts as not completed.
    const bool before = story && story->isCompletePrologue();
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(before ? CommonDefine::eScene::Scene_Record : CommonDefine::eScene::Scene_WaitRoom, false);
    if (!before && reportFirstTime) SendStoryFirstTimeExperience(FIRST_TIME_EXPERIENCE);
    if (story) story->isCompletePrologue(true);
    if (StorySceneManager* scene = CurStoryScene()) scene->SetNextPageColliderEnable(true);
}

}  // namespace hl
