// UrlText: form encoding of query values.
#include "engine/net/UrlText.h"

namespace hl {

// Emits each byte as itself, as "+" for a blank, or as "%" with its high then low four bits looked
// up in kHex. The unsigned cast keeps bytes above 127 positive: 0xC3 indexes 12 and 3, giving
// "%C3".
std::string FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '*';
        if (plain) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace hl
