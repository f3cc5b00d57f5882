// StoryData: the launch descriptor and the saved story keys.
#include "game/playerdata/StoryData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

namespace {
using namespace StoryKeys;


// A per-story key: the script type's member name and the story key fill the pattern.
std::string StoryKeyOf(const char* pattern, CommonDefine::eScriptType type, const std::string& key) {
    // Gives the bare key name for the like-point texts, which are read and saved as raw text with
    // their defaults at the call; StoryKey below does the same for keys that carry a type and a
    // default.
    return SaveText::Format(pattern, {EnumName(type), key});
}


// A per-story key of a declared pattern: the script type's member name and the story key.
template <class T>
SaveKey<T> StoryKey(const SaveKeyPattern<T>& pattern, CommonDefine::eScriptType type, const std::string& key) {
    return pattern.With({EnumName(type), key});
}
}  // namespace

// Fills the descriptor that curScriptType reads later. fileName is what follows the last '/', so
// "a/b/c" gives "c" and a path without a slash is taken whole.
void StoryData::SetStoryResourceData(eScriptType scriptType, const std::string& filePath, eStoryInfoType storyInfoType,
                                     const StoryInfo& storyInfo) {
    m_StoryResourceData.scriptType = scriptType;
    m_StoryResourceData.loadFilePath = filePath;
    const size_t slash = filePath.rfind('/');
    m_StoryResourceData.fileName = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
    m_StoryResourceData.storyInfoType = storyInfoType;
    m_StoryResourceData.storyInfo = storyInfo;
    // A new launch is no forced replay unless the replay sets it again after this.
    m_isShowEndingStoryForce = false;
}

// The type comes from the StoryType text of the launched story's row, not from the scriptType
// given to SetStoryResourceData; an empty or unknown name gives Undefine.
StoryData::eScriptType StoryData::curScriptType() const {
    return ParseEnumOr(m_StoryResourceData.storyInfo.StoryType, eScriptType::Undefine);
}

// Reads the raw text instead of using Read, so that a text that is no number can be told apart
// from a real 0 and logged. The result is decimal text in either case, which ResetCurEpiIndex
// relies on when it turns it back into a row index.
std::string StoryData::GetCurEpisodeNum() const {
    // A cloud restore brings whatever text the snapshot held.
    const std::string text = DataManager::Get().GetData(kEpisodeCurStoryNum.name, std::to_string(kEpisodeCurStoryNum.fallback));
    const std::optional<int> n = SaveText::TryInt(text);
    if (!n) Log::Warning("EpisodeCurStoryNum \"" + text + "\" is no decimal number; it reads as 0");
    return std::to_string(n.value_or(0));
}
void StoryData::SetCurEpisodeNum(int index) { DataManager::Get().Write(kEpisodeCurStoryNum, index); }
void StoryData::ResetEpisodeData() { SetCurEpisodeNum(0); }

// The three texts fill the key in this order, so GetStoryIndex finds the value only with the same
// type, number and key.
void StoryData::SetStoryIndex(int index, const std::string& storyType, const std::string& storyNum,
                              const std::string& storyKey) {
    DataManager::Get().Write(kStoryIndex.With({storyType, storyNum, storyKey}), index);
}

std::string StoryData::GetStoryIndex(const std::string& storyType, const std::string& storyNum,
                                     const std::string& storyKey) const {
    return std::to_string(DataManager::Get().Read(kStoryIndex.With({storyType, storyNum, storyKey})));
}

// Sets the saved story index of the current episode back to 0; the episode number itself stays.
// That number is the zero-based row in the episode table of the current language: with 10 rows, 0
// to 9 are valid, and 10 is logged with nothing written.
void StoryData::ResetCurEpiIndex() {
    const std::string path = SaveText::Format("Datas/{0}/EpisodeStoryInfo", {Host().LanguageFolder()});
    const auto rows = Host().LoadStoryInfoTable(path);
    const int index = SaveText::ToInt(GetCurEpisodeNum());
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        Log::Error("ResetCurEpiIndex: no episode row " + std::to_string(index));
        return;
    }
    const StoryInfo& row = rows[static_cast<size_t>(index)];
    SetStoryIndex(0, "Episode", row.StoryNum, row.StoryKey);
}

