// CharacterData: the character model on the save store: the per-character info table, the
// boys' affection, the special-mission counters, the spin-off stories, the invited boy, the
// heroine's name, in-memory selections and the purchase hook of the daily-gold pass. The
// look state (owned and worn looks, attraction) joins it with the look rules.
//
// Rules: every record is read from the store at the time of the call (no copies in memory
// but spinoffMent, hisRoomCharacter and selectDateBoy); the info table is read and parsed
// afresh on each call. It subscribes when switched on, before any screen does, and
// unsubscribes when switched off. Main thread only.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

// One character's info record: each field holds the JSON text of its member (a string keeps
// its double quotes, a number is its decimal text); empty when the table has no such member.
struct CharacterInfoData {
    std::string nameKey;
    std::string maxLikeValue;
    std::string ageKey;
    std::string BGM;
    std::string HintAdjust;
};

class CharacterData : public ComponentT<CharacterData> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using eSpecialRewardType = CommonDefine::eSpecialRewardType;

    static constexpr const char* CURINVITEBOY = "CurInviteBoy";
    static constexpr const char* ISINVITE = "_isInvite";
    static constexpr const char* GIRL_FAM_NAME = "GirlFirstlName";
    static constexpr const char* GIRL_LAST_NAME = "GirlLastlName";
    static constexpr const char* BOY_ATTRACTIVE_VALUE = "Boy_Attractive_Value_";
    static constexpr const char* SPECIAL_REWARD_MISSION_COUNT = "Mission{0}";
    static constexpr const char* SPECIAL_REWARD_GET_REWARD_COUNT = "GetSpecialReward{0}";
    static constexpr const char* DAILY_SPECIAL_REWARD_STATE = "GetReward_{0}";
    static constexpr const char* SPIN_OFF_STORY = "SpinOffStory_{0}";
    // The store product id of the daily-gold pass.
    static constexpr const char* EVERY_GOLD_PRODUCT_ID = "Tamsel2_pk_glo_everygold";

    // Path pattern of the character-info table, {0} the language folder.
    std::string m_CharacterInfoFilePath = "JsonDatas/{0}/CharacterInfoData";
    std::string spinoffMent;

    // --- character info
    CharacterInfoData GetCharacterInfo(eCharacterType _characterType) const;
    std::string GetBoyName(eCharacterType _boyType) const;
    std::string GetBoyAge(eCharacterType _boyType) const;
    std::string GetBoyBGM(eCharacterType _boyType) const;
    int GetBuyHintValue() const;

    // --- affection
    float GetCharacterAttractive(eCharacterType _type) const;
    // Adds affection (Undefine: the boy of the running story) and uploads the cloud save.
    void SaveCharacterAttractive(eCharacterType _characterType, float _attractiveValue);
    void SaveCharacterAttractiveForce(eCharacterType _characterType, float _attractiveValue);

    // --- special missions
    int GetMissionCount(eSpecialRewardType _rewardType) const;
    void SaveSpecialRewardMissionCount(eSpecialRewardType _rewardType, int _plusCount);
    void SaveGirlItemCount(int _itemCount);
    void SaveBoysItemCount(int _itemCount);
    void ResetRewardMissionCount(eSpecialRewardType _rewardType);
    int GetSpecialRewardCompleteCount(eSpecialRewardType _rewardType) const;
    void SaveSpecialRewardGetCount(eSpecialRewardType _rewardType);
    void ResetSpecialRewardMissionCount(eSpecialRewardType _rewardType);
    bool IsGetDailyReward(eSpecialRewardType _rewardType) const;
    void SetDailyRewrardState(eSpecialRewardType _rewardType, bool _isGetReward);
    // Owned looks that count for the look missions; computed from the look state.
    int GetBoyHaveLookCount() const;
    int GetGirlHaveLookCount() const;

    // --- spin-off stories
    std::string GetSpinOffStoryData(eCharacterType _boyType) const;
    bool IsHaveSpinOffStory(eCharacterType _boyType, int _storyIndex) const;
    // False (nothing stored) when the story was already open.
    bool SaveSpinOffOpenStory(eCharacterType _boyType, int _saveStoryIndex);

    // --- invited boy, names, selections
    eCharacterType GetCurInviteBoyType() const;
    void SaveCurInviteBoyType(eCharacterType _boyType);
    std::string GetUserName(bool _isFullName) const;
    eCharacterType hisRoomCharacter() const { return m_HisRoomCharacter; }
    void hisRoomCharacter(eCharacterType boy) { m_HisRoomCharacter = boy; }
    eCharacterType selectDateBoy() const { return m_SelectDateBoy; }
    void selectDateBoy(eCharacterType boy) { m_SelectDateBoy = boy; }

    // --- purchase hook (EVENT_INAPP_BUY_COMPLETE)
    void InAppSuccess(const std::string& _itemKey);

    // Reloads the heroine's look tables, owned looks and attraction from the store (the look
    // rules fill it in); counted so a restore's single refresh can be checked.
    void RefreshGirlNormalLookItem();
    int refreshCount = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eCharacterType m_HisRoomCharacter = eCharacterType::boy_1;
    eCharacterType m_SelectDateBoy = eCharacterType::Undefine;
};

}  // namespace hl
