// TableText: the texts of the shipped JSON tables as the models and screens read them: a
// string member without its double quotes, any other member as its JSON text.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace hl::TableText {

// A table node as text: a string without its quotes, anything else as its JSON text with the
// double quotes of both ends stripped.
std::string UnquotedText(const nlohmann::json& node);
// An object's member as UnquotedText; empty when the node is no object or lacks the member.
std::string UnquotedMember(const nlohmann::json& node, const char* member);
// The text without a double quote at either end.
std::string TrimQuotes(std::string_view text);

}  // namespace hl::TableText
