// How a text's bytes decode and what it shows: visible characters, and characters as a player
// counts them when a text is cut to a place.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Utf8.h"
#include "tests/support/RepeatedText.h"

namespace hl {
namespace {

using test::Repeated;

// Invisible here means more than blank: zero-width and direction characters, a filler and an empty
// braille cell draw nothing, and a mark alone does not count either. One visible character
// anywhere is enough, so a zero-width space before "Mina" does not hide the name.
TEST(Utf8, ATextShowsSomethingOnlyWithAVisibleCharacter) {
    struct Case {
        const char* what;
        std::string text;
        bool visible;
    } cases[] = {
        {"empty", "", false},
        {"spaces of every width", " \u00A0\u2003\u3000\u202F", false},
        {"three zero-width spaces", "\u200B\u200B\u200B", false},
        {"a joiner and a word joiner", "\u200D\u2060", false},
        {"direction marks and a byte-order mark", "\u200E\u202E\uFEFF", false},
        {"a Hangul filler and a blank braille cell", "\u3164\u2800", false},
        {"a variation selector and a tag", "\uFE0F\U000E0041", false},
        {"controls", "\t\n\x7f", false},
        {"marks with nothing to sit on", "\u0301\u0302", false},
        {"a letter", "a", true},
        {"a Chinese name", "朴美娜", true},
        {"a name behind a zero-width space", "\u200BMina", true},
        {"a letter under its marks", "e\u0301", true},
        {"an emoji", "\U0001F984", true},
    };
    for (const Case& c : cases) EXPECT_EQ(HasVisibleCharacter(c.text), c.visible) << c.what;
}

// The first two rows are valid sequences at the edges of the ranges. In the rest each byte gives
// its own U+FFFD, not each sequence: E0 80 AF, an overlong slash, gives three and never a slash.
TEST(Utf8, EveryBrokenSequenceDecodesAsReplacementCharacters) {
    struct Case {
        const char* what;
        std::string bytes;
        // One element per code point, so the comparison also checks how many replacements came
        // out.
        std::u32string points;
    } cases[] = {
        {"the least of each length", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", U"\u0080\u0800\U00010000"},
        {"the last of Unicode", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF", U"\uFFFF\U0010FFFF"},
        {"cut short", "\xE6\x9C", U"\uFFFD\uFFFD"},
        {"a NUL in two bytes", "\xC0\x80", U"\uFFFD\uFFFD"},
        {"a slash in three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past Unicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"the largest a four-byte lead can say", "\xF7\xBF\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u32string got;
        // The loop has no step of its own: NextCodePoint moves i past what it read, and has to
        // move it even on a broken byte or the loop would not end.
        for (size_t i = 0; i < c.bytes.size();) got += NextCodePoint(c.bytes, i);
        EXPECT_EQ(got, c.points) << c.what;
    }
}

TEST(Utf8, ATextIsCutByCharactersAndByTheMarksOnEach) {
    const std::string family = "\U0001F469\u200D\U0001F469\u200D\U0001F467";  // one emoji of five code points
    struct Case {
        const char* what;
        std::string text;
        // The limits are the characters kept and the marks kept on each of them. With 2 and 1, e
        // with two marks and x with one lose only the second mark of the e.
        size_t characters, marks;
        std::string kept;
        // True once anything is dropped, even just a mark. A broken byte turned into U+FFFD is not
        // a cut.
        bool cut;
    } cases[] = {
        {"short enough", "Starlit Bakery", 24, 4, "Starlit Bakery", false},
        {"letters", Repeated("Abcdefghij", 1000), 12, 4, "AbcdefghijAb", true},
        {"a letter and thousands of marks", "a" + Repeated("\u0301", 5100), 24, 4, "a" + Repeated("\u0301", 4), true},
        {"marks count per character", "e\u0301\u0302x\u0303", 2, 1, "e\u0301x\u0303", true},
        {"Chinese", "朴美娜朴美娜", 3, 4, "朴美娜", true},
        {"emoji joined into one", family + "!", 1, 4, family, true},
        {"a skin tone joins its emoji", "\U0001F44B\U0001F3FD\U0001F44B", 1, 4, "\U0001F44B\U0001F3FD", true},
        {"two flag letters are one flag", "\U0001F1EF\U0001F1F5\U0001F1F0\U0001F1F7", 1, 4, "\U0001F1EF\U0001F1F5", true},
        {"a line break is a character of its own", "a\nb", 2, 4, "a\n", true},
        {"marks before any character", "\u0301\u0301a", 1, 4, "\u0301\u0301", true},
        {"broken bytes", "a\xff" "b", 3, 4, "a\uFFFDb", false},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a true from one row cannot pass for the next one's.
        bool cut = false;
        EXPECT_EQ(CutGraphemes(c.text, c.characters, c.marks, &cut), c.kept) << c.what;
        EXPECT_EQ(cut, c.cut) << c.what;
    }
}

}  // namespace
}  // namespace hl
