// StoryData: story progress. It carries the launch descriptor of the story about to be played
// (filled by whatever screen starts it, read by the story scene), a few in-memory flags of
// the running story, and typed access to the saved story keys: the current episode, resume
// pages, background and music, connected stories, endings, like points, rewards granted,
// bought choices, illustrations and mini-cuts seen.
//
// Rules: every saved value goes through the save store (so it is part of the cloud save);
// readers answer their defaults for absent keys. Main thread only.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/SaveKey.h"
#include "game/framework/vocabulary/LikePointInfo.h"
#include "game/framework/vocabulary/StoryInfo.h"

namespace hl {

class StoryData : public ComponentT<StoryData> {
public:
    using eScriptType = CommonDefine::eScriptType;
    using eCharacterType = CommonDefine::eCharacterType;
    using eStoryInfoType = CommonDefine::eStoryInfoType;
    using eEndingType = CommonDefine::eEndingType;
    using eGoodsType = CommonDefine::eGoodsType;
    using eScene = CommonDefine::eScene;

    // Keys that other parts store through the save store themselves.
    static constexpr const char* LAST_EPISODE_SELECTION_INDEX = "LastEpisodeSelectionIndex_{0}";
    static constexpr const char* SELECTION_AD_COUNT = "SelectionAdCount_{0}";
    static constexpr const char* BUY_SELECTION_HINT = "BuySelectionHint_";
    static constexpr const char* IS_OPEN_MINI_STORY = "IsOpenMiniStory_{0}";

    // --- launch protocol
    const StoryResourceData& storyResourceData() const { return m_StoryResourceData; }
    void SetStoryResourceData(eScriptType scriptType, const std::string& filePath, eStoryInfoType storyInfoType,
                              const StoryInfo& storyInfo);
    void SetStoryBoy(eCharacterType boy) { m_CurStoryBoy = boy; }
    eCharacterType curStoryBoy() const { return m_CurStoryBoy; }
    void curStoryBoy(eCharacterType boy) { m_CurStoryBoy = boy; }
    eScene backScene() const { return m_BackScene; }
    void backScene(eScene scene) { m_BackScene = scene; }
    eScriptType curStoryType() const { return m_ScriptType; }
    // The descriptor's row's StoryType as a member.
    eScriptType curScriptType() const;

    // --- in-memory flags of the running story
    bool isUseBatchLikePoint() const { return m_IsUseBatchLikePoint; }
    void isUseBatchLikePoint(bool use) { m_IsUseBatchLikePoint = use; }
    void ResetBatchUseState() { m_IsUseBatchLikePoint = true; }
    // Per-boy like points of the story being played, in the order the boys first gained.
    std::vector<std::pair<eCharacterType, int>> boyLikePointDic;
    // True only when the toast flag is set and the ending is not a forced replay.
    bool isShowEndingToast() const { return m_isShowEndingToast && !m_isShowEndingStoryForce; }
    void isShowEndingToast(bool show) { m_isShowEndingToast = show; }
    bool isShowEndingStoryForce() const { return m_isShowEndingStoryForce; }
    void isShowEndingStoryForce(bool force) { m_isShowEndingStoryForce = force; }

    // --- current episode and resume point
    std::string GetCurEpisodeNum() const;
    void SetCurEpisodeNum(int index);
    void ResetEpisodeData();
    void SetStoryIndex(int index, const std::string& storyType, const std::string& storyNum, const std::string& storyKey);
    std::string GetStoryIndex(const std::string& storyType, const std::string& storyNum, const std::string& storyKey) const;
    // Sets the resume page of the current main episode back to 0.
    void ResetCurEpiIndex();
    void SaveStoryBGData(eScriptType scriptType, const std::string& storyKey, const std::string& fileName);
    std::string GetStoryBGData(eScriptType scriptType, const std::string& storyKey) const;
    void SaveStoryBGMData(eScriptType scriptType, const std::string& storyKey, const std::string& fileName);
    std::string GetStoryBGMData(eScriptType scriptType, const std::string& storyKey) const;

