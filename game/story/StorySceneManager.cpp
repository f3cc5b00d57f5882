// StorySceneManager: switch-on and cover; pages and the save step; page step and skip;
// branch, chain and end; back key.
#include "game/story/StorySceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/StoryData.h"
#include "game/story/StoryCoverManager.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StoryEndObjectManager.h"
#include "game/story/StoryObjectManager.h"
#include "game/story/StorySelectionManager.h"
#include "game/story/StoryStage.h"

namespace hl {

namespace {
template <class E>
bool Listed(const std::vector<E>& list, E value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
// Returned by reference when no data manager is set, so it needs static lifetime; callers can then
// read its empty fields without a null check.
const StoryInfo kNoRow;
}  // namespace

// Registers handlers under the strings other objects call them by. ShowEndStoryAlertPop passes
// "OnEndStoryOK" and "OnEndStoryCancel" to the popup, so a renamed handler needs both places
// changed.
StorySceneManager::StorySceneManager() {
    RegisterMethod("OnNextPageTap", &StorySceneManager::OnNextPageTap);
    RegisterMethod("OnSkipStory", &StorySceneManager::OnSkipStory);
    RegisterMethod("OnEndStoryOK", &StorySceneManager::OnEndStoryOK);
    RegisterMethod("OnEndStoryCancel", &StorySceneManager::OnEndStoryCancel);
    RegisterMethod("OnPrologueSkipOK", &StorySceneManager::OnPrologueSkipOK);
}

void StepStoryPage() {
    if (StorySceneManager* scene = CurStoryScene()) scene->OnNextEpisodePageBtn(false, -1);
}

// Copies the row instead of pointing at it, so the result stays usable after the scene loads
// another file. The model's type and the data manager's row are read in the same call and describe
// the same moment.
RunningStory CurRunningStory() {
    RunningStory r;
    if (StorySceneManager* scene = CurStoryScene()) {
        r.type = scene->GetCurScriptType();
        r.row = scene->GetCurStoryInfo();
    }
    return r;
}

// ---- switch-on and cover

void StorySceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    StoryData* story = StoryModel();
    // Cleared before ReloadLikePointTotals below, so the reload does not add to or mix with totals
    // of a story played earlier.
    if (story) story->boyLikePointDic.clear();
    TopBarManager::SetRootTopBarGroup(false, true);
    StoryDataManager* data = storyDataMng.get();
    if (!data) {
        Log::Info("storyDataMng is NULL!");
        return;
    }
    // Loads the pages and the resume index; HasPages, curPageIndex and GetCurStoryInfo below
    // depend on it having run.
    data->InitStorySceneInfo(IsShowStoryFirstPage());
    if (!data->HasPages()) {
        // Nothing to read: leave as a finished story would, but without any bookkeeping.
        isAllStoryObjEnd = true;
        isOnCoverPage = false;
        // isAllStoryObjEnd is already set, so page steps are ignored and the back key is granted
        // without a question while this waits.
        StartStep(LeaveWhenSettled());
        return;
    }
    // A story that starts on page 0 has no earlier picks to restore and keeps the cleared totals.
    if (data->curPageIndex() > 0) ReloadLikePointTotals();
    stage.scriptFile = story ? story->storyResourceData().loadFilePath : "";
    const std::string key = GetCurStoryInfo().StoryKey;
    // Looks up the saved background and music under script type and story key, the same pair
    // StoreStageSetting writes them under.
    if (story) ResumeStage(stage, story->GetStoryBGData(GetCurScriptType(), key), story->GetStoryBGMData(GetCurScriptType(), key));
    else ResumeStage(stage, "bg_1", "");
    SetStoryCover();
}

void StorySceneManager::ReloadLikePointTotals() {
    StoryData* story = StoryModel();
    if (story) story->ReloadStoryLikePoint(GetCurScriptType(), GetCurStoryInfo().StoryKey);
}

void StorySceneManager::SceneDisable() {
    TopBarManager::SetRootTopBarGroup(true, true);
}

// The skip button stays off during the cover; SetStoryStart decides on it through CheckSkipBtnUse
// once a page is up.
void StorySceneManager::SetStoryCover() {
    if (SkipBtnManager* skip = skipBtnMng.get()) skip->UseSkipBtn(false);
    if (StoryCoverManager* cover = coverMng.get()) cover->SetCover(GetCurStoryInfo());
    // The cover's tap opens on the page the story resumes at.
    if (const StoryDataManager* data = storyDataMng.get()) StartStep(ReadPageAheadSoon(data->curPageIndex()));
}

// An index outside the pages is ignored, so callers may pass the page after the last one. Nothing
// here changes the stage: the background and figure are worked out into locals and only handed to
// the bundle manager.
void StorySceneManager::ReadPageAhead(int index) {
    const StoryDataManager* data = storyDataMng.get();
    GameBase* root = GameBase::FindInstance();
    if (!data || !root || !root->bundleManager || index < 0 || index >= data->PageCount()) return;
    const ScriptData& page = data->GetScriptDataByIndex(index);
    std::vector<BundlePictureName> pictures;
    // A page without a background keeps the one on stage, so that one is read instead. The name
    // can hold several parts, and empty parts are dropped.
    for (const std::string& name : SplitParts(page.BGFileName.empty() ? stage.backgroundFile : page.BGFileName))
        if (!name.empty()) pictures.push_back({BundleTypes::BundleName::story_bg, name});
    // The page's objects decide on the figure only once it shows; it is read as if they let it be.
    StageCues cues;
    if (const StoryObjectManager* objects = objectMng.get()) {
        cues.scar = objects->isUseScarObject;
        cues.band = objects->isUseBandObject;
    }
    // While a choice is open its pick is not made: the page after it is read for each of its
    // lines, never by the pick of an earlier choice, which its lists need not cover.
    std::vector<int> picks{data->LastSelection()};
    // With three lines on offer the picks become 0, 1 and 2, replacing the last selection put in
    // above.
    if (const StorySelectionManager* choice = selectionMng.get(); choice && choice->IsOpen()) {
        picks.clear();
        for (size_t line = 0; line < choice->m_SelectionObjList.size(); ++line) picks.push_back(static_cast<int>(line));
    }
    // A page that names no one shows no figure, so there is nothing of one to read.
    StoryCharacterManager* actor = characterMng.get();
    std::vector<StageFigure> figures;  // most picks give one figure: its pictures are worked out once
    for (int pick : picks) {
        cues.lastSelection = pick;
        StageFigure figure;
        if (!actor || page.CharacterType.empty() || !FigureOfPage(page, cues, figure)) break;
        // Picks that lead to a figure already handled add no pictures, so PicturesOf runs once per
        // distinct figure.
        if (std::find(figures.begin(), figures.end(), figure) != figures.end()) continue;
        figures.push_back(figure);
        for (BundlePictureName& picture : actor->PicturesOf(figure))
            if (std::find(pictures.begin(), pictures.end(), picture) == pictures.end()) pictures.push_back(std::move(picture));
    }
    root->bundleManager->ReadAhead(pictures);
}

// Shows the page the data manager already points at, without stepping: a story resumed at page 5
// opens on page 5. The skip check comes second because it looks at the current page index.
void StorySceneManager::SetStoryStart() {
    if (!storyDataMng || !storyDataMng->HasPages()) return;
    SetCurIndex(false);
    CheckSkipBtnUse();
}

bool StorySceneManager::IsShowStoryFirstPage() const { return Listed(showFirstIndexStory, GetCurScriptType()); }

StorySceneManager::eScriptType StorySceneManager::GetCurScriptType() const {
    StoryData* story = StoryModel();
    return story ? story->storyResourceData().scriptType : eScriptType::Undefine;
}

// The reference points at the data manager's row, which InitStorySceneInfo loads anew. Copy what
// must survive a switch to another file.
const StoryInfo& StorySceneManager::GetCurStoryInfo() const {
    return storyDataMng ? storyDataMng->CurStoryInfo() : kNoRow;
}

// ---- pages and the save step

void StorySceneManager::StoreStageSetting(const ScriptData& page) {
    StoryData* story = StoryModel();
    if (!story) return;
    const std::string& key = GetCurStoryInfo().StoryKey;
    if (!page.BGFileName.empty()) story->SaveStoryBGData(GetCurScriptType(), key, page.BGFileName);
    if (!page.BGMFileName.empty()) story->SaveStoryBGMData(GetCurScriptType(), key, page.BGMFileName);
}

// Shows whatever page the data manager points at; callers move the index first. m_CurScriptData
// must be set before SetCurIndexPage, because the event raised there takes its object types from
// it through GetObjectTypeArr, and stage.page must be set because the read-ahead counts from it.
void StorySceneManager::SetCurIndex(bool isSkip) {
    StoryDataManager* data = storyDataMng.get();
    if (!data || !data->HasPages()) return;
    if (data->CheckAndSaveCurIndexData()) SaveCurIndexData();
    SetTopBar();
    m_CurScriptData = data->CurScriptData();
    stage.page = data->curPageIndex();
    SetCurIndexPage(m_CurScriptData, isSkip);
}

// Needs storyDataMng to be set; SetCurIndex checks it before calling.
void StorySceneManager::SaveCurIndexData() {
    StoryDataManager* data = storyDataMng.get();
    // The page's background and music are stored by every page step, the save step's included.
    data->SaveCurStoryPageIndex(data->curPageIndex());
}

// Updates the stage first and then draws from it. In a skip the page's objects, figure, effect
// sound and event are left out, but the stage and the stored background and music still advance,
// so the page where the skip stops inherits them correctly.
void StorySceneManager::SetCurIndexPage(const ScriptData& page, bool isSkip) {
    StageCues cues;
    if (!isSkip) {
        // Runs before the scar and band flags are read, since they are taken from the object
        // manager as it stands for this page. Without an object manager the figure is allowed.
        cues.figureAllowed = objectMng ? objectMng->SetObject(page) : true;
        if (const StoryObjectManager* objects = objectMng.get()) {
            cues.scar = objects->isUseScarObject;
            cues.band = objects->isUseBandObject;
        }
        if (const StoryDataManager* data = storyDataMng.get()) cues.lastSelection = data->LastSelection();
    }
    StepStage(stage, page, cues, isSkip);
    // Also done for skipped pages, so a background named only on a page passed over is still the
    // one stored.
    StoreStageSetting(page);
    if (!isSkip) {
        if (StoryCharacterManager* actor = characterMng.get()) {
            actor->SetCharacterVisible(stage.figureShown);
            if (stage.figureShown) actor->SetCharacter(stage, page.ShowEffectType);
        }
        if (StorySoundManager* sound = soundMng.get()) sound->SetFX(page.FxSoundType);
        EventManager::EVENT_CHANGE_OBJTYPE.Raise(GetObjectTypeArr());
    }
    if (StoryBGManager* bg = bgMng.get()) bg->SetStoryBG(stage, isSkip);
    if (StorySoundManager* sound = soundMng.get()) sound->SetBGM(stage, isSkip);
    // After the last page the index equals the page count, and ReadPageAhead drops it.
    if (!isSkip) StartStep(ReadPageAheadSoon(stage.page + 1));
}

Step StorySceneManager::ReadPageAheadSoon(int index) {
    // Not in the tap's own frame, which shows this page.
    co_await NextFrame{};
    ReadPageAhead(index);
}

void StorySceneManager::SetTopBar() {
    StoryTopBarManager* bar = topBarMng.get();
    if (!bar) return;
    const bool use = IsUseTopBarScript();
    bar->gameObject()->SetActive(use);
    if (!use) return;
    const StoryInfo& row = GetCurStoryInfo();
    // The type becomes part of the text key, so type "A" looks up "STORY_A". A story number, when
    // there is one, fills the text's placeholder.
    std::string text = LocalizeText("STORY_" + row.StoryType);
    if (!row.StoryNum.empty()) text = SaveText::Format(text, {row.StoryNum});
    bar->SetTopBar(text);
}

bool StorySceneManager::IsUseTopBarScript() const { return !Listed(DontUseTopBarScriptType, GetCurScriptType()); }

// Empty lines are dropped, so positions do not match the field numbers: with only Script_1 and
// Script_3 filled, Script_3 is at index 1.
std::vector<std::string> StorySceneManager::GetCurScriptList() const {
    std::vector<std::string> lines;
    for (const std::string* s : {&m_CurScriptData.Script_1, &m_CurScriptData.Script_2, &m_CurScriptData.Script_3})
        if (!s->empty()) lines.push_back(*s);
    return lines;
}

// Null on the first page and without a data manager. The pointer refers to the data manager's own
// page, so use it before another file is loaded.
const ScriptData* StorySceneManager::GetPrevScriptData() const {
    const StoryDataManager* data = storyDataMng.get();
    if (!data || data->curPageIndex() <= 0) return nullptr;
    return &data->GetScriptDataByIndex(data->curPageIndex() - 1);
}

void StorySceneManager::SetNextPageColliderEnable(bool isEnable) {
    if (Collider* tap = nextBtnCollider.get()) tap->SetEnabled(isEnable);
}

void StorySceneManager::SetTopGroupVisible(bool isVisible) {
    if (GameObject* group = topGroup.get()) group->SetActive(isVisible);
}

// ---- page step and skip

void StorySceneManager::OnNextEpisodePageBtn(bool isSkipStory, int nextIndexForce) {
    StoryDataManager* data = storyDataMng.get();
    if (!data || isAllStoryObjEnd) return;
    const int target = nextIndexForce > 0 ? nextIndexForce : data->curPageIndex();
    if (data->IsEndStory(target)) {
        // Set before the end objects appear, so further taps and skip steps return at the top.
        // SaveConnectingStory clears it when another file follows.
        isAllStoryObjEnd = true;
        if (StoryEndObjectManager* end = storyEndObjMng.get()) {
            end->CheckAndCreateLastObject();
        } else {
            // Runs before EndStory, which may already replace the current file with the next one
            // of the chain.
            InitForNexStory();
            EndStory(true);
        }
        return;
    }
    data->curPageIndex(nextIndexForce >= 1 ? nextIndexForce : data->curPageIndex() + 1);
    SetCurIndex(isSkipStory);
    CheckSkipBtnUse();
}

// True means no skip at this page. The page count test comes first because it keeps an index past
// the end, such as CheckSkipBtnUse's i + 1, away from GetScriptDataByIndex. With 10 pages, index 9
// is already refused. A file whose end state is not saved is refused too.
bool StorySceneManager::IsDontUseSkip(int index) const {
    const StoryDataManager* data = storyDataMng.get();
    if (!data) return true;
    if (index >= data->PageCount() - 1) return true;
    if (data->curPageIndex() >= data->PageCount() - 1) return true;
    StoryData* story = StoryModel();
    if (!story || !story->GetStoryEndState(story->storyResourceData().fileName)) return true;
    const std::string& types = data->GetScriptDataByIndex(index).CurStoryObjType;
    for (eStoryObjectType stop : dontUseSkipBtnObj)
        if (types.find(EnumName(stop)) != std::string::npos) return true;
    return Listed(dontUseSkipBtnScript, GetCurScriptType());
}

// The second test overrides the first: if page 4 allows the skip but page 5 stops it, the button
// goes on and then off. If the current page refuses and the next allows, neither call is made and
// the button keeps its state.
void StorySceneManager::CheckSkipBtnUse() {
    SkipBtnManager* skip = skipBtnMng.get();
    if (!skip || !storyDataMng) return;
    const int i = storyDataMng->curPageIndex();
    if (!IsDontUseSkip(i)) skip->UseSkipBtn(true);
    if (IsDontUseSkip(i + 1)) skip->UseSkipBtn(false);
}

void StorySceneManager::OnSkipStory() { OnSkipStoryOK(); }

void StorySceneManager::OnSkipStoryOK() {
    if (SkipBtnManager* skip = skipBtnMng.get()) skip->UseSkipBtn(false);
    GetSkipStopPointIndex();
    SetNextPageColliderEnable(true);
}

// Stops on the page before the first one that refuses the skip. From page 3 with a stop at page 6,
// pages 3 and 4 are stepped in skip mode, then page 5 is shown in full. The last page counts as a
// stop, so the loop always ends through the return inside it.
void StorySceneManager::GetSkipStopPointIndex() {
    StoryDataManager* data = storyDataMng.get();
    if (!data) return;
    int n = data->curPageIndex();
    if (IsDontUseSkip(n)) return;
    while (n < data->PageCount() - 1) {
        if (IsDontUseSkip(n + 1)) {
            if (SkipBtnManager* skip = skipBtnMng.get()) skip->UseSkipBtn(false);
            OnNextEpisodePageBtn(false, n);
            return;
        }
        OnNextEpisodePageBtn(true, n);
        ++n;
    }
}

// ---- branch, chain and end

void StorySceneManager::SaveConnectingStory(const std::string& fileName) {
    StoryData* story = StoryModel();
    StoryDataManager* data = storyDataMng.get();
    if (!story || !data) return;
    // A copy, because its fields are still needed after SetStoryResourceData replaces the
    // descriptor.
    const StoryResourceData launched = story->storyResourceData();
    story->SaveStoryEndState(launched.fileName);
    isAllStoryObjEnd = false;
    data->SaveCurStoryPageIndex(0);
    const std::string path = SaveText::Format(StoryPaths::CONNECTING, {fileName, GameLanguageFolder()});
    const StoryInfo& row = data->CurStoryInfo();
    Log::Info(SaveText::Format("=========================================filePath : {0}    /   scriptType : {1}    /   "
                               "storyKey : {2}",
                               {path, EnumName(launched.scriptType), row.StoryKey}));
    story->SaveConnectingStory(path, launched.scriptType, row.StoryKey);
    // The next file of the same launch: a forced replay stays one.
    const bool forced = story->isShowEndingStoryForce();
    story->SetStoryResourceData(launched.scriptType, path, launched.storyInfoType, launched.storyInfo);
    story->isShowEndingStoryForce(forced);
    data->InitStorySceneInfo(IsShowStoryFirstPage());
    stage.scriptFile = path;
    if (!data->HasPages()) {
        // Set again after the reset above, so an empty file leaves the scene just as SceneEnable
        // does with one.
        isAllStoryObjEnd = true;
        StartStep(LeaveWhenSettled());
        return;
    }
    SetCurIndex(false);
}

// m_ConnectingStoryIndex starts at 1, so EndStory never picks entry 0 of the list. With three
// entries it plays 1 and 2 and reports the end at 3; a list of one or none ends at once.
bool StorySceneManager::CheckIsEndStory() const {
    StoryData* story = StoryModel();
    if (!story) return true;
    return m_ConnectingStoryIndex >= static_cast<int>(story->GetConnectingStoryFilePathList(GetCurScriptType()).size());
}

// While the chain has files left, isGoDefaultScene has no effect: the next file is loaded and the
// scene stays. Only after the last one is the end state saved here and the scene left.
void StorySceneManager::EndStory(bool isGoDefaultScene) {
    StoryData* story = StoryModel();
    if (!CheckIsEndStory() && story) {
        const auto chain = story->GetConnectingStoryFilePathList(GetCurScriptType());
        const std::string next = chain[static_cast<size_t>(m_ConnectingStoryIndex)];
        // Advanced before the file is loaded, so its own end picks the entry after it.
        ++m_ConnectingStoryIndex;
        SaveConnectingStory(next);
        return;
    }
    if (story) story->SaveStoryEndState(story->storyResourceData().fileName);
    if (!isGoDefaultScene || m_IsSceneChangedByEnd) return;
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager) root->sceneManager->GoPrevScene();
}

