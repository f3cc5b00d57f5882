// CharacterData: the character model on the save store: the per-character info table, the
// boys' affection, the special-mission counters, the spin-off stories, the invited boy, the
// heroine's name, in-memory selections, the purchase hook of the daily-gold pass, and the
// look state: owned and worn looks of the heroine and the boys, her attraction, and the
// wearing rules that the look events run.
//
// Rules: every record is read from the store at the time of the call (no copies in memory
// but spinoffMent, hisRoomCharacter, selectDateBoy, the three look tables, the owned heroine
// items and the attraction text); the info table is read and parsed afresh on each call. It
// subscribes when switched on, before any screen does, so its look handlers have saved the
// new state before a figure redraws; it unsubscribes when switched off. Stored look values
// are checked on reading (a cloud restore may bring any text): a value outside its
// enumeration or table reads as its key's default. Main thread only. The look state is
// implemented in CharacterLooks.cpp; its table rows are LookRows.
#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/SaveKey.h"
#include "game/playerdata/LookRows.h"

namespace hl {

class BoyObjectUnit;
class GirlObjectUnit;
class NPCObjectUnit;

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

    // --- figure templates: the scene's own objects when set, else the templates by path
    static constexpr const char* CHARACTER_PREFAB_PATH = "Prefab/CharacterPrefabs/{0}";
    std::array<Ref<GameObject>, 6> boyObjectUnitList;
    Ref<GameObject> girlObject;
    // The boy's figure template; callers copy it (Unit is the looks' BoyObjectUnit).
    template <class Unit = BoyObjectUnit>
    const Unit* GetBoyObjectUnit(eCharacterType _characterType) const {
        const GameObject* o = FigureTemplate(_characterType);
        return o ? o->GetComponent<Unit>() : nullptr;
    }
    template <class Unit = GirlObjectUnit>
    const Unit* GetGirlUnit() const {
        const GameObject* o = FigureTemplate(eCharacterType::girl);
        return o ? o->GetComponent<Unit>() : nullptr;
    }
    template <class Unit = NPCObjectUnit>
    const Unit* GetNPCUnit(eCharacterType _npcType) const {
        const GameObject* o = FigureTemplate(_npcType);
        return o ? o->GetComponent<Unit>() : nullptr;
    }
    // The template object of a character: the scene's entry for a boy or the heroine when
    // set, else the template at "Prefab/CharacterPrefabs/{0}"; nullptr when there is none.
    const GameObject* FigureTemplate(eCharacterType _characterType) const;

    // ======== look state
    using eGirlNormalLookType = CommonDefine::eGirlNormalLookType;
    using eNormalLookParts = CommonDefine::eNormalLookParts;
    using eGirlLookType = CommonDefine::eGirlLookType;
    using eGirlCoupleLookType = CommonDefine::eGirlCoupleLookType;
    using eGirlSpecialLookType = CommonDefine::eGirlSpecialLookType;
    using eBoyLookType = CommonDefine::eBoyLookType;

    static constexpr int BOY_COUPLE_LOOK_COUNT = 2;
    static constexpr int BOY_SPECIAL_LOOK_COUNT = 2;
    static constexpr int GIRL_SPECIAL_GROUP_UNIT_COUNT = 2;
    static constexpr const char* LOOK_TABLE_PATH = "Datas/{1}/ItemData/{0}";
    static constexpr const char* MY_LOOK_ITEM_PATH = "JsonDatas/{0}/MyLookItemData";
    static constexpr const char* ATTRACTION_CAP_PATH = "JsonDatas/{0}/CharacterInfoData";

    std::vector<GirlNormalLookInfo> m_GirlNormalLookList;
    std::vector<GirlSetLookInfo> m_GirlSpecialLookList;
    std::vector<GirlSetLookInfo> m_GirlCoupleLookList;
    std::vector<std::string> m_GirlHaveLookList;
    std::string m_AttractionValue = "0";