    // --- story ends and connected stories
    void SaveStoryEndState(const std::string& filePath);
    bool GetStoryEndState(const std::string& filePath) const;
    void SaveConnectingStory(const std::string& filePath, eScriptType scriptType, const std::string& storyKey);
    std::string GetConnectingStory(eScriptType scriptType, const std::string& storyKey) const;
    void ResetConnectingStory(eScriptType scriptType, const std::string& storyKey);
    // The ending chain's files; scriptKey takes no part in the key.
    void SaveConnectingStory(const std::vector<std::string>& filePathList, eScriptType scriptType,
                             const std::string& scriptKey);
    std::vector<std::string> GetConnectingStoryFilePathList(eScriptType scriptType) const;
    void ResetConnectingStoryFile(eScriptType scriptType);

    // --- endings
    void SaveEndingStoryType(eEndingType endingType);
    eEndingType GetEndingStoryType() const;
    void ResetEndingStoryType();
    eCharacterType endingBoy() const;
    void endingBoy(eCharacterType boy);
    void AddHappyEndingBoy(eCharacterType boy);
    void ResetHappyEndingBoy();
    // In stored order; empty when none is stored.
    std::vector<eCharacterType> GetHappyEndingBoyList() const;
    bool isCompleteEnding() const;
    void isCompleteEnding(bool complete);
    bool isCompletePrologue() const;
    void isCompletePrologue(bool complete);
    // Whether the mini story of that special-attendance character was opened; marked once,
    // never cleared.
    bool IsOpenMiniStory(const std::string& sdCharacterType) const;
    void SaveOpenMiniStory(const std::string& sdCharacterType);
    void SetCompleteEpisode();

    // --- rewards granted inside a story
    void SetStoryRewardItem(eScriptType scriptType, const std::string& key, eGoodsType goodsType, bool isGetItem);
    void ResetRewardStoryItem(eScriptType scriptType, const std::string& key, eGoodsType goodsType);
    bool IsAlreadyGetRewardItem(eScriptType scriptType, const std::string& key, eGoodsType goodsType) const;
    void SaveScriptGold(eScriptType scriptType, const std::string& key, int gold);
    int GetScriptGold(eScriptType scriptType, const std::string& key) const;
    void ResetScriptGold(eScriptType scriptType, const std::string& key);
    void SaveScriptGotyaTicket(eScriptType scriptType, const std::string& key, int value);
    int GetScriptGotyaTicket(eScriptType scriptType, const std::string& key) const;
    void ResetScriptGotyaTicket(eScriptType scriptType, const std::string& key);
    // The second argument fills the key's story part; the choice code passes the StoryKey.
    void SaveBuyGoldSelectionInfo(eScriptType scriptType, const std::string& storyNum);
    bool IsBuyGoldSelectionInfo(eScriptType scriptType, const std::string& storyNum) const;
    std::string GetStoryGold() const;
    void ResetStoryGold();

    // --- like points of a story
    void SaveStoryLikePoint(eCharacterType boy, int likePoint, eScriptType scriptType, const std::string& storyKey,
                            bool isPlusForce);
    std::vector<LikePointInfo> GetStoryLikePointList(eScriptType scriptType, const std::string& key) const;
    void ResetStoryLikePoint(eScriptType scriptType, const std::string& key);
    // Refills boyLikePointDic from the story's saved lists, so a story reopened in the middle
    // adds its new picks to the earlier ones.
    void ReloadStoryLikePoint(eScriptType scriptType, const std::string& key);

    // --- illustrations, mini-cuts, album
    void SaveOpenIllust(eScriptType scriptType, const std::string& scriptKey);
    bool IsOpenIllust(eScriptType scriptType, const std::string& scriptKey) const;
    // The story's end illustration was shared and its gold paid: "ShareSave_{0}_{1}" = "true".
    void SaveShareIllust(eScriptType scriptType, const std::string& scriptKey);
    bool IsShareIllust(eScriptType scriptType, const std::string& scriptKey) const;
    void AddRecordMinicutIndex(int index);
    // In stored order; empty when none is stored.
    std::vector<std::string> GetRecordMinicutIndexList() const;
    void closeAlbumStoryCount(int count);

