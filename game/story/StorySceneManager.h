// StorySceneManager: the controller of the story scene. Loads the script the launch
// descriptor names, shows the cover, then the story page by page (stage, figure, line, page
// objects), offers the skip over files read before, keeps the resume point, switches to
// branch and chain files inside the scene, and asks before the back key leaves a story.
//
// Rules: the scene's components are scene data (StoryScene.cpp). Page objects step the story
// with OnNextEpisodePageBtn(false, -1) and switch the page tap area off while they need the
// screen. `stage` is what is shown now: the story logic writes it, drawing and tests read it.
// Sections: switch-on and cover; pages and the save step; page step and skip; branch, chain
// and end; back key.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Collider.h"
#include "game/framework/root/Singleton.h"
#include "game/framework/screens/RSceneController.h"
#include "game/story/ScriptData.h"
#include "game/story/StageModel.h"

namespace hl {

class StoryBGManager;
class StoryCharacterManager;
class StoryMessageManager;
class StoryPhoneUIController;
class StoryObjectManager;
class StoryScriptManager;
class StorySelectionManager;
class StorySoundManager;
class StoryCoverManager;
class StoryDataManager;
class StoryEndObjectManager;
class StoryTopBarManager;
class SkipBtnManager;
struct StoryInfo;

class StorySceneManager : public Singleton<StorySceneManager, RSceneController> {
public:
    using eScriptType = CommonDefine::eScriptType;
    using eStoryObjectType = CommonDefine::eStoryObjectType;

    StorySceneManager();

    Ref<StoryBGManager> bgMng;
    Ref<StoryCharacterManager> characterMng;
    Ref<StoryObjectManager> objectMng;
    Ref<StoryScriptManager> scriptMng;
    Ref<StorySelectionManager> selectionMng;
    Ref<StorySoundManager> soundMng;
    Ref<StoryMessageManager> messageMng;
    Ref<StoryPhoneUIController> phoneStateCtrl;
    Ref<StoryCoverManager> coverMng;
    Ref<StoryDataManager> storyDataMng;
    Ref<StoryEndObjectManager> storyEndObjMng;
    Ref<StoryTopBarManager> topBarMng;
    Ref<SkipBtnManager> skipBtnMng;
    std::vector<eScriptType> End_StoryResetType;
    std::vector<eStoryObjectType> dontUseSkipBtnObj;
    std::vector<eScriptType> dontUseSkipBtnScript;
    Ref<GameObject> topGroup;
    ScriptData m_CurScriptData;
    static constexpr char SPLIT_CHAR = ',';
    bool isOnCoverPage = true;
    Ref<GameObject> endingSelectPop;  // the ending choice popup's template; plain here
    bool isCheckDoingBack = true;
    std::vector<eScriptType> showFirstIndexStory;
    std::vector<std::string> scriptLikePointBonusValue;
    std::vector<eScriptType> DontUseTopBarScriptType;
    Ref<Collider> nextBtnCollider;
    int m_ConnectingStoryIndex = 1;
    bool isAllStoryObjEnd = false;
    std::string m_RewardGotyaTicket = "1";
    // The end itself changed the scene (the prologue's row), so EndStory must not step back.
    bool m_IsSceneChangedByEnd = false;

    StageModel stage;

    void SceneEnable() override;
    void SceneDisable() override;
    Step DoMenuallyBack() override;

    void OnNextEpisodePageBtn(bool isSkipStory, int nextIndexForce);
    void SetNextPageColliderEnable(bool isEnable);
    eScriptType GetCurScriptType() const;
    const StoryInfo& GetCurStoryInfo() const;
    static std::vector<std::string> GetSplitString(const std::string& text) { return SplitParts(text); }
    std::vector<std::string> GetCurScriptList() const;
    const ScriptData* GetPrevScriptData() const;
    void SaveConnectingStory(const std::string& fileName);
    void EndStory(bool isGoDefaultScene);
    void SetTopGroupVisible(bool isVisible);
    // The background and music in force, as the stage holds them.
    const std::string& BGFile() const { return stage.backgroundFile; }
    const std::string& BGMFile() const { return stage.music; }
    void OnSkipStory();
    void OnPrologueSkipOK();
    void OnEndStoryOK();
    void OnEndStoryCancel();

    void SetStoryCover();
    void SetStoryStart();
    void SetCurIndex(bool isSkip);
    void SaveCurIndexData();
    void SetCurIndexPage(const ScriptData& page, bool isSkip);
    std::vector<std::string> GetObjectTypeArr() const { return SplitParts(m_CurScriptData.CurStoryObjType); }
    void SetTopBar();
    bool IsUseTopBarScript() const;
    void CheckSkipBtnUse();
    bool IsDontUseSkip(int index) const;
    void OnSkipStoryOK();
    void GetSkipStopPointIndex();
    bool IsShowStoryFirstPage() const;
    bool CheckIsEndStory() const;
    void OnEscape();
    bool isEndResetStory() const;
    void ShowEndStoryAlertPop();

    // End of a story read through (StoryEndBookkeeping.cpp).
    void UpdateStoryPoint();
    void DoUpdateStoryPoint();
    void UpdateLikePointValue();
    void InitForNexStory();
    void SetEndTimeMenuallyByType(eScriptType scriptType, const std::string& storyKey);
    void SetEpisode(bool isSaveMission);
    void SetEnding(eScriptType scriptType, const std::string& storyKey);
    void SetDate(eScriptType dateType, const std::string& storyKey, CommonDefine::eSpecialRewardType rewardType);
    void ResetCommonEndingStory();
    void ResetPrologueStory();
    void ResetDateStory();
    void ResetEpisode();
    void ResetBoyLikePoint();
    void InitAllStory();
    void SendFirstTimeExperience();
    int GetCurScriptBatchLikePoint(eScriptType scriptType) const;

private:
    // The page tap area's handler: one page forward.
    void OnNextPageTap() { OnNextEpisodePageBtn(false, -1); }
    // Stores the page's background and music for the story when it names them, so a story
    // opened again, or a page without its own, shows the last ones.
    void StoreStageSetting(const ScriptData& page);
    // Leaves through the back history once no scene change is running any more.
    Step LeaveWhenSettled();
    // Reloads the story's like-point totals from the save, so a reopened story keeps its picks.
    void ReloadLikePointTotals();
    // Decodes the pictures of the page at `index` off the main thread while this one is read,
    // so its tap shows it without decoding: its background and its figure.
    void ReadPageAhead(int index);
    Step ReadPageAheadSoon(int index);
};

// The story scene being played; nullptr outside it.
inline StorySceneManager* CurStoryScene() { return StorySceneManager::FindInstance(); }
// Steps the story one page, as a page object that waited for the player does.
void StepStoryPage();

// No scene change is running: the switcher drops a change asked for while one is.
bool SceneSwitcherSettled();
// The running story's type and row, which every per-story key is saved under; Undefine and
// an empty row outside the story scene.
struct RunningStory {
    CommonDefine::eScriptType type = CommonDefine::eScriptType::Undefine;
    StoryInfo row;
};
RunningStory CurRunningStory();

}  // namespace hl
