// LocalizeText: the one place popups and screen furniture look their captions up.
// A text that is no key of the localization table comes back unchanged, so callers may pass
// either a key or a text already localized.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace hl {

std::string LocalizeText(const std::string& key);
// A text about a count, filled with it as {0}: a count of one takes the key's "_ONE" row where
// the table has one (English says "1 ticket", "2 tickets"; a language without plurals needs none).
// `more` fills {1} onwards.
std::string LocalizeCount(const std::string& key, long long count, std::initializer_list<std::string_view> more = {});
// A price in gold with its currency named, for a price shown without the coin beside it.
std::string GoldPriceText(std::string_view amount);
// A table text with each backslash-n pair (the two characters) made a line break.
std::string WithLineBreaks(std::string_view text);

}  // namespace hl
