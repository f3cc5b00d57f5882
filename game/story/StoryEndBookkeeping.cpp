// StorySceneManager: what a story read to its end grants and how it moves the game on (the
// grant, the per-story reset, the advance by script type, the cycle reset).

#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StoryReports.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eGoodsType = CommonDefine::eGoodsType;
using eSpecialRewardType = CommonDefine::eSpecialRewardType;
using S = CommonDefine::eScriptType;

using CommonDefine::kBoys;

// The table name is joined to the pattern before Format runs, so {0} is the language folder and
// the name itself must not contain braces.
std::vector<StoryInfo> LanguageTable(const char* name) {
    return XmlParser::Read<StoryInfo>(SaveText::Format(std::string("Datas/{0}/") + name, {GameLanguageFolder()}));
}

// The row's like-point flag off and its resume page back to 0.
void ResetRowProgress(StoryData& story, const StoryInfo& row) {
    // A type text that doesn't parse turns into Undefine for the reward flag, while the resume
    // page below is addressed by the row's raw text.
    const S type = ParseEnumOr(row.StoryType, S::Undefine);
    story.SetStoryRewardItem(type, row.StoryKey, eGoodsType::LikePoint, false);
    story.SetStoryIndex(0, row.StoryType, row.StoryNum, row.StoryKey);
}

// Amounts of zero or less are dropped here, so callers can pass a story's gold or tickets without
// testing them first.
void AddCurrency(eGoodsType type, int amount) {
    if (amount <= 0) return;
    GameBase* root = GameBase::FindInstance();
    if (RGoodsManager* goods = root ? root->goodsManager.get() : nullptr) goods->SetGoodsValue(type, std::to_string(amount));
}
}  // namespace

// The table is indexed by the numeric value of the script type. A type past its end gives 0, and
// so would a negative value, because the cast to size_t turns it into a huge index that fails the
// same test.
int StorySceneManager::GetCurScriptBatchLikePoint(eScriptType scriptType) const {
    const auto at = static_cast<size_t>(scriptType);
    if (at >= scriptLikePointBonusValue.size()) return 0;
    return SaveText::ToInt(scriptLikePointBonusValue[at]);
}

void StorySceneManager::DoUpdateStoryPoint() { UpdateStoryPoint(); }

// Pays the gold, tickets and like points recorded for the running story. It has to run before
// InitForNexStory, which resets those same records by type and key.
void StorySceneManager::UpdateStoryPoint() {
    StoryData* story = StoryModel();
    if (!story) return;
    const S type = GetCurScriptType();
    const std::string& key = GetCurStoryInfo().StoryKey;
    AddCurrency(eGoodsType::Gold, story->GetScriptGold(type, key));
    const int tickets = story->GetScriptGotyaTicket(type, key);
    AddCurrency(eGoodsType::GotyaTicket, tickets);
    // Set with the payment, not when the panel opens: leaving on the panel drops nothing.
    if (tickets > 0) story->SetStoryRewardItem(type, key, eGoodsType::GotyaTicket, true);
    UpdateLikePointValue();
}

// Pays each recorded gain to its character, then raises the story's LikePoint flag.
// LikePointUpObject::InitObj reads that flag to tell a first reading from a repeat, so the panel
// must be filled before this runs. ResetRowProgress lowers the flag again for the rows it covers.
void StorySceneManager::UpdateLikePointValue() {
    StoryData* story = StoryModel();
    if (!story) return;
    const S type = GetCurScriptType();
    const std::string& key = GetCurStoryInfo().StoryKey;
    if (CharacterData* looks = CharacterModel()) {
        for (const LikePointInfo& gain : story->GetStoryLikePointList(type, key))
            looks->SaveCharacterAttractive(gain.characterType, static_cast<float>(gain.likePoint));
    }
    story->ResetBatchUseState();
    story->SetStoryRewardItem(type, key, eGoodsType::LikePoint, true);
}

// Closes the books on the story just read: rewinds its resume page, moves the game on by script
// type, then clears the gains. Nothing is paid here, so a caller that owes the player something
// calls UpdateStoryPoint first.
void StorySceneManager::InitForNexStory() {
    StoryData* story = StoryModel();
    if (!story) return;
    const S type = GetCurScriptType();
    // A copy, so that the key and the ad setting used below stay the same while the steps in
    // between change the story state.
    const StoryInfo row = GetCurStoryInfo();
    // This also puts the page cursor of the scene at 0, so code after this line that asks for the
    // current page gets the first one.
    if (StoryDataManager* data = storyDataMng.get()) data->SaveCurStoryPageIndex(0);
    SetEndTimeMenuallyByType(type, row.StoryKey);
    story->ResetConnectingStory(type, row.StoryKey);
    story->ResetScriptGold(type, row.StoryKey);
    story->ResetScriptGotyaTicket(type, row.StoryKey);
    story->ResetStoryLikePoint(type, row.StoryKey);
    // The cloud save comes after the advance and the resets, so that it is made from the new state
    // and not from a half-finished one.
    if (DataManager* data = DataManager::Find()) {
        if (UIData* ui = data->UIdata.get()) ui->isShowMidAD = SaveText::ToBool(row.IsShowMidAD);
        data->SaveCloud();
    }
    SendFirstTimeExperience();
}

void StorySceneManager::SendFirstTimeExperience() {
    Log::Info("SendFirstTimeExperience");
    const std::string& key = GetCurStoryInfo().AdjustKey;
    if (!key.empty()) SendStoryFirstTimeExperience(key);
}