    // heroine normal items
    std::vector<std::string> GetGirlNormalLookWearDataArr() const;
    void SetGirlNormalLookWearDataReset(const std::string& _setString);
    void InitGirlNormalLook();
    static std::string MakeAppendCommaData(const std::vector<std::string>& data);
    bool IsHaveGirlLookItem(eGirlNormalLookType _lookType, eNormalLookParts _lookPart) const;
    bool IsHaveGirlNormalItem(eGirlNormalLookType _lookType, eNormalLookParts _lookPart) const {
        return IsHaveGirlLookItem(_lookType, _lookPart);
    }
    bool IsHaveAllPartItems(eGirlNormalLookType _lookType) const;
    bool IsWearAllSameType(eGirlNormalLookType _lookType) const;
    bool IsGirlWearLook(eGirlNormalLookType _lookType, eNormalLookParts _lookPart) const;
    static std::string GetFirstGirlLookHaveData();
    void InitGirlHaveLookList();
    void SaveGirlNormalLookWearData(eGirlNormalLookType _lookType, eNormalLookParts _partsType, bool _IsUseEventCall);
    void SaveGirlPrevLookData();
    void SetGirlPrevLook();
    void LoadGirlLookItemInfoList();
    // Reloads the look tables, the owned items and the attraction (after each restore
    // entry); counted so a restore's single refresh can be checked.
    void RefreshGirlNormalLookItem();
    int refreshCount = 0;
    // An empty row when the table has none of that number.
    GirlNormalLookInfo GetGirlNormalLookData(int _index) const;
    GirlSetLookInfo GetGirlSpecialLookData(eGirlSpecialLookType _lookType) const;
    GirlSetLookInfo GetGirlCoupleLookData(eGirlCoupleLookType _setItemType) const;
    int GetGirlSpecialLookCount() const { return static_cast<int>(m_GirlSpecialLookList.size()); }
    int GetSpecialLookGroupCount() const { return GetGirlSpecialLookCount() / GIRL_SPECIAL_GROUP_UNIT_COUNT; }

    // heroine look kind, couple look, special looks
    eGirlLookType GetSavedGirlLookType() const;
    void SaveGirlLookType(eGirlLookType _girlLookType);
    eGirlCoupleLookType GetSavedGirlCoupleLookType() const;
    void SaveGirlCoupleLook(eGirlCoupleLookType _lookType);
    eCharacterType GetCoupleLookBoy() const;
    void SaveCoupleLookBoy(eCharacterType _boyType);
    eGirlSpecialLookType GetSavedSpecialLookType() const;
    void SaveGirlSpecialLook(eGirlSpecialLookType _lookType);
    bool IsHaveGirlSpecialLook(int _specialLookIndex) const;
    int GetHaveGirlSpecialLookCount() const;
    std::vector<std::string> GetGirlSpecialLookIndexList() const;
    void SetAddHaveGirlSpecialLookIndex(int _index);
    void SetRemoveGirlSpecialLookIndex(int _index);
    void SaveWearSpecialLook(const std::string& _lookKey);
    bool IsWearSpecialLook(const std::string& _lookKey) const;
    std::vector<std::string> GetWearSpecialLookList() const;

    // boys
    eBoyLookType GetSavedBoyLookType(eCharacterType _characterType) const;
    int GetSavedBoyLookIndex(eCharacterType _characterType) const;
    void SaveBoyLook(eCharacterType _characterType, eBoyLookType _boyLookType, int _dataIndex);
    void EventSelectBoyLook(eCharacterType _characterType, eBoyLookType _boyLookType, int _dataIndex);
    void SetBoyPrevLook(eCharacterType _boyType, bool _isUseEvent);
    bool IsHaveBoyItem(eCharacterType _characterType, eBoyLookType _lookType, int _dataIndex) const;
    void SetBoyHaveItem(eCharacterType _characterType, eBoyLookType _lookType, int _dataIndex);
    bool IsHaveBoySpecialLook(eCharacterType _boyType, int _specialLookIndex) const;
    int GetHaveBoySpecialLookCount() const;
    std::vector<std::string> GetBoySpecialLookIndexList() const;
    void SetAddHaveBoysSpecialLookIndex(eCharacterType _boyType, int _lookIndex);
    void SetRemoveBoySpecialLookIndex(eCharacterType _boyType, const std::string& _index);
    bool IsHaveSpinOffAcc(eCharacterType _boyType) const;
    void SaveSpinOffHaveAccStateData(eCharacterType _characterType, bool _isHave);
    void SaveSpinOffWearStateData(eCharacterType _characterType, bool _isWear);
    void EventBuySpinOffAcc(eCharacterType _characterType);
    void EventSelectSpinOffAcc(eCharacterType _characterType, bool _isWear);
    bool IsWearSpinOffAcc(eCharacterType _characterType) const;

    // attraction
    void InitAttractionValue();
    float GetGirlAttractionValue();
    float GetCurGirlAttractionRate();
    int GetCurGrilAttractionPercent();
    static int ClampPercentRange(const std::string& _value);
    // Announces the gain and the new total; the item was owned before the call.
    void SetGirlAttractionValue(float _attractionUnitValue, bool _isActionEvent);

