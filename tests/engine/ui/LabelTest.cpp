// Label metrics from the real fonts, the fallback to the Chinese font, and line breaking.
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiFixture.h"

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

TEST_F(LabelTest, WrapsLatinAtSpacesAndBreaksOverlongWords) {
    auto* l = Make("one two three", 32, 150);
    EXPECT_EQ(Lines(*l), (std::vector<std::string>{"one two", "three"}));
    EXPECT_LE(l->width(), 150.f);

    l->SetText("abcdefghijklmnop");
    auto lines = Lines(*l);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (auto& s : lines) joined += s;
    EXPECT_EQ(joined, "abcdefghijklmnop");
    EXPECT_LE(l->width(), 150.f);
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

}  // namespace
}  // namespace hl::test