// One file name is kept for each script type and story key, so a later save replaces the earlier
// one. The background music below works alike under a pattern of its own.
void StoryData::SaveStoryBGData(eScriptType scriptType, const std::string& storyKey, const std::string& fileName) {
    DataManager::Get().Write(StoryKey(kEpisodeBG, scriptType, storyKey), fileName);
}
std::string StoryData::GetStoryBGData(eScriptType scriptType, const std::string& storyKey) const {
    return DataManager::Get().Read(StoryKey(kEpisodeBG, scriptType, storyKey));
}
void StoryData::SaveStoryBGMData(eScriptType scriptType, const std::string& storyKey, const std::string& fileName) {
    DataManager::Get().Write(StoryKey(kEpisodeBGM, scriptType, storyKey), fileName);
}
std::string StoryData::GetStoryBGMData(eScriptType scriptType, const std::string& storyKey) const {
    return DataManager::Get().Read(StoryKey(kEpisodeBGM, scriptType, storyKey));
}

// The mark hangs on the exact path text, so GetStoryEndState must be given the path spelled the
// same way.
void StoryData::SaveStoryEndState(const std::string& filePath) {
    DataManager::Get().Write(kAlreadyShow.With({filePath}), true);
}
bool StoryData::GetStoryEndState(const std::string& filePath) const {
    return DataManager::Get().Read(kAlreadyShow.With({filePath}));
}

void StoryData::SaveConnectingStory(const std::string& filePath, eScriptType scriptType, const std::string& storyKey) {
    DataManager::Get().Write(StoryKey(kConnectStory, scriptType, storyKey), filePath);
}
std::string StoryData::GetConnectingStory(eScriptType scriptType, const std::string& storyKey) const {
    return DataManager::Get().Read(StoryKey(kConnectStory, scriptType, storyKey));
}
// The key is not removed; it holds empty text afterwards, so a reader has to take an empty path as
// no connected story.
void StoryData::ResetConnectingStory(eScriptType scriptType, const std::string& storyKey) {
    SaveConnectingStory("", scriptType, storyKey);
}

// The story key is ignored: each script type has one list, under a pattern separate from the
// single path above. Saving for another story of the same type replaces the list, which is why the
// reader and the reset take only the type.
void StoryData::SaveConnectingStory(const std::vector<std::string>& filePathList, eScriptType scriptType,
                                    const std::string& /*scriptKey*/) {
    DataManager::Get().Write(StoryKey(kConnectingEndStory, scriptType, ""), SaveText::JoinList(filePathList));
}
std::vector<std::string> StoryData::GetConnectingStoryFilePathList(eScriptType scriptType) const {
    return SaveText::SplitList(DataManager::Get().Read(StoryKey(kConnectingEndStory, scriptType, "")));
}
void StoryData::ResetConnectingStoryFile(eScriptType scriptType) {
    DataManager::Get().Write(StoryKey(kConnectingEndStory, scriptType, ""), std::string());
}

// Saved by member name, so reordering the enumeration does no harm, while renaming a member makes
// older saves read as the key's default.
void StoryData::SaveEndingStoryType(eEndingType endingType) {
    DataManager::Get().Write(kEndingStoryType, endingType);
}
StoryData::eEndingType StoryData::GetEndingStoryType() const {
    return DataManager::Get().Read(kEndingStoryType);
}
void StoryData::ResetEndingStoryType() { SaveEndingStoryType(eEndingType::Undefine); }

StoryData::eCharacterType StoryData::endingBoy() const {
    return DataManager::Get().Read(kSelectEndingBoy);
}
void StoryData::endingBoy(eCharacterType boy) { DataManager::Get().Write(kSelectEndingBoy, boy); }

// Reads the whole list, appends the name and stores it again. The method does not look for the boy
// in the list first, unlike AddRecordMinicutIndex.
void StoryData::AddHappyEndingBoy(eCharacterType boy) {
    const std::string list = DataManager::Get().GetData(kHappyEndingBoys, "");
    DataManager::Get().SaveCurData(kHappyEndingBoys, SaveText::AppendToList(list, SaveText::Name(boy)));
}
void StoryData::ResetHappyEndingBoy() { DataManager::Get().SaveCurData(kHappyEndingBoys, ""); }

// Names come back in stored order. A name the enumeration does not know becomes Undefine instead
// of being dropped, so callers must expect that value in the result.
std::vector<StoryData::eCharacterType> StoryData::GetHappyEndingBoyList() const {
    std::vector<eCharacterType> out;
    for (auto& name : SaveText::SplitList(DataManager::Get().GetData(kHappyEndingBoys, "")))
        out.push_back(ParseEnumOr(name, eCharacterType::Undefine));
    return out;
}