void StorySceneManager::OnPrologueSkipOK() {
    StoryData* story = StoryModel();
    GameBase* root = GameBase::FindInstance();
    // Read before the flag is set below, otherwise a first read would also go to Scene_Record
    // instead of Scene_WaitRoom.
    const bool before = story && story->isCompletePrologue();
    if (root && root->sceneManager)
        root->sceneManager->OnChangeScene(before ? eScene::Scene_Record : eScene::Scene_WaitRoom, false);
    if (story) story->isCompletePrologue(true);
}

// A missing root or scene manager counts as settled, so LeaveWhenSettled does not wait forever.
bool SceneSwitcherSettled() {
    GameBase* root = GameBase::FindInstance();
    RSceneManager* scenes = root ? root->sceneManager.get() : nullptr;
    return !scenes || !scenes->IsChanging();
}

Step StorySceneManager::LeaveWhenSettled() {
    // The scene switcher drops a change asked for while the story scene itself is loading.
    co_await WaitUntil{SceneSwitcherSettled};
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager) root->sceneManager->GoPrevScene();
}

// ---- back key

Step StorySceneManager::DoMenuallyBack() {
    GameBase* root = GameBase::FindInstance();
    RSceneManager* scenes = root ? root->sceneManager.get() : nullptr;
    if (isAllStoryObjEnd) {
        if (scenes) scenes->isBackOK = true;
        co_return;
    }
    // Opens the question; the loop below then holds this step until OnEndStoryOK or
    // OnEndStoryCancel clears isCheckDoingBack. The answer itself is left in the scene manager's
    // isBackOK.
    OnEscape();
    while (isCheckDoingBack) co_await NextFrame{};
}

