// TableText: JSON table texts.
#include "game/playerdata/TableText.h"

namespace hl::TableText {

std::string TrimQuotes(std::string_view text) {
    // Each end is tested on its own, so a lone quote character ends as empty text: the first step
    // takes it and the second finds nothing left.
    if (!text.empty() && text.front() == '"') text.remove_prefix(1);
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return std::string(text);
}

std::string UnquotedText(const nlohmann::json& node) {
    // A number 5 dumps as 5 and passes unchanged.
    return node.is_string() ? TrimQuotes(node.get<std::string>()) : TrimQuotes(node.dump());
}

std::string UnquotedMember(const nlohmann::json& node, const char* member) {
    return node.is_object() && node.contains(member) ? UnquotedText(node[member]) : std::string();
}

}  // namespace hl::TableText
