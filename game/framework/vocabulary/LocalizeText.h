// LocalizeText: the one place popups and screen furniture look their captions up.
// A text that is no key of the localization table comes back unchanged, so callers may pass
// either a key or a text already localized.
#pragma once
#include <string>
#include <string_view>

namespace hl {

std::string LocalizeText(const std::string& key);
// A table text with each backslash-n pair (the two characters) made a line break.
std::string WithLineBreaks(std::string_view text);

}  // namespace hl
