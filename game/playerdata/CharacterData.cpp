// CharacterData: character records on the save store.
#include "game/playerdata/CharacterData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/StoryData.h"

namespace hl {

namespace {
DataManager& Data() { return DataManager::Get(); }

std::string AttractiveKey(CommonDefine::eCharacterType boy) {
    return CharacterData::BOY_ATTRACTIVE_VALUE + SaveText::Name(boy);
}
std::string RewardKey(const char* pattern, CommonDefine::eSpecialRewardType type) {
    return SaveText::Format(pattern, {EnumName(type)});
}
std::string TrimQuotes(std::string_view text) {
    if (!text.empty() && text.front() == '"') text.remove_prefix(1);
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return std::string(text);
}
}  // namespace

void CharacterData::OnEnable() {
    EventManager::EVENT_INAPP_BUY_COMPLETE.Subscribe(this, &CharacterData::InAppSuccess);
}

void CharacterData::OnDisable() {
    EventManager::EVENT_INAPP_BUY_COMPLETE.Unsubscribe(this, &CharacterData::InAppSuccess);
}

CharacterInfoData CharacterData::GetCharacterInfo(eCharacterType _characterType) const {
    CharacterInfoData info;
    const auto table =
        Data().GetJsonData(SaveText::Format(m_CharacterInfoFilePath, {Host().LanguageFolder()}));
    const std::string name = SaveText::Name(_characterType);
    if (!table.is_object() || !table.contains(name) || !table[name].is_object()) return info;
    const auto& row = table[name];
    auto text = [&](const char* member) { return row.contains(member) ? row[member].dump() : std::string(); };
    info.nameKey = text("NameKey");
    info.maxLikeValue = text("MaxLikeValue");
    info.ageKey = text("ageKey");
    info.BGM = text("bgm");
    info.HintAdjust = text("HintAdjust");
    return info;
}

std::string CharacterData::GetBoyName(eCharacterType _boyType) const {
    std::string key = GetCharacterInfo(_boyType).nameKey;
    key.erase(std::remove(key.begin(), key.end(), '"'), key.end());
    return Host().Localize(key);
}

std::string CharacterData::GetBoyAge(eCharacterType _boyType) const { return GetCharacterInfo(_boyType).ageKey; }

std::string CharacterData::GetBoyBGM(eCharacterType _boyType) const { return TrimQuotes(GetCharacterInfo(_boyType).BGM); }

int CharacterData::GetBuyHintValue() const {
    const auto table = Data().GetJsonData(SaveText::Format(m_CharacterInfoFilePath, {Host().LanguageFolder()}));
    if (!table.is_object() || !table.contains("BuyHintSelectionValue")) return 0;
    return SaveText::ToInt(table["BuyHintSelectionValue"].dump());
}

float CharacterData::GetCharacterAttractive(eCharacterType _type) const {
    return static_cast<float>(SaveText::ToInt(Data().GetData(AttractiveKey(_type), "0")));
}

void CharacterData::SaveCharacterAttractive(eCharacterType _characterType, float _attractiveValue) {
    if (_characterType == eCharacterType::Undefine) {
        StoryData* story = Data().storyData.get();
        if (!story) {
            Log::Error("SaveCharacterAttractive: no story model for the story's boy");
            return;
        }
        _characterType = story->curStoryBoy();
    }
    const int total = static_cast<int>(GetCharacterAttractive(_characterType) + _attractiveValue);
    Data().SaveCurData(AttractiveKey(_characterType), std::to_string(total));
    Data().SaveCloud();
}

void CharacterData::SaveCharacterAttractiveForce(eCharacterType _characterType, float _attractiveValue) {
    Data().SaveCurData(AttractiveKey(_characterType), std::to_string(static_cast<int>(_attractiveValue)));
}

int CharacterData::GetMissionCount(eSpecialRewardType _rewardType) const {
    if (_rewardType == eSpecialRewardType::BoyLook) return GetBoyHaveLookCount();
    if (_rewardType == eSpecialRewardType::GirlLook) return GetGirlHaveLookCount();
    return SaveText::ToInt(Data().GetData(RewardKey(SPECIAL_REWARD_MISSION_COUNT, _rewardType), "0"));
}

void CharacterData::SaveSpecialRewardMissionCount(eSpecialRewardType _rewardType, int _plusCount) {
    const int count = GetMissionCount(_rewardType) + _plusCount;
    Data().SaveCurData(RewardKey(SPECIAL_REWARD_MISSION_COUNT, _rewardType), std::to_string(count));
    if (EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Count() > 0) EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Raise();
}

void CharacterData::SaveGirlItemCount(int _itemCount) {
    SaveSpecialRewardMissionCount(eSpecialRewardType::GirlLook, _itemCount);
}
void CharacterData::SaveBoysItemCount(int _itemCount) {
    SaveSpecialRewardMissionCount(eSpecialRewardType::BoyLook, _itemCount);
}
void CharacterData::ResetRewardMissionCount(eSpecialRewardType _rewardType) {
    Data().SaveCurData(RewardKey(SPECIAL_REWARD_MISSION_COUNT, _rewardType), "0");
}

int CharacterData::GetSpecialRewardCompleteCount(eSpecialRewardType _rewardType) const {
    return SaveText::ToInt(Data().GetData(RewardKey(SPECIAL_REWARD_GET_REWARD_COUNT, _rewardType), "0"));
}
void CharacterData::SaveSpecialRewardGetCount(eSpecialRewardType _rewardType) {
    Data().SaveCurData(RewardKey(SPECIAL_REWARD_GET_REWARD_COUNT, _rewardType),
                       std::to_string(GetSpecialRewardCompleteCount(_rewardType) + 1));
}
void CharacterData::ResetSpecialRewardMissionCount(eSpecialRewardType _rewardType) {
    Data().SaveCurData(RewardKey(SPECIAL_REWARD_GET_REWARD_COUNT, _rewardType), "0");
}

bool CharacterData::IsGetDailyReward(eSpecialRewardType _rewardType) const {
    return DataManager::ParseBool(Data().GetData(RewardKey(DAILY_SPECIAL_REWARD_STATE, _rewardType), "false"));
}
void CharacterData::SetDailyRewrardState(eSpecialRewardType _rewardType, bool _isGetReward) {
    Data().SaveCurData(RewardKey(DAILY_SPECIAL_REWARD_STATE, _rewardType), SaveText::BoolText(_isGetReward));
}

// Counted from look ownership, which arrives with the look rules; nothing is owned before.
int CharacterData::GetBoyHaveLookCount() const { return 0; }
int CharacterData::GetGirlHaveLookCount() const { return 0; }

std::string CharacterData::GetSpinOffStoryData(eCharacterType _boyType) const {
    return Data().GetData(SaveText::Format(SPIN_OFF_STORY, {EnumName(_boyType)}), "");
}

bool CharacterData::IsHaveSpinOffStory(eCharacterType _boyType, int _storyIndex) const {
    const auto items = SaveText::SplitList(GetSpinOffStoryData(_boyType));
    return std::find(items.begin(), items.end(), std::to_string(_storyIndex)) != items.end();
}

bool CharacterData::SaveSpinOffOpenStory(eCharacterType _boyType, int _saveStoryIndex) {
    if (IsHaveSpinOffStory(_boyType, _saveStoryIndex)) return false;
    Data().SaveCurData(SaveText::Format(SPIN_OFF_STORY, {EnumName(_boyType)}),
                       SaveText::AppendToList(GetSpinOffStoryData(_boyType), std::to_string(_saveStoryIndex)));
    return true;
}

CharacterData::eCharacterType CharacterData::GetCurInviteBoyType() const {
    return ParseEnumOr(Data().GetData(CURINVITEBOY, "Undefine"), eCharacterType::Undefine);
}
void CharacterData::SaveCurInviteBoyType(eCharacterType _boyType) {
    Data().SaveCurData(CURINVITEBOY, SaveText::Name(_boyType));
}

std::string CharacterData::GetUserName(bool _isFullName) const {
    const std::string family = Data().GetData(GIRL_FAM_NAME, "");
    const std::string given = Data().GetData(GIRL_LAST_NAME, "");
    if (!_isFullName) return given;
    return Host().LanguageFolder() == "EN" ? given + " " + family : family + given;
}

void CharacterData::InAppSuccess(const std::string& _itemKey) {
    const std::string passKey = Host().GetDataKeyByInAppKey(EVERY_GOLD_PRODUCT_ID);
    if (passKey.empty() || _itemKey != passKey) return;
    // 16 days counting today: the deadline is 15 days after today.
    Host().SaveLimitedDay(passKey, 16);
    EventManager::EVENT_EVRY_GOLD_EVENT_START.Raise();
}

void CharacterData::RefreshGirlNormalLookItem() { ++refreshCount; }

}  // namespace hl
