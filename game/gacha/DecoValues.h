// DecoValues: the decoration value of each interior piece and room item, read from the two value
// tables, and the reading of the owned lists' entries. The bar and both cabinet pages use them.
//
// Rules: a value is the table's text (or number) as an integer; anything else is worth 0. An
// owned entry counts only when it names an item 0 to 19, or a design and a slot 0 to 4 (by
// member name or by number): a restored save may hold any text, and it never reads past the
// tables. Tables are read through the save store's table reader in the game language's folder.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace hl::DecoValues {

constexpr const char* INTERIOR_TABLE_PATH = "JsonDatas/{0}/MyRoomInteriorDecoValueData";
constexpr const char* ITEM_TABLE_PATH = "JsonDatas/{0}/MyRoomItemDecoValueData";

// The table at the path pattern, {0} = the language folder; null when missing.
nlohmann::json LoadTable(const char* pathPattern);

int ValueOf(const nlohmann::json& node);
// The table member named after the design, then the slot; 0 outside the tables.
int Interior(const nlohmann::json& table, int design, int slot);
// Element n of the item table; 0 outside it.
int Item(const nlohmann::json& table, int item);

// An owned item entry ("17"): its number when it names a room item.
std::optional<int> ItemOf(std::string_view entry);
// An owned piece entry ("2_4" or "Nature_Bed"): design and slot when both name one.
std::optional<std::pair<int, int>> PieceOf(std::string_view entry);

}  // namespace hl::DecoValues
