// UrlText: a value made safe to stand in a URL's query.
#pragma once
#include <string>
#include <string_view>

namespace hl {

// Form encoding of the value's UTF-8 bytes: letters, digits and "-_.*" stay, a blank becomes
// "+", every other byte "%XX" (upper-case hex), so "&", "=", "#" and "%" can never start a
// parameter of their own or end the query.
std::string FormEncode(std::string_view text);

}  // namespace hl
