// LocalizeText: the one place popups and screen furniture look their captions up.
// A text that is no key of the localization table comes back unchanged, so callers may pass
// either a key or a text already localized.
#pragma once
#include <string>

namespace hl {

std::string LocalizeText(const std::string& key);

}  // namespace hl
