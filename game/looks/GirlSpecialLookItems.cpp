// GirlSpecialLookItems: the heroine special-look table in either of its two forms.
#include "game/looks/GirlSpecialLookItems.h"

#include <nlohmann/json.hpp>

#include "game/framework/vocabulary/CommonDefine.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/TableText.h"

namespace hl {

namespace {
// Turns the special-look table into rows whose position is the look's index.
// LoadGirlSpecialLookItems fetches the table from the folder of the current language, and
// ParseGirlSpecialLookItems reads either form through Row; a table that is neither array nor
// object gives no rows.
GirlSpecialLookItem Row(const nlohmann::json& row) {
    return {TableText::UnquotedMember(row, "IconSprite"), TableText::UnquotedMember(row, "AttractionValue")};
}
}  // namespace

std::vector<GirlSpecialLookItem> ParseGirlSpecialLookItems(const nlohmann::json& table) {
    std::vector<GirlSpecialLookItem> rows;
    if (table.is_array()) {
        for (const auto& row : table) rows.push_back(Row(row));
        return rows;
    }
    if (!table.is_object()) return rows;
    using eGirlSpecialLookType = CommonDefine::eGirlSpecialLookType;
    for (int i = 0; i < EnumValue(eGirlSpecialLookType::MAXCOUNT); ++i) {
        const std::string name(EnumName(static_cast<eGirlSpecialLookType>(i)));
        // Stopping at a gap keeps row i matched to look i; skipping it would shift all later rows.
        // With the third name absent, two rows come back even if the fourth is there.
        if (!table.contains(name)) break;
        rows.push_back(Row(table[name]));
    }
    return rows;
}

std::vector<GirlSpecialLookItem> LoadGirlSpecialLookItems() {
    return ParseGirlSpecialLookItems(DataManager::Get().GetJsonData(
        SaveText::Format("JsonDatas/{0}/GirlSpecialLookItemData", {Host().LanguageFolder()})));
}

}  // namespace hl
