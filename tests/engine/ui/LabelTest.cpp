// Label metrics from the real fonts, the fallback to the Chinese font, and line breaking.
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/RepeatedText.h"

namespace hl::test {
namespace {

class LabelTest : public UiTest {
protected:
    Label* Make(const std::string& text, int size = 32, float maxWidth = 0) {
        auto* l = root->CreateChild("Label")->AddComponent<Label>(text, size);
        l->SetMaxWidth(maxWidth);
        return l;
    }
    std::vector<std::string> Lines(const Label& l) {
        std::vector<std::string> out(l.lineCount());
        for (auto& r : l.runs()) out[r.line] += r.text;
        return out;
    }
};

TEST_F(LabelTest, MeasuresKnownStringWithDejaVu) {
    // DejaVu Sans at 32 px: "Hello" advances 82 px; a line is 38 px.
    auto* l = Make("Hello", 32);
    EXPECT_EQ(l->width(), 82.f);
    EXPECT_EQ(l->height(), 38.f);
    EXPECT_EQ(l->lineCount(), 1);

    // Mark-up takes no room; "\n" adds a line; the widest line sets the width.
    l->SetText("[ff0000]Hello[-]\nHi");
    EXPECT_EQ(l->width(), 82.f);
    EXPECT_EQ(l->height(), 76.f);
    l->SetText("");
    EXPECT_EQ(l->width(), 0.f);
    EXPECT_EQ(l->height(), 0.f);
}

TEST_F(LabelTest, TraditionalChineseFallsBackToTheChineseFont) {
    auto* l = Make("Hi 你好，世界", 32);
    ASSERT_EQ(l->runs().size(), 2u);
    EXPECT_EQ(l->runs()[0].text, "Hi ");
    EXPECT_EQ(l->runs()[0].font, 0);
    EXPECT_EQ(l->runs()[1].text, "你好，世界");
    EXPECT_EQ(l->runs()[1].font, 1);
    // Each of the five wide characters is about one em.
    EXPECT_NEAR(l->runs()[1].w, 5 * 32, 8);
    EXPECT_GE(l->height(), FontLibrary::Shared().MetricsOf(1, 32).lineSkip);
}

TEST_F(LabelTest, WrapsLatinAtSpaces) {
    auto* l = Make("one two three", 32, 150);
    EXPECT_EQ(Lines(*l), (std::vector<std::string>{"one two", "three"}));
    EXPECT_LE(l->width(), 150.f);
    EXPECT_EQ(l->shownFontSize(), 32);
}

// The box rule: a word is never broken while the text can shrink to keep it whole, and the
// text never runs past its box, however long the word.
TEST_F(LabelTest, TextThatDoesNotFitShrinksAndNeverBreaksAWord) {
    struct Case {
        const char* text;
        int size;
        float width, height;
        std::vector<std::string> lines;  // empty: checked only for staying inside the box
        bool shrinks;
    };
    const Case cases[] = {
        // A word a little wider than the box is set smaller in one piece.
        {"Decoration", 24, 110, 0, {"Decoration"}, true},
        {"Room Decoration", 24, 110, 0, {"Room", "Decoration"}, true},
        // Words that fit wrap whole at full size.
        {"See this item", 24, 120, 0, {"See this", "item"}, false},
        // Too many lines for the height: smaller until they fit.
        {"Spin-off Story 2 and his spin-off look", 24, 300, 40, {}, true},
        // Chinese wraps between characters and needs no shrinking.
        {"裝飾櫥櫃裡的物品", 24, 4 * 24 + 4, 0, {"裝飾櫥櫃", "裡的物品"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* l = Make(c.text, c.size, c.width);
        l->SetMaxHeight(c.height);
        if (!c.lines.empty()) {
            EXPECT_EQ(Lines(*l), c.lines);
        }
        EXPECT_LE(l->width(), c.width);
        if (c.height > 0) {
            EXPECT_LE(l->height(), c.height);
        }
        EXPECT_EQ(l->shownFontSize() < c.size, c.shrinks) << l->shownFontSize();
        EXPECT_GE(l->shownFontSize(), 12);
    }
}

TEST_F(LabelTest, AWordTooWideEvenAtHalfSizeBreaksInsideTheBox) {
    auto* l = Make("abcdefghijklmnopqrstuvwxyz", 24, 100);
    EXPECT_EQ(l->shownFontSize(), 12);
    auto lines = Lines(*l);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (auto& s : lines) joined += s;
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_LE(l->width(), 100.f);

    // A new box lays the text out again at full size.
    l->SetMaxWidth(0);
    EXPECT_EQ(l->shownFontSize(), 24);
    EXPECT_EQ(l->lineCount(), 1);
}

TEST_F(LabelTest, WrapsChineseBetweenCharactersButNeverBeforeClosingPunctuation) {
    // Four characters fit a line; the comma after the fourth must not open the next line.
    auto* l = Make("一二三四，五六七八九", 32, 4 * 32 + 10);
    auto lines = Lines(*l);
    ASSERT_GE(lines.size(), 2u);
    for (auto& line : lines) EXPECT_NE(line.rfind("，", 0), 0u) << line;
    EXPECT_EQ(lines[0], "一二三");
    EXPECT_LE(l->width(), 4 * 32 + 10.f);
}

// However long the text, a box with a height holds it: the lines still past the height at the
// smallest size are left out, and the last one shown ends in an ellipsis within the width.
// What is drawn is what was measured, characters the fonts lack included.
TEST_F(LabelTest, LinesPastTheHeightAtTheSmallestSizeAreLeftOutBehindAnEllipsis) {
    const struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"emoji no font has", Repeated("\U0001F984", 500)},
        {"three-em dashes", Repeated("\u2E3B", 100)},
        {"words", Repeated("Harbor Hearts ", 30)},
        {"line breaks", Repeated("a\n", 24)},
        {"colours", "[ff0000]" + Repeated("Red ", 40) + "[-]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* l = Make(c.text, 14, 124);
        l->SetMaxHeight(36);
        EXPECT_EQ(l->shownFontSize(), 10);
        EXPECT_LE(l->width(), 124.f);
        EXPECT_LE(l->height(), 36.f);
        ASSERT_FALSE(l->runs().empty());
        const Label::Run& last = l->runs().back();
        EXPECT_EQ(last.text, "\u2026");
        EXPECT_EQ(last.line, l->lineCount() - 1);
        for (const Label::Run& r : l->runs()) {
            PicturePtr drawn = FontLibrary::Shared().Render(r.font, l->shownFontSize(), r.text);
            ASSERT_TRUE(drawn) << r.text;
            EXPECT_LE(r.x + static_cast<float>(drawn->width()), l->width()) << r.text;
        }
    }
    // A text that fits keeps every line and no ellipsis.
    auto* fits = Make("Harbor Hearts", 14, 124);
    fits->SetMaxHeight(36);
    EXPECT_EQ(Lines(*fits), (std::vector<std::string>{"Harbor Hearts"}));
}

// A balanced label keeps a wrapped paragraph's lines but evens them: the closing words of a
// sentence are not left alone on its last line; a paragraph that fits stays one line.
TEST_F(LabelTest, ABalancedLabelEvensTheLinesOfAWrappedParagraph) {
    const std::string tip = "番外篇故事1會在讀完第8話「學期的最後一天」後開啟。\n取得凱的紀念飾品就能閱讀番外篇故事1。";
    auto* plain = Make(tip, 22, 540);
    const auto before = Lines(*plain);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[1], "啟。");  // the widow a plain wrap leaves
    auto* even = Make(tip, 22, 540);
    even->SetBalanced(true);
    const auto lines = Lines(*even);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0] + lines[1], "番外篇故事1會在讀完第8話「學期的最後一天」後開啟。");
    EXPECT_EQ(lines[2], "取得凱的紀念飾品就能閱讀番外篇故事1。");
    EXPECT_GE(lines[1].size(), lines[0].size() / 2) << lines[0] << " / " << lines[1];
    EXPECT_LE(even->width(), 540.f);
    EXPECT_EQ(even->shownFontSize(), 22);
    // Latin evens at spaces.
    auto* latin = Make("one two three four five six seven", 32, 420);
    latin->SetBalanced(true);
    EXPECT_EQ(Lines(*latin), (std::vector<std::string>{"one two three", "four five six seven"}));
}

}  // namespace
}  // namespace hl::test