bool StoryData::isCompleteEnding() const { return DataManager::Get().Read(kIsCompleteEnding); }
void StoryData::isCompleteEnding(bool complete) { DataManager::Get().Write(kIsCompleteEnding, complete); }
bool StoryData::isCompletePrologue() const {
    return DataManager::Get().Read(kIsCompletePrologue);
}
void StoryData::isCompletePrologue(bool complete) {
    DataManager::Get().Write(kIsCompletePrologue, complete);
}
// The character type arrives as text and goes into the key as it is, so it must match what
// SaveOpenMiniStory was given.
bool StoryData::IsOpenMiniStory(const std::string& sdCharacterType) const {
    return DataManager::Get().Read(kIsOpenMiniStory.With({sdCharacterType}));
}
void StoryData::SaveOpenMiniStory(const std::string& sdCharacterType) {
    DataManager::Get().Write(kIsOpenMiniStory.With({sdCharacterType}), true);
}
void StoryData::SetCompleteEpisode() { DataManager::Get().Write(kIsCompleteEpisode, true); }

namespace {
// One flag for each script type, story key and kind of goods, so taking a story's gold leaves its
// like points open. The flag for LikePoint also steers SaveStoryLikePoint and
// GetStoryLikePointList.
SaveKey<bool> RewardKey(CommonDefine::eScriptType type, const std::string& key, CommonDefine::eGoodsType goods) {
    return kReward.With({EnumName(type), key, EnumName(goods)});
}
}  // namespace

void StoryData::SetStoryRewardItem(eScriptType scriptType, const std::string& key, eGoodsType goodsType, bool isGetItem) {
    DataManager::Get().Write(RewardKey(scriptType, key, goodsType), isGetItem);
}
void StoryData::ResetRewardStoryItem(eScriptType scriptType, const std::string& key, eGoodsType goodsType) {
    SaveKey<bool> reset = RewardKey(scriptType, key, goodsType);
    // The spelling is changed on a local copy of the key, so it holds for this write alone;
    // SetStoryRewardItem with false still writes in the key's own spelling.
    reset.spelling = BoolSpelling::Lower;
    DataManager::Get().Write(reset, false);
}
bool StoryData::IsAlreadyGetRewardItem(eScriptType scriptType, const std::string& key, eGoodsType goodsType) const {
    return DataManager::Get().Read(RewardKey(scriptType, key, goodsType));
}

// The amount replaces the saved one and is not added to it, so the caller passes the full amount
// for the story.
void StoryData::SaveScriptGold(eScriptType scriptType, const std::string& key, int gold) {
    DataManager::Get().Write(StoryKey(kCurScriptGold, scriptType, key), gold);
}
int StoryData::GetScriptGold(eScriptType scriptType, const std::string& key) const {
    return DataManager::Get().Read(StoryKey(kCurScriptGold, scriptType, key));
}
void StoryData::ResetScriptGold(eScriptType scriptType, const std::string& key) { SaveScriptGold(scriptType, key, 0); }

void StoryData::SaveScriptGotyaTicket(eScriptType scriptType, const std::string& key, int value) {
    Log::Info("SaveScriptGotyaTicket : " + std::to_string(value) + " " + SaveText::Name(scriptType) + " " + key);
    DataManager::Get().Write(StoryKey(kCurScriptGotyaTicket, scriptType, key), value);
}
int StoryData::GetScriptGotyaTicket(eScriptType scriptType, const std::string& key) const {
    return DataManager::Get().Read(StoryKey(kCurScriptGotyaTicket, scriptType, key));
}
// Writes the 0 directly rather than through SaveScriptGotyaTicket, so a reset leaves no log line.
void StoryData::ResetScriptGotyaTicket(eScriptType scriptType, const std::string& key) {
    DataManager::Get().Write(StoryKey(kCurScriptGotyaTicket, scriptType, key), 0);
}

// This flag is keyed by the story number, not the story key that most neighbours take; the check
// below needs the same number.
void StoryData::SaveBuyGoldSelectionInfo(eScriptType scriptType, const std::string& storyNum) {
    DataManager::Get().Write(StoryKey(kIsBuyGoldSelection, scriptType, storyNum), true);
}
bool StoryData::IsBuyGoldSelectionInfo(eScriptType scriptType, const std::string& storyNum) const {
    return DataManager::Get().Read(StoryKey(kIsBuyGoldSelection, scriptType, storyNum));
}

