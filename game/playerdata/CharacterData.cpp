// CharacterData: character records on the save store (the look state is in CharacterLooks.cpp).
#include "game/playerdata/CharacterData.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/TableText.h"

namespace hl {

namespace {
using namespace CharacterKeys;


}  // namespace

// Binds the look, accessory, couple-boy and purchase events to the methods that store their
// results. Each line here needs its counterpart in OnDisable, or the handler stays subscribed
// after the component is switched off.
void CharacterData::OnEnable() {
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Subscribe(this, &CharacterData::SaveGirlNormalLookWearData);
    EventManager::EVENT_SELECT_BOY_LOOK.Subscribe(this, &CharacterData::EventSelectBoyLook);
    EventManager::EVENT_WEAR_SPINOFF_ACC.Subscribe(this, &CharacterData::EventSelectSpinOffAcc);
    EventManager::EVENT_BUY_SPINOFF_ACC.Subscribe(this, &CharacterData::EventBuySpinOffAcc);
    EventManager::EVENT_SELECT_COUPLE_BOY.Subscribe(this, &CharacterData::SaveCoupleLookBoy);
    EventManager::EVENT_INAPP_BUY_COMPLETE.Subscribe(this, &CharacterData::InAppSuccess);
}

// Mirrors OnEnable pair by pair; event and method must both match the subscription.
void CharacterData::OnDisable() {
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Unsubscribe(this, &CharacterData::SaveGirlNormalLookWearData);
    EventManager::EVENT_SELECT_BOY_LOOK.Unsubscribe(this, &CharacterData::EventSelectBoyLook);
    EventManager::EVENT_WEAR_SPINOFF_ACC.Unsubscribe(this, &CharacterData::EventSelectSpinOffAcc);
    EventManager::EVENT_BUY_SPINOFF_ACC.Unsubscribe(this, &CharacterData::EventBuySpinOffAcc);
    EventManager::EVENT_SELECT_COUPLE_BOY.Unsubscribe(this, &CharacterData::SaveCoupleLookBoy);
    EventManager::EVENT_INAPP_BUY_COMPLETE.Unsubscribe(this, &CharacterData::InAppSuccess);
}

// Fills the members kept in memory: look tables, owned items and attraction. A later restore
// reloads them through RefreshGirlNormalLookItem.
void CharacterData::Start() {
    LoadGirlLookItemInfoList();
    InitGirlHaveLookList();
    InitAttractionValue();
}

// A table that is no object, or has no object under the character's name, gives a record with all
// fields empty.
CharacterInfoData CharacterData::GetCharacterInfo(eCharacterType _characterType) const {
    CharacterInfoData info;
    const auto table =
        DataManager::Get().GetJsonData(SaveText::Format(m_CharacterInfoFilePath, {Host().LanguageFolder()}));
    const std::string name = SaveText::Name(_characterType);
    if (!table.is_object() || !table.contains(name) || !table[name].is_object()) return info;
    const auto& row = table[name];
    // The member is tested first because the row is const and a missing key may not be read.
    // dump() gives JSON text, so the string ABC comes back as "ABC" with its quotes and the number
    // 100 as 100.
    auto text = [&](const char* member) { return row.contains(member) ? row[member].dump() : std::string(); };
    info.nameKey = text("NameKey");
    info.maxLikeValue = text("MaxLikeValue");
    info.ageKey = text("ageKey");
    info.BGM = text("bgm");
    info.HintAdjust = text("HintAdjust");
    return info;
}

// The name key still carries the quotes from dump(), and they are removed because Localize needs
// the bare key.
std::string CharacterData::GetBoyName(eCharacterType _boyType) const {
    std::string key = GetCharacterInfo(_boyType).nameKey;
    key.erase(std::remove(key.begin(), key.end(), '"'), key.end());
    return Host().Localize(key);
}

// Unlike the name and the music, the age is returned as raw JSON text, so a string value keeps its
// quotes.
std::string CharacterData::GetBoyAge(eCharacterType _boyType) const { return GetCharacterInfo(_boyType).ageKey; }

std::string CharacterData::GetBoyBGM(eCharacterType _boyType) const { return TableText::TrimQuotes(GetCharacterInfo(_boyType).BGM); }

// This value stands at the top level of the table, beside the characters' rows. It is 0 when the
// table or the member is absent.
int CharacterData::GetBuyHintValue() const {
    const auto table = DataManager::Get().GetJsonData(SaveText::Format(m_CharacterInfoFilePath, {Host().LanguageFolder()}));
    if (!table.is_object() || !table.contains("BuyHintSelectionValue")) return 0;
    return SaveText::ToInt(table["BuyHintSelectionValue"].dump());
}

float CharacterData::GetCharacterAttractive(eCharacterType _type) const {
    return static_cast<float>(DataManager::Get().Read(kBoyAttractive.With({EnumName(_type)})));
}

// Adds to the stored value; a negative amount lowers it. The sum is not limited to the character's
// maxLikeValue here.
void CharacterData::SaveCharacterAttractive(eCharacterType _characterType, float _attractiveValue) {
    // Undefine is resolved to the story's boy before the key is built. Without a story model
    // nothing is written, so no record is made under Undefine.
    if (_characterType == eCharacterType::Undefine) {
        StoryData* story = DataManager::Get().storyData.get();
        if (!story) {
            Log::Error("SaveCharacterAttractive: no story model for the story's boy");
            return;
        }
        _characterType = story->curStoryBoy();
    }
    // The record is a whole number, so the fraction of the sum is cut off: 10 + 2.7 stores 12, and
    // 10 - 0.5 stores 9. A gain below 1 leaves a positive total unchanged.
    const int total = static_cast<int>(GetCharacterAttractive(_characterType) + _attractiveValue);
    DataManager::Get().Write(kBoyAttractive.With({EnumName(_characterType)}), total);
    DataManager::Get().SaveCloud();
}

// Replaces the value instead of adding to it. It neither resolves Undefine nor uploads the cloud
// save, so the caller does both where needed.
void CharacterData::SaveCharacterAttractiveForce(eCharacterType _characterType, float _attractiveValue) {
    DataManager::Get().Write(kBoyAttractive.With({EnumName(_characterType)}), static_cast<int>(_attractiveValue));
}

// The two look kinds are counted from the owned looks on each call, and their stored counter is
// not read here. Other kinds read the counter, which starts at 0.
int CharacterData::GetMissionCount(eSpecialRewardType _rewardType) const {
    if (_rewardType == eSpecialRewardType::BoyLook) return GetBoyHaveLookCount();
    if (_rewardType == eSpecialRewardType::GirlLook) return GetGirlHaveLookCount();
    return DataManager::Get().Read(kMissionCount.With({EnumName(_rewardType)}));
}

// The new count is written before the event is raised, so a listener that reads the store finds
// it. With 4 stored and _plusCount 1, it writes 5 for a kind that uses the counter.
void CharacterData::SaveSpecialRewardMissionCount(eSpecialRewardType _rewardType, int _plusCount) {
    const int count = GetMissionCount(_rewardType) + _plusCount;
    DataManager::Get().Write(kMissionCount.With({EnumName(_rewardType)}), count);
    if (EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Count() > 0) EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Raise();
}

void CharacterData::SaveGirlItemCount(int _itemCount) {
    SaveSpecialRewardMissionCount(eSpecialRewardType::GirlLook, _itemCount);
}
void CharacterData::SaveBoysItemCount(int _itemCount) {
    SaveSpecialRewardMissionCount(eSpecialRewardType::BoyLook, _itemCount);
}
// Clears mission progress only; the number of rewards already collected is a separate record. For
// the look kinds GetMissionCount goes on returning the owned looks.
void CharacterData::ResetRewardMissionCount(eSpecialRewardType _rewardType) {
    DataManager::Get().Write(kMissionCount.With({EnumName(_rewardType)}), 0);
}

int CharacterData::GetSpecialRewardCompleteCount(eSpecialRewardType _rewardType) const {
    return DataManager::Get().Read(kSpecialRewardGetCount.With({EnumName(_rewardType)}));
}
// Counts one more collected reward by reading the record and writing it back plus 1. The mission
// progress stays as it is.
void CharacterData::SaveSpecialRewardGetCount(eSpecialRewardType _rewardType) {
    DataManager::Get().Write(kSpecialRewardGetCount.With({EnumName(_rewardType)}), GetSpecialRewardCompleteCount(_rewardType) + 1);
}
// Despite its name, this clears the count of collected rewards, not the mission progress that
// ResetRewardMissionCount clears.
void CharacterData::ResetSpecialRewardMissionCount(eSpecialRewardType _rewardType) {
    DataManager::Get().Write(kSpecialRewardGetCount.With({EnumName(_rewardType)}), 0);
}

// Neither this nor the setter looks at the date, so the flag stays set until a caller passes false
// to SetDailyRewrardState.
bool CharacterData::IsGetDailyReward(eSpecialRewardType _rewardType) const {
    return DataManager::Get().Read(kDailyRewardState.With({EnumName(_rewardType)}));
}
void CharacterData::SetDailyRewrardState(eSpecialRewardType _rewardType, bool _isGetReward) {
    DataManager::Get().Write(kDailyRewardState.With({EnumName(_rewardType)}), _isGetReward);
}

std::string CharacterData::GetSpinOffStoryData(eCharacterType _boyType) const {
    return DataManager::Get().Read(kSpinOffStory.With({EnumName(_boyType)}));
}

// Whole entries are compared, so story 1 is not found in a list that holds only 12.
bool CharacterData::IsHaveSpinOffStory(eCharacterType _boyType, int _storyIndex) const {
    const auto items = SaveText::SplitList(GetSpinOffStoryData(_boyType));
    return std::find(items.begin(), items.end(), std::to_string(_storyIndex)) != items.end();
}

// Checking first keeps each index in the list once. The true result tells the caller that the
// story was newly opened.
bool CharacterData::SaveSpinOffOpenStory(eCharacterType _boyType, int _saveStoryIndex) {
    if (IsHaveSpinOffStory(_boyType, _saveStoryIndex)) return false;
    DataManager::Get().Write(kSpinOffStory.With({EnumName(_boyType)}),
                 SaveText::AppendToList(GetSpinOffStoryData(_boyType), std::to_string(_saveStoryIndex)));
    return true;
}

// Undefine when no boy has been stored.
CharacterData::eCharacterType CharacterData::GetCurInviteBoyType() const {
    return DataManager::Get().Read(kCurInviteBoy);
}
void CharacterData::SaveCurInviteBoyType(eCharacterType _boyType) {
    DataManager::Get().Write(kCurInviteBoy, _boyType);
}

// With given name Ann and family name Lee, the full name is "Ann Lee" in the EN folder and
// "LeeAnn" in other languages.
std::string CharacterData::GetUserName(bool _isFullName) const {
    const std::string family = DataManager::Get().Read(kGirlFamName);
    const std::string given = DataManager::Get().Read(kGirlLastName);
    if (!_isFullName) return given;
    return Host().LanguageFolder() == "EN" ? given + " " + family : family + given;
}

// Runs for each completed purchase and reacts only to the daily-gold pass.
void CharacterData::InAppSuccess(const std::string& _itemKey) {
    // The event is compared by data key, so the store product id is translated first. An empty
    // result stops here, since it would otherwise match an empty _itemKey.
    const std::string passKey = Host().GetDataKeyByInAppKey(EVERY_GOLD_PRODUCT_ID);
    if (passKey.empty() || _itemKey != passKey) return;
    // 16 days counting today: the deadline is 15 days after today.
    Host().SaveLimitedDay(passKey, 16);
    // Raised after the deadline is saved, so listeners can already read it.
    EventManager::EVENT_EVRY_GOLD_EVENT_START.Raise();
}

// ======== figure templates

const GameObject* CharacterData::FigureTemplate(eCharacterType _characterType) const {
    // The boy's enum number is used directly as the array index, so IsBoy must be tested first. An
    // empty entry falls through to the template path below.
    if (IsBoy(_characterType))
        if (GameObject* own = boyObjectUnitList[static_cast<size_t>(EnumValue(_characterType))].get()) return own;
    if (_characterType == eCharacterType::girl)
        if (GameObject* own = girlObject.get()) return own;
    // Undefine has no figure, so it returns before a path is built from its name.
    if (_characterType == eCharacterType::Undefine) return nullptr;
    // Reached by the other characters, and by a boy or the heroine without a scene object. The
    // enum member's name completes the path, so boy_1 loads Prefab/CharacterPrefabs/boy_1.
    return Engine::Current().templates().Load(SaveText::Format(CHARACTER_PREFAB_PATH, {EnumName(_characterType)}));
}

}  // namespace hl