// Episode and Competition both advance the episode number, but only Episode counts towards the
// reward mission. Both date pairs share SetDate and differ only in the mission they count for.
void StorySceneManager::SetEndTimeMenuallyByType(eScriptType scriptType, const std::string& storyKey) {
    switch (scriptType) {
        case S::Episode: SetEpisode(true); break;
        case S::Competition: SetEpisode(false); break;
        case S::NormalEnding:
        case S::HappyEnding: SetEnding(scriptType, storyKey); break;
        case S::NormalDate_1:
        case S::NormalDate_2: SetDate(scriptType, storyKey, eSpecialRewardType::NormalDate); break;
        case S::SpecialDate_1:
        case S::SpecialDate_2: SetDate(scriptType, storyKey, eSpecialRewardType::SpecialDate); break;
        case S::Ending: ResetCommonEndingStory(); break;
        case S::Prologue: ResetPrologueStory(); break;
        default: break;  // albums, spin-offs: nothing moves on
    }
}

// The number is read before the index reset, so the advance rests on the old value whatever that
// reset touches: episode 7 becomes 8.
void StorySceneManager::SetEpisode(bool isSaveMission) {
    StoryData* story = StoryModel();
    if (!story) return;
    const int n = SaveText::ToInt(story->GetCurEpisodeNum());
    story->ResetCurEpiIndex();
    story->SetCurEpisodeNum(n + 1);
    if (isSaveMission)
        if (CharacterData* looks = CharacterModel()) looks->SaveSpecialRewardMissionCount(eSpecialRewardType::Episode, 1);
}

// The mission counts only while the story's file has no end state yet, so a date that already has
// one adds nothing. The chosen boy is stored either way.
void StorySceneManager::SetDate(eScriptType, const std::string&, eSpecialRewardType rewardType) {
    StoryData* story = StoryModel();
    CharacterData* looks = CharacterModel();
    if (!story || !looks) return;
    looks->selectDateBoy(story->curStoryBoy());
    if (!story->GetStoryEndState(story->storyResourceData().fileName)) looks->SaveSpecialRewardMissionCount(rewardType, 1);
}

// The ending boy is cleared in both cases, but a forced showing stops right after that: it counts
// no mission and leaves the player's current cycle alone. Otherwise the episode data, the ending
// choice and the progress of dates, episodes and like points all start over.
void StorySceneManager::SetEnding(eScriptType, const std::string&) {
    StoryData* story = StoryModel();
    if (!story) return;
    story->endingBoy(eCharacterType::Undefine);
    if (story->isShowEndingStoryForce()) return;
    if (CharacterData* looks = CharacterModel()) looks->SaveSpecialRewardMissionCount(eSpecialRewardType::Ending, 1);
    story->isShowEndingToast(true);
    story->isCompleteEnding(true);
    story->ResetEndingStoryType();
    story->ResetConnectingStoryFile(S::Ending);
    story->ResetEpisodeData();
    story->ResetHappyEndingBoy();
    story->SetCompleteEpisode();
    InitAllStory();
}

void StorySceneManager::InitAllStory() {
    ResetDateStory();
    ResetEpisode();
    ResetBoyLikePoint();
}

// Each date row has a second flag under its key plus "_gold", also filed as LikePoint: key "3" has
// "3" and "3_gold". Both must go down, or the second would stay up into the next cycle.
void StorySceneManager::ResetDateStory() {
    StoryData* story = StoryModel();
    if (!story) return;
    for (const StoryInfo& row : LanguageTable("DateEpisodeStoryInfo")) {
        ResetRowProgress(*story, row);
        story->SetStoryRewardItem(ParseEnumOr(row.StoryType, S::Undefine), row.StoryKey + "_gold", eGoodsType::LikePoint,
                                  false);
    }
}

// Besides rewinding the episode rows, this stores spin-off index 1 for each boy in kBoys, the same
// index the happy ending's panel opens through AllBoySpinOffStory.
void StorySceneManager::ResetEpisode() {
    StoryData* story = StoryModel();
    if (!story) return;
    for (const StoryInfo& row : LanguageTable("EpisodeStoryInfo")) ResetRowProgress(*story, row);
    if (CharacterData* looks = CharacterModel())
        for (eCharacterType boy : kBoys) looks->SaveSpinOffOpenStory(boy, 1);
}

void StorySceneManager::ResetBoyLikePoint() {
    if (CharacterData* looks = CharacterModel())
        for (eCharacterType boy : kBoys) looks->SaveCharacterAttractiveForce(boy, 0);
}

// Opens the ending choice only at the end of the story and when both the popup manager and the
// popup's controller are there; otherwise it does nothing.
void StorySceneManager::ResetCommonEndingStory() {
    if (!CheckIsEndStory()) return;
    GameBase* root = GameBase::FindInstance();
    RPopupManager* popups = root ? root->popupManager.get() : nullptr;
    RPopupController* choice = endingSelectPop ? endingSelectPop->GetComponent<RPopupController>() : nullptr;
    if (popups && choice) popups->OpenPopupForce(choice, false);
}

void StorySceneManager::ResetPrologueStory() {
    // EndStory leaves through the back history afterwards; this change must win.
    m_IsSceneChangedByEnd = true;
    OnPrologueSkipOK();
}

}  // namespace hl
