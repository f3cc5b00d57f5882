// GotyaSpecialClothManager: special looks won and given back.
#include "game/gacha/GotyaSpecialClothManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/GirlSpecialLookItems.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/TableText.h"

namespace hl {

namespace {

using eCharacterType = CommonDefine::eCharacterType;
using eSpecialRewardType = CommonDefine::eSpecialRewardType;
// Boy numbers 0 to 5 are cast straight to eCharacterType, so the first six values of that enum
// must stay the boys.
constexpr int kBoyCount = 6;

// Null when the data manager or its character model is missing; callers test for it.
CharacterData* Characters() {
    DataManager* data = DataManager::Find();
    return data ? data->characterData.get() : nullptr;
}

template <class T>
bool Holds(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Builds the text key from figure and look index: "girl" and 2 give "ITEM_girl_SpecialLook_2",
// which is then localized.
std::string LookName(std::string_view who, int index) {
    return LocalizeText(SaveText::Format("ITEM_{0}_SpecialLook_{1}", {who, std::to_string(index)}));
}

}  // namespace

void GotyaSpecialClothManager::LoadTables() {
    if (m_TablesRead) return;
    // Set before reading, so a failed read is not repeated: whatever is missing stays missing for
    // the life of this pool.
    m_TablesRead = true;
    // All six rows exist even if nothing can be read, which keeps the loops over m_BoyIcons in
    // range.
    m_BoyIcons.assign(kBoyCount, {});
    DataManager* data = DataManager::Find();
    if (!data) return;
    const std::string look = SaveText::Name(CommonDefine::eBoyLookType::SpecialLook);
    for (int b = 0; b < kBoyCount; ++b) {
        const std::string boy = SaveText::Name(static_cast<eCharacterType>(b));
        const auto table =
            data->GetJsonData(SaveText::Format(BoyObjectUnit::LOOK_FILE_PATH, {look, look, boy, GameLanguageFolder()}));
        if (!table.is_array()) continue;
        for (const auto& entry : table) {
            const auto* shop = entry.is_object() && entry.contains("Shop_Info") ? &entry["Shop_Info"] : nullptr;
            // An entry without an icon still adds an empty string, because the position in the row
            // is the look index. If entry 1 of three were skipped, look 2 would become look 1 and
            // match the wrong ownership.
            m_BoyIcons[b].push_back(shop && shop->contains("IconSpriteName")
                                        ? TableText::UnquotedText((*shop)["IconSpriteName"])
                                        : std::string());
        }
    }
    for (const GirlSpecialLookItem& item : LoadGirlSpecialLookItems()) m_GirlIcons.push_back(item.IconSprite);
}

// Besides answering, this rebuilds the list of missing looks that DoSpecialClothGotya picks from.
bool GotyaSpecialClothManager::IsHaveAllBoysSpecialLook() {
    LoadTables();
    m_DontHaveBoySpecialLookList.clear();
    // The owned list once per test: the model's per-look query reads it again for every look.
    const CharacterData* characters = Characters();
    const std::vector<std::string> owned = characters ? characters->GetBoySpecialLookIndexList() : std::vector<std::string>{};
    for (int b = 0; b < kBoyCount; ++b) {
        const std::string boy(EnumName(static_cast<eCharacterType>(b)));
        for (int i = 0; i < static_cast<int>(m_BoyIcons[b].size()); ++i) {
            const BoyLook look{static_cast<eCharacterType>(b), i};
            // Owned looks are stored as text such as "boy_3-2", numbered from 0. The batch list is
            // checked as well, because ownership is written only at the save; without it a
            // six-draw could give the same look twice.
            if (!Holds(owned, boy + "-" + std::to_string(i)) && !Holds(m_CompGotyaBoyLookList, look))
                m_DontHaveBoySpecialLookList.push_back(look);
        }
    }
    return m_DontHaveBoySpecialLookList.empty();
}

// The same test for the heroine, whose owned looks are stored as the bare index, such as "2".
bool GotyaSpecialClothManager::IsHaveAllGirlSpecialLook() {
    LoadTables();
    m_DontHaveGirlLookList.clear();
    const CharacterData* characters = Characters();
    const std::vector<std::string> owned = characters ? characters->GetGirlSpecialLookIndexList() : std::vector<std::string>{};
    for (int i = 0; i < static_cast<int>(m_GirlIcons.size()); ++i)
        if (!Holds(owned, std::to_string(i)) && !Holds(m_CompGotyaGirlLookList, i)) m_DontHaveGirlLookList.push_back(i);
    return m_DontHaveGirlLookList.empty();
}

bool GotyaSpecialClothManager::CheckHaveAllItem() {
    // Both tests run before the results are combined. Joined directly with &&, an unfinished boys'
    // side would skip the second one and leave the heroine's missing list out of date.
    const bool boysDone = IsHaveAllBoysSpecialLook();
    const bool girlDone = IsHaveAllGirlSpecialLook();
    return boysDone && girlDone;
}

const GotyaItemInfo* GotyaSpecialClothManager::DoSpecialClothGotya() {
    Random& random = Engine::Current().random();
    const bool boysDone = IsHaveAllBoysSpecialLook();
    const bool girlDone = IsHaveAllGirlSpecialLook();
    if (boysDone && girlDone) return nullptr;  // a full pool is never chosen
    // The side is drawn before the look, so the number of looks missing on each side does not
    // affect which side comes up.
    const int side = random.Range(0, 2);
    Log::Info(side == 0 ? "SpecialCloth: boys" : "SpecialCloth: girl");
    // A full side gives way to the other: side 0 with all boys' looks won goes to the heroine,
    // side 1 with hers all won goes to the boys. Since both being full has already returned, the
    // list chosen from has at least one entry.
    if ((side == 0 && !boysDone) || girlDone)
        DescribeBoyLook(*random.Choose(m_DontHaveBoySpecialLookList));
    else
        DescribeGirlLook(*random.Choose(m_DontHaveGirlLookList));
    m_GotyaItemInfo.typeName = LocalizeText("ITEM_TYPE_4");
    // Points at the pool's single record, which the next pick overwrites.
    return &m_GotyaItemInfo;
}

void GotyaSpecialClothManager::DescribeBoyLook(const BoyLook& look) {
    m_GotyaItemInfo.iconSpriteName = m_BoyIcons[static_cast<size_t>(EnumValue(look.boy))][static_cast<size_t>(look.index)];
    m_GotyaItemInfo.itemName = LookName(EnumName(look.boy), look.index);
    // Recording the win here is what keeps the look out of later picks in the batch and what the
    // save and the removal work from.
    m_CompGotyaBoyLookList.push_back(look);
}

void GotyaSpecialClothManager::DescribeGirlLook(int index) {
    m_GotyaItemInfo.iconSpriteName = m_GirlIcons[static_cast<size_t>(index)];
    m_GotyaItemInfo.itemName = LookName("girl", index);
    m_CompGotyaGirlLookList.push_back(index);
}

// Turns the batch into ownership. The batch lists are kept, since EventRemoveResultItem needs them
// to know what to take back. Without a character model nothing is written.
void GotyaSpecialClothManager::EventSaveGotyaItem() {
    CharacterData* characters = Characters();
    if (!characters) return;
    for (const BoyLook& look : m_CompGotyaBoyLookList) {
        characters->SaveSpecialRewardMissionCount(eSpecialRewardType::BoyLook, 1);
        // The mission counts every win, but a look already owned is not added a second time.
        if (!characters->IsHaveBoySpecialLook(look.boy, look.index))
            characters->SetAddHaveBoysSpecialLookIndex(look.boy, look.index);
    }
    for (int index : m_CompGotyaGirlLookList) {
        characters->SaveSpecialRewardMissionCount(eSpecialRewardType::GirlLook, 1);
        if (!characters->IsHaveGirlSpecialLook(index)) characters->SetAddHaveGirlSpecialLookIndex(index);
    }
}

// Forgets the batch without touching ownership; from then on EventRemoveResultItem has nothing of
// it to take back.
void GotyaSpecialClothManager::EventResetSaveGotyaItem() {
    m_CompGotyaBoyLookList.clear();
    m_CompGotyaGirlLookList.clear();
}

// Reverses EventSaveGotyaItem look by look: each mission count goes down by the 1 it went up, and
// the look leaves the owned list.
void GotyaSpecialClothManager::EventRemoveResultItem() {
    GotyaItemController::EventRemoveResultItem();
    CharacterData* characters = Characters();
    if (characters) {
        for (const BoyLook& look : m_CompGotyaBoyLookList) {
            characters->SaveSpecialRewardMissionCount(eSpecialRewardType::BoyLook, -1);
            characters->SetRemoveBoySpecialLookIndex(look.boy, std::to_string(look.index));
        }
    }
    // Cleared even without a character model, and only after the loop has used it. A look left
    // here would still count as won and could not come up in the redraw.
    m_CompGotyaBoyLookList.clear();
    if (characters) {
        for (int index : m_CompGotyaGirlLookList) {
            characters->SaveSpecialRewardMissionCount(eSpecialRewardType::GirlLook, -1);
            characters->SetRemoveGirlSpecialLookIndex(index);
        }
    }
    m_CompGotyaGirlLookList.clear();
}

}  // namespace hl