    // --- choice hints of a boy (BUY_SELECTION_HINT plus his name, SELECTION_AD_COUNT)
    // Owned for good; the story writes "True", the hint shop "true", both read in any case.
    bool IsBuySelectionHint(eCharacterType boy) const;
    void SaveBuySelectionHint(eCharacterType boy, const std::string& text);
    // Videos watched for his hints over the whole game; never reset.
    int GetSelectionAdCount(eCharacterType boy) const;
    void SaveSelectionAdCount(eCharacterType boy, int count);

private:
    StoryResourceData m_StoryResourceData;
    eCharacterType m_CurStoryBoy = eCharacterType::Undefine;
    eScene m_BackScene = eScene::Scene_Base;
    eScriptType m_ScriptType = eScriptType::Undefine;
    bool m_IsUseBatchLikePoint = true;
    bool m_isShowEndingToast = false;
    bool m_isShowEndingStoryForce = false;
};

// The save keys of the story model, each spelled here only.
namespace StoryKeys {
inline constexpr const char* kLikePoint = "GetStoryLikePoint_{0}_{1}";
inline constexpr const char* kLikePointBoy = "GetStoryLikePointBoy_{0}_{1}";
inline constexpr const char* kLikeScript = "GetStoryLikeScript{0}_{1}";
inline constexpr const char* kHappyEndingBoys = "HappyEndingBoyArr";
inline constexpr const char* kMinicuts = "RecordMinicutArr";
inline const SaveKey<int> kEpisodeCurStoryNum{"EpisodeCurStoryNum", 0};
inline const SaveKey<CommonDefine::eEndingType> kEndingStoryType{"EndingStoryType", CommonDefine::eEndingType::Undefine};
inline const SaveKey<CommonDefine::eCharacterType> kSelectEndingBoy{"SelectEndingBoy", CommonDefine::eCharacterType::Undefine};
inline const SaveKey<bool> kIsCompleteEnding{"isCompleteEnding", false};
inline const SaveKey<bool> kIsCompletePrologue{"isCompletePrologue", false};
inline const SaveKey<int> kGetStoryGold{"GetStoryGold", 0};
inline const SaveKeyPattern<int> kStoryIndex{"StoryIndex_{0}_{1}_{2}", 0};
inline const SaveKeyPattern<std::string> kEpisodeBG{"Episode_BGFile_{0}_{1}", "bg_1"};
inline const SaveKeyPattern<std::string> kEpisodeBGM{"Episode_BGMFile_{0}_{1}", ""};
inline const SaveKeyPattern<bool> kAlreadyShow{"alreadyShow_{0}", false, BoolSpelling::Lower};
inline const SaveKeyPattern<std::string> kConnectStory{"connectStory_{0}_{1}", ""};
inline const SaveKeyPattern<std::string> kConnectingEndStory{"ConnectingEndStory_{0}", ""};
inline const SaveKeyPattern<int> kCurScriptGold{"CurScriptGold_{0}_{1}", 0};
inline const SaveKeyPattern<int> kCurScriptGotyaTicket{"CurScriptGotyaTicket_{0}_{1}", 0};
inline const SaveKeyPattern<bool> kIsBuyGoldSelection{"IsBuyGoldSelection_{0}_{1}", false, BoolSpelling::Lower};
inline const SaveKeyPattern<bool> kOpenIllust{"OpenIllust_{0}_{1}", false};
inline const SaveKeyPattern<bool> kIsOpenMiniStory{StoryData::IS_OPEN_MINI_STORY, false, BoolSpelling::Lower};
inline const SaveKeyPattern<bool> kShareSave{"ShareSave_{0}_{1}", false, BoolSpelling::Lower};
inline const SaveKey<bool> kIsCompleteEpisode{"IsCompleteEpisode", false, BoolSpelling::Lower};
// "True"/"False"; a reset writes "false".
inline const SaveKeyPattern<bool> kReward{"Reward_{0}_{1}_{2}", false};
inline const SaveKeyPattern<bool> kBuySelectionHint{std::string(StoryData::BUY_SELECTION_HINT) + "{0}", false};
inline const SaveKeyPattern<int> kSelectionAdCount{StoryData::SELECTION_AD_COUNT, 0};
// The last choice of a story, written by the story scene.
inline const SaveKeyPattern<std::string> kLastEpisodeSelection{StoryData::LAST_EPISODE_SELECTION_INDEX, "0"};
}  // namespace StoryKeys

}  // namespace hl
