// Colour mark-up: parsing as a table of cases, and escaping player text.
#include <gtest/gtest.h>

#include "engine/text/TextMarkup.h"

namespace hl {
namespace {

// Runs a table of strings through ParseMarkup and compares the spans it returns, then sends typed
// text through EscapeMarkup and back to see that it survives whole and stays inside the colour put
// around it. Text outside a colour carries nullopt.
const Color kGrey = Color::FromRgb24(0x3e3e3e);
const Color kRed = Color::FromRgb24(0xff0000);

struct ParseCase {
    const char* text;
    std::vector<MarkupSpan> spans;
};

TEST(MarkupTest, ParsesColourSpans) {
    // Colours nest: in the third case the "[-]" after "c" goes back to red and the one after "d"
    // to no colour. A bracket group that is not six hex digits stays in the text.
    const ParseCase cases[] = {
        {"plain", {{"plain", std::nullopt}}},
        {"[3e3e3e]grey[-]", {{"grey", kGrey}}},
        {"a[ff0000]b[3e3e3e]c[-]d[-]e", {{"a", std::nullopt}, {"b", kRed}, {"c", kGrey}, {"d", kRed}, {"e", std::nullopt}}},
        {"[FF0000]upper[-]", {{"upper", kRed}}},
        {"[-]no colour open", {{"no colour open", std::nullopt}}},
        {"[3e3e3e]never closed", {{"never closed", kGrey}}},
        {"[zz0000]not hex[-]", {{"[zz0000]not hex", std::nullopt}}},
        {"[ff00]short", {{"[ff00]short", std::nullopt}}},
        {"[b]bold is text", {{"[b]bold is text", std::nullopt}}},
        {"[[]ff0000]escaped", {{"[ff0000]escaped", std::nullopt}}},
        {"[3e3e3e][-]", {}},
        {"trailing [", {{"trailing [", std::nullopt}}},
        {"[3e3e3e]line\nbreak[-]", {{"line\nbreak", kGrey}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseMarkup(c.text), c.spans) << c.text;
}

TEST(MarkupTest, EscapedPlayerTextShowsAsTyped) {
    const char* typed[] = {"[ff0000]Evil[-]", "[-]", "a[b]c", "[[]", "]", "名字[3e3e3e]", ""};
    for (const char* t : typed) {
        std::string shown = StripMarkup(EscapeMarkup(t));
        EXPECT_EQ(shown, t);
        // Left unescaped, a typed "[ff0000]" would open a red span inside the grey one.
        auto spans = ParseMarkup("[3e3e3e]" + EscapeMarkup(t) + "[-]");
        for (auto& s : spans) EXPECT_EQ(s.color, kGrey) << t;  // the typed text cannot end the colour
    }
    EXPECT_EQ(EscapeMarkup("no brackets"), "no brackets");
}

}  // namespace
}  // namespace hl
