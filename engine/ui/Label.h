// Label: text in the shared fonts, with colour mark-up ("[rrggbb]...[-]", see TextMarkup.h)
// and line breaks ("\n"); with a maximum width it wraps at spaces, and between Chinese
// characters anywhere except before closing or after opening punctuation. Its width and
// height are those of the printed text, measured with the real font metrics.
// Text that does not fit its box shrinks before it breaks inside a word: a word wider than
// the maximum width, or lines taller than the maximum height, shrink the text (down to half
// its size, 10 px at the least); only a word too wide even then is broken between its
// characters, and lines still past the maximum height are left out, the last one shown
// ending in an ellipsis. A line keeps at least one character and the text at least one line,
// so a box narrower than a character or lower than a line at that size is run past. A
// balanced label breaks each paragraph's lines as evenly as their number allows.
// A colour of the mark-up replaces the label's colour; the label's alpha still applies.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace hl {

enum class TextAlignment { Left, Center, Right };

class Label : public ComponentT<Label, Widget>, public IColorTarget {
public:
    Label() = default;
    explicit Label(std::string text, int fontSize = 24) : m_Text(std::move(text)), m_FontSize(fontSize) {}

    const std::string& text() const { return m_Text; }
    void SetText(std::string text);
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    float maxWidth() const { return m_MaxWidth; }
    // 0: lines break only at "\n".
    void SetMaxWidth(float width);
    float maxHeight() const { return m_MaxHeight; }
    // 0: as many lines as the text needs.
    void SetMaxHeight(float height);
    // The size the text is drawn at: fontSize(), or smaller where the box makes it shrink.
    int shownFontSize() const;
    TextAlignment alignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment a) { m_Alignment = a; }
    // Balanced: a paragraph that wraps keeps its number of lines but breaks them as evenly as
    // it can, so no word (no "啟。") is left alone on its last line.
    bool balanced() const { return m_Balanced; }
    void SetBalanced(bool balanced);

    float width() const override;
    float height() const override;
    int lineCount() const;

    // One piece of a line drawn in one font and one colour; offsets in pixels of the label
    // from its top-left corner.
    struct Run {
        std::string text;
        int font = 0;
        std::optional<Color> color;
        float x = 0, y = 0, w = 0;
        int line = 0;
        PicturePtr picture;
    };
    const std::vector<Run>& runs() const;

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    void AppendDraw(const DrawContext& ctx) const override;

private:
    struct Layout {
        std::vector<Run> runs;
        std::vector<float> lineWidths;
        float width = 0, height = 0;
        int size = 0;
    };
    const Layout& layout() const;
    void Invalidate() { m_Layout.reset(); }

    std::string m_Text;
    int m_FontSize = 24;
    float m_MaxWidth = 0;
    float m_MaxHeight = 0;
    TextAlignment m_Alignment = TextAlignment::Center;
    bool m_Balanced = false;
    mutable std::optional<Layout> m_Layout;
};

}  // namespace hl
