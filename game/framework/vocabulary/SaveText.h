// SaveText: how the player models turn values into save texts and back: "{0}" key patterns,
// comma lists, decimal integers, floats ("1", "0.5", never locale-dependent) and booleans.
//
// Rules: readers never throw; a text that is no number reads as 0 (the writers never store one).
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/vocabulary/EnumNames.h"

namespace hl::SaveText {

// Fills "{0}", "{1}", ... of the pattern with the arguments.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);
std::string Format(std::string_view pattern, const std::vector<std::string>& args);
// The comma-separated elements; the empty text is the empty list.
std::vector<std::string> SplitList(std::string_view text);
std::string JoinList(const std::vector<std::string>& items);
// The list text with one more element at its end (the element alone when the list is empty).
inline std::string AppendToList(const std::string& list, const std::string& item) {
    return list.empty() ? item : list + "," + item;
}
// Decimal integer text (surrounding blanks allowed, a sign in front); nothing for anything else.
std::optional<int> TryInt(std::string_view text);
// The same, with anything else read as 0.
int ToInt(std::string_view text);
float ToFloat(std::string_view text);
// The shortest text that reads back as the same float: "1", "0.5", "0.25".
std::string FloatText(float value);
// "True"/"true"/" TRUE " read as true: any case, blanks around the word ignored.
bool ToBool(std::string_view text);
// A boolean as the runtime writes it: "True" / "False".
inline std::string BoolText(bool value) { return value ? "True" : "False"; }

template <class E>
std::string Name(E value) {
    return std::string(EnumName(value));
}

}  // namespace hl::SaveText