    static bool IsBoy(eCharacterType type) {
        return EnumValue(type) >= EnumValue(eCharacterType::boy_1) && EnumValue(type) <= EnumValue(eCharacterType::boy_6);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    float MaxAttractiveValue() const;
    void AddOwnedItem(const std::string& item);
    void StoreWornList(const std::vector<std::string>& slots);

    eCharacterType m_HisRoomCharacter = eCharacterType::boy_1;
    eCharacterType m_SelectDateBoy = eCharacterType::Undefine;
};

// The save keys of the character model, each spelled here only.
namespace CharacterKeys {
using eCharacterType = CommonDefine::eCharacterType;
inline const SaveKeyPattern<int> kBoyAttractive{std::string(CharacterData::BOY_ATTRACTIVE_VALUE) + "{0}", 0};
inline const SaveKeyPattern<int> kMissionCount{CharacterData::SPECIAL_REWARD_MISSION_COUNT, 0};
inline const SaveKeyPattern<int> kSpecialRewardGetCount{CharacterData::SPECIAL_REWARD_GET_REWARD_COUNT, 0};
inline const SaveKeyPattern<bool> kDailyRewardState{CharacterData::DAILY_SPECIAL_REWARD_STATE, false};
inline const SaveKeyPattern<std::string> kSpinOffStory{CharacterData::SPIN_OFF_STORY, ""};
inline const SaveKey<eCharacterType> kCurInviteBoy{CharacterData::CURINVITEBOY, eCharacterType::Undefine};
inline const SaveKey<std::string> kGirlFamName{CharacterData::GIRL_FAM_NAME, ""};
inline const SaveKey<std::string> kGirlLastName{CharacterData::GIRL_LAST_NAME, ""};
// {0}: the boy's member name; written by the hub's invitation and the gacha's.
inline const SaveKeyPattern<bool> kIsInvite{std::string("{0}") + CharacterData::ISINVITE, false, BoolSpelling::Lower};

inline const SaveKey<std::string> kGirlLookHaveData{"GirlLookHaveData", "Basic_Acc,Basic_Hair,Basic_Top,Basic_Bottom"};
inline const SaveKey<std::string> kGirlWearLookIndexList{"GirlWearLookIndexList", "0,0,0,0,0"};
inline const SaveKey<std::string> kGirlPrevWearLookIndexList{"GirlPrevWearLookIndexList", ""};
inline const SaveKey<CommonDefine::eGirlLookType> kGirlLookType{"GirlLookType", CommonDefine::eGirlLookType::NormalLook};
inline const SaveKey<int> kGirlCoupleLookIndex{"GirlCoupleLookIndex", 0};
inline const SaveKey<eCharacterType> kCoupleLookBoyType{"CoupleLookBoyType", eCharacterType::Undefine};
// A member name, or its number as older saves wrote it.
inline const SaveKey<std::string> kGirlSpecialLookIndex{"GirlSpecialLookIndex", "0"};
inline const SaveKey<std::string> kGirlHaveSpecialLookIndexList{"GirlHaveSpecialLookIndexList", ""};
inline const SaveKey<std::string> kBoyHaveSpecialLookIndexList{"BoyHaveSpecialLookIndexList", ""};
inline const SaveKey<std::string> kWearSpecial{"wearSpecial", ""};
inline const SaveKeyPattern<CommonDefine::eBoyLookType> kLookType{"LookType_{0}", CommonDefine::eBoyLookType::DefaultLook};
inline const SaveKeyPattern<int> kLookDataIndex{"LookDataIndex_{0}", 0};
inline const SaveKeyPattern<CommonDefine::eBoyLookType> kPrevLookType{"PrevLookType_{0}",
                                                                      CommonDefine::eBoyLookType::DefaultLook};
inline const SaveKeyPattern<int> kPrevLookDataIndex{"PrevLookDataIndex_{0}", 0};
inline const SaveKeyPattern<bool> kHaveBoyLook{"HaveBoyLook_{0}_{1}_{2}", false, BoolSpelling::Lower};
inline const SaveKeyPattern<bool> kHaveSpinOffAcc{"HaveSpinOffAcc_{0}", false};
inline const SaveKeyPattern<bool> kWearSpinOffAcc{"WearSpinOffAcc_{0}", false};
}  // namespace CharacterKeys

}  // namespace hl