std::string StoryData::GetStoryGold() const { return std::to_string(DataManager::Get().Read(kGetStoryGold)); }
void StoryData::ResetStoryGold() { DataManager::Get().Write(kGetStoryGold, 0); }

// Adds the gain to the boy's running total in boyLikePointDic, then writes the whole list under
// the given story. The list in memory does not know its story, so ReloadStoryLikePoint or
// ResetStoryLikePoint must run before the first gain of another one, or the earlier totals are
// saved under the new keys. Gains of 2 for one boy, 1 for a second and 3 for the first give totals
// 5 and 1.
void StoryData::SaveStoryLikePoint(eCharacterType boy, int likePoint, eScriptType scriptType,
                                   const std::string& storyKey, bool isPlusForce) {
    Log::Info("SaveStoryLikePoint : " + SaveText::Name(boy));
    // Once the story's like points are granted, replaying it adds nothing, neither in memory nor
    // in the save, unless the caller forces it.
    if (!isPlusForce && IsAlreadyGetRewardItem(scriptType, storyKey, eGoodsType::LikePoint)) return;
    auto it = std::find_if(boyLikePointDic.begin(), boyLikePointDic.end(), [&](auto& e) { return e.first == boy; });
    if (it == boyLikePointDic.end()) boyLikePointDic.emplace_back(boy, likePoint);
    else it->second += likePoint;
    // Both lists are filled in one loop, because the readers pair them by position: total i
    // belongs to boy i.
    std::vector<std::string> totals, boys;
    for (auto& [b, total] : boyLikePointDic) {
        totals.push_back(std::to_string(total));
        boys.push_back(SaveText::Name(b));
    }
    const std::string totalText = SaveText::JoinList(totals), boyText = SaveText::JoinList(boys);
    Log::Info("SaveStoryLikePoint : " + totalText + " / " + boyText + " / " + SaveText::Name(scriptType) + " " + storyKey);
    DataManager::Get().SaveCurData(StoryKeyOf(kLikePoint, scriptType, storyKey), totalText);
    DataManager::Get().SaveCurData(StoryKeyOf(kLikePointBoy, scriptType, storyKey), boyText);
    DataManager::Get().SaveCurData(StoryKeyOf(kLikeScript, scriptType, storyKey), SaveText::Name(scriptType));
}

// Works from the saved texts, not from boyLikePointDic. A story with nothing saved reads as one
// total of 0 for "Undefine", so before the grant the bonus alone can still produce an entry for
// the story's boy.
std::vector<LikePointInfo> StoryData::GetStoryLikePointList(eScriptType scriptType, const std::string& key) const {
    const std::string totalText = DataManager::Get().GetData(StoryKeyOf(kLikePoint, scriptType, key), "0");
    const std::string boyText = DataManager::Get().GetData(StoryKeyOf(kLikePointBoy, scriptType, key), "Undefine");
    Log::Info("GetStoryLikePointList : " + totalText + " / " + boyText);
    const auto totals = SaveText::SplitList(totalText);
    const auto boys = SaveText::SplitList(boyText);
    const bool granted = IsAlreadyGetRewardItem(scriptType, key, eGoodsType::LikePoint);
    // The bonus is looked up for the type of the launched story, from curScriptType, and not for
    // the scriptType argument.
    const int bonus = Host().GetCurScriptBatchLikePoint(curScriptType());
    std::vector<LikePointInfo> out;
    for (size_t i = 0; i < totals.size(); ++i) {
        int total = SaveText::ToInt(totals[i]);
        // The bonus goes to each entry separately, before the test for zero. Saved totals 5 and 0
        // with a bonus of 2 give 7 and 2; once granted they give 5, and the 0 is left out.
        if (!granted) total += bonus;
        if (total == 0) continue;
        // A list shorter than the totals (never written so) reads as the story's boy.
        const std::string name = i < boys.size() ? boys[i] : "Undefine";
        LikePointInfo info;
        // "Undefine" is the saved sign for the boy of the current story, so m_CurStoryBoy must be
        // set before the call. Any other name that cannot be parsed ends as Undefine and is
        // skipped below.
        info.characterType = name == "Undefine" ? m_CurStoryBoy : ParseEnumOr(name, eCharacterType::Undefine);
        if (info.characterType == eCharacterType::Undefine) {
            // Nobody to give it to: the story has no boy and the pick named none.
            Log::Warning("GetStoryLikePointList: a gain without a boy is skipped");
            continue;
        }
        info.likePoint = total;
        out.push_back(info);
    }
    return out;
}

