// DecoValues: table lookups within bounds.
#include "game/gacha/DecoValues.h"

#include <nlohmann/json.hpp>

#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/MyRoomDecoPieces.h"
#include "game/playerdata/DataManager.h"

namespace hl::DecoValues {

namespace {
using eDesignType = MyRoomDecoTypes::eDesignType;
using eInteriorType = MyRoomDecoTypes::eInteriorType;

// A member name or a number, within 0..count-1.
template <class E>
std::optional<int> Member(std::string_view text, int count) {
    // A number is tried first and a member name only when the text is no number. With a count of
    // 5, "7" is therefore not looked up as a name but fails the range check below.
    std::optional<int> n = SaveText::TryInt(text);
    if (!n) {
        const std::optional<E> e = ParseEnum<E>(text);
        if (e) n = EnumValue(*e);
    }
    // Names pass the same check, so an enum member at or past count is refused too.
    if (n && *n >= 0 && *n < count) return n;
    return std::nullopt;
}
}  // namespace

nlohmann::json LoadTable(const char* pathPattern) {
    DataManager* data = DataManager::Find();
    // A null table is neither object nor array, so Interior and Item read it as worth 0.
    if (!data) return nullptr;
    return data->GetJsonData(SaveText::Format(pathPattern, {Global_Base::GetLanguageFileString_B()}));
}

int ValueOf(const nlohmann::json& node) {
    if (node.is_number_integer()) return node.get<int>();
    // Reached only by fractional numbers, which lose their fraction: 2.7 gives 2.
    if (node.is_number()) return static_cast<int>(node.get<double>());
    if (node.is_string()) return SaveText::ToInt(node.get<std::string>());
    return 0;
}

int Interior(const nlohmann::json& table, int design, int slot) {
    // The range is checked before the casts below, so only numbers within both counts are turned
    // into member names.
    if (design < 0 || design >= MyRoomDecoPieces::DESIGN_COUNT || slot < 0 || slot >= MyRoomDecoPieces::INTERIOR_COUNT)
        return 0;
    if (!table.is_object()) return 0;
    const auto d = table.find(SaveText::Name(static_cast<eDesignType>(design)));
    if (d == table.end() || !d->is_object()) return 0;
    const auto s = d->find(SaveText::Name(static_cast<eInteriorType>(slot)));
    return s == d->end() ? 0 : ValueOf(*s);
}

int Item(const nlohmann::json& table, int item) {
    if (item < 0 || item >= MyRoomDecoPieces::ITEM_COUNT || !table.is_array()) return 0;
    const auto at = static_cast<size_t>(item);
    // The table may hold fewer elements than ITEM_COUNT, and indexing a const json array past its
    // end is undefined, hence the second check.
    return at < table.size() ? ValueOf(table[at]) : 0;
}

std::optional<int> ItemOf(std::string_view entry) {
    const std::optional<int> n = SaveText::TryInt(entry);
    if (n && *n >= 0 && *n < MyRoomDecoPieces::ITEM_COUNT) return n;
    return std::nullopt;
}

std::optional<std::pair<int, int>> PieceOf(std::string_view entry) {
    // The cut is at the first underscore: "2_4" gives design "2" and slot "4".
    const size_t cut = entry.find('_');
    if (cut == std::string_view::npos) return std::nullopt;
    const std::optional<int> design = Member<eDesignType>(entry.substr(0, cut), MyRoomDecoPieces::DESIGN_COUNT);
    const std::optional<int> slot = Member<eInteriorType>(entry.substr(cut + 1), MyRoomDecoPieces::INTERIOR_COUNT);
    if (!design || !slot) return std::nullopt;
    return std::pair{*design, *slot};
}

}  // namespace hl::DecoValues