void StorySceneManager::OnEscape() {
    // Set before the popup is asked for: with no popup manager ShowEndStoryAlertPop clears it at
    // once, and setting it afterwards would leave DoMenuallyBack waiting for an answer that cannot
    // come.
    isCheckDoingBack = true;
    ShowEndStoryAlertPop();
}

bool StorySceneManager::isEndResetStory() const { return Listed(End_StoryResetType, GetCurScriptType()); }

void StorySceneManager::ShowEndStoryAlertPop() {
    GameBase* root = GameBase::FindInstance();
    RPopupManager* popups = root ? root->popupManager.get() : nullptr;
    if (!popups) {
        isCheckDoingBack = false;
        return;
    }
    const char* message = isEndResetStory() ? "STORY_END_RESET_ALERT" : "STORY_END_STOP_ALERT";
    popups->CreateCommonPopup(gameObject(), "OnEndStoryOK", "OnEndStoryCancel", LocalizeText("COMMON_ALERT"),
                              LocalizeText(message), "COMMON_OK", "COMMON_CANCEL", false, false);
}

void StorySceneManager::OnEndStoryOK() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->sceneManager) root->sceneManager->isBackOK = true;
    isCheckDoingBack = false;
}

void StorySceneManager::OnEndStoryCancel() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->sceneManager) root->sceneManager->isBackOK = false;
    isCheckDoingBack = false;
}

}  // namespace hl
