// GirlSpecialLookItems: the rows of "JsonDatas/{0}/GirlSpecialLookItemData", one per heroine
// special look in index order. The table is an object with a member per eGirlSpecialLookType
// name; an array of rows in index order reads the same.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hl {

struct GirlSpecialLookItem {
    std::string IconSprite;       // double quotes of both ends removed
    std::string AttractionValue;  // as text
};

// The rows of a parsed table; rows stop at the first special look the object lacks.
std::vector<GirlSpecialLookItem> ParseGirlSpecialLookItems(const nlohmann::json& table);
// The table of the game language.
std::vector<GirlSpecialLookItem> LoadGirlSpecialLookItems();

}  // namespace hl
