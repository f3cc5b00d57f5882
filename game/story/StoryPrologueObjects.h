// The prologue's last two page objects. StoryPrologueNineteenObject plays the captions of
// "Datas/{0}/PrologueData/PrologueNineteenStory", one a tap, then the story goes on.
// StoryPrologueEndObj shows the closing objects one after another (the end captions first,
// whose end calls EndCurObject) and leaves the story for the hub the first time, for the
// record scene on a replay, marking the prologue completed.
//
// Rules: both take the taps of their page through their templates' own tap areas. The
// nineteen captions hand the page on once; a table without rows hands it on when row 0 would
// show. The end object's scene change does not unload the story scene first; the prologue's
// own end of story (paging past the last page) then finds the change running and adds none.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Label.h"
#include "game/story/ObjectManager.h"
#include "game/story/PrologueStoryData.h"

namespace hl {

class StoryPrologueNineteenObject : public ComponentT<StoryPrologueNineteenObject, StoryObjectUnit> {
public:
    StoryPrologueNineteenObject();

    std::vector<Ref<Label>> mentLabel;
    std::vector<Ref<Tweener>> mentTweener;
    float startDelayTime = 2;
    std::vector<PrologueStoryData> m_StoryDataList;
    int m_CurStoryIndex = 0;
    Ref<Tweener> m_CurTweener;

    void StartStory();
    void OnNextForce();
    void SetCurMent();
    void OnFinishCurData();
    void InitObj();

private:
    Step StartAfterDelay();
    void PassPage();
    bool m_PassedPage = false;
};

class StoryPrologueEndObj : public ComponentT<StoryPrologueEndObj, StoryObjectUnit> {
public:
    static constexpr const char* FIRST_TIME_EXPERIENCE = "프롤로그";

    StoryPrologueEndObj();

    std::vector<Ref<GameObject>> showObjArr;
    int m_CurIndex = 0;
    Ref<Collider> illustCollider;
    bool endPrologue = false;
    bool isComplete = false;

    void InitObj();
    void SetObj();
    void DoStartPrologueEnd();
    void OnEndTween();
    void EndCurObject();
    void OnEndObject();

private:
    // Leaves for the record scene after a completed prologue, else for the hub (reporting the
    // first time when asked), then marks the prologue completed and lets the page go.
    void LeavePrologue(bool reportFirstTime);
};

}  // namespace hl