// Replaces the totals in memory with the saved ones of this story, so that further gains continue
// from them. A total without a boy, or with a name that does not parse, is dropped, and the next
// SaveStoryLikePoint then writes the list without it.
void StoryData::ReloadStoryLikePoint(eScriptType scriptType, const std::string& key) {
    boyLikePointDic.clear();
    const auto totals = SaveText::SplitList(DataManager::Get().GetData(StoryKeyOf(kLikePoint, scriptType, key), "0"));
    const auto boys = SaveText::SplitList(DataManager::Get().GetData(StoryKeyOf(kLikePointBoy, scriptType, key), "Undefine"));
    for (size_t i = 0; i < totals.size() && i < boys.size(); ++i) {
        const auto boy = ParseEnum<eCharacterType>(boys[i]);
        if (boy) boyLikePointDic.emplace_back(*boy, SaveText::ToInt(totals[i]));
    }
}

// Writes the same texts the readers use as defaults, so a reset story reads like one never played.
// The reward flag stays as it is; ResetRewardStoryItem clears that.
void StoryData::ResetStoryLikePoint(eScriptType scriptType, const std::string& key) {
    DataManager::Get().SaveCurData(StoryKeyOf(kLikePoint, scriptType, key), "0");
    DataManager::Get().SaveCurData(StoryKeyOf(kLikePointBoy, scriptType, key), "Undefine");
    DataManager::Get().SaveCurData(StoryKeyOf(kLikeScript, scriptType, key), "Undefine");
    // Without this, the next gain would add to the old totals in memory and write them back to the
    // save.
    boyLikePointDic.clear();
}

// Opening and sharing an illustration are two separate flags, and the methods here only ever set
// them to true.
void StoryData::SaveOpenIllust(eScriptType scriptType, const std::string& scriptKey) {
    DataManager::Get().Write(StoryKey(kOpenIllust, scriptType, scriptKey), true);
}
bool StoryData::IsOpenIllust(eScriptType scriptType, const std::string& scriptKey) const {
    return DataManager::Get().Read(StoryKey(kOpenIllust, scriptType, scriptKey));
}

void StoryData::SaveShareIllust(eScriptType scriptType, const std::string& scriptKey) {
    DataManager::Get().Write(StoryKey(kShareSave, scriptType, scriptKey), true);
}
bool StoryData::IsShareIllust(eScriptType scriptType, const std::string& scriptKey) const {
    return DataManager::Get().Read(StoryKey(kShareSave, scriptType, scriptKey));
}

void StoryData::AddRecordMinicutIndex(int index) {
    const std::string list = DataManager::Get().GetData(kMinicuts, "");
    const std::string item = std::to_string(index);
    const auto items = SaveText::SplitList(list);
    // Whole items are compared, so 1 is not taken as present because 12 is. A repeated index
    // returns before any write, and the list keeps the order of first recording.
    if (std::find(items.begin(), items.end(), item) != items.end()) return;
    DataManager::Get().SaveCurData(kMinicuts, SaveText::AppendToList(list, item));
}

std::vector<std::string> StoryData::GetRecordMinicutIndexList() const {
    return SaveText::SplitList(DataManager::Get().GetData(kMinicuts, ""));
}

// The key is spelled out here instead of coming from a declared constant, so changing it would
// lose the count in existing saves.
void StoryData::closeAlbumStoryCount(int count) { DataManager::Get().SaveCurData("closeAlbum", std::to_string(count)); }

bool StoryData::IsBuySelectionHint(eCharacterType boy) const {
    return DataManager::Get().Read(kBuySelectionHint.With({SaveText::Name(boy)}));
}
// The text is kept as each writer gives it.
void StoryData::SaveBuySelectionHint(eCharacterType boy, const std::string& text) {
    // Only the name of the key is used, so the text skips the boolean conversion of Write.
    // IsBuySelectionHint reads it back as a boolean, so the caller must pass text that parses as
    // one.
    DataManager::Get().SaveCurData(kBuySelectionHint.With({SaveText::Name(boy)}).name, text);
}
int StoryData::GetSelectionAdCount(eCharacterType boy) const {
    return DataManager::Get().Read(kSelectionAdCount.With({SaveText::Name(boy)}));
}
// Stores the new count as given; a caller that counts up reads GetSelectionAdCount first and
// passes the sum. Each boy has his own count.
void StoryData::SaveSelectionAdCount(eCharacterType boy, int count) {
    DataManager::Get().Write(kSelectionAdCount.With({SaveText::Name(boy)}), count);
}

}  // namespace hl
