// Label layout: mark-up, font fallback per character, wrapping, and drawing the runs.
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/FontLibrary.h"
#include "engine/text/LineWrap.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/Utf8.h"

namespace hl {

namespace {

// One code point of the text after mark-up is removed. The layout below works on index ranges into
// a vector of these.
struct Ch {
    char32_t cp;
    int color;  // index into the label's mark-up colours, -1 for its own
    // -1 for a line break, which no font draws.
    int font;
};

}  // namespace

// An equal text returns before Invalidate, so setting it again every frame costs no new layout.
void Label::SetText(std::string text) {
    if (text == m_Text) return;
    m_Text = std::move(text);
    Invalidate();
}

void Label::SetFontSize(int size) {
    if (size == m_FontSize) return;
    m_FontSize = size;
    Invalidate();
}

void Label::SetMaxWidth(float width) {
    if (width == m_MaxWidth) return;
    m_MaxWidth = width;
    Invalidate();
}

// The sizes and runs are read through layout(), so they are up to date right after a setter, at
// the price of laying out then.
float Label::width() const { return layout().width; }
float Label::height() const { return layout().height; }
int Label::lineCount() const { return static_cast<int>(layout().lineWidths.size()); }
const std::vector<Label::Run>& Label::runs() const { return layout().runs; }

// Can be smaller than the size that was set, when the text was shrunk to fit.
int Label::shownFontSize() const { return layout().size; }

void Label::SetBalanced(bool balanced) {
    if (balanced == m_Balanced) return;
    m_Balanced = balanced;
    Invalidate();
}

void Label::SetMaxHeight(float height) {
    if (height == m_MaxHeight) return;
    m_MaxHeight = height;
    Invalidate();
}

// Lays the text out on first need and keeps the result in m_Layout. Mark-up becomes characters
// with a colour and a font, these are wrapped at the largest size that fits, cut with an ellipsis
// if even that is too tall, and split into runs with their positions.
const Label::Layout& Label::layout() const {
    if (m_Layout) return *m_Layout;
    FontLibrary& fonts = FontLibrary::Shared();
    std::vector<Color> colors;
    std::vector<Ch> chars;
    for (auto& span : ParseMarkup(m_Text)) {
        int color = -1;
        if (span.color) {
            colors.push_back(*span.color);
            color = static_cast<int>(colors.size()) - 1;
        }
        for (size_t i = 0; i < span.text.size();) {
            char32_t cp = NextCodePoint(span.text, i);
            // Dropped so that CRLF breaks the line once, at its '\n'.
            if (cp == '\r') continue;
            // Fonts are chosen once, at the full size, and stay the same for the smaller sizes
            // tried below.
            chars.push_back({cp, color, cp == '\n' ? -1 : fonts.FontFor(cp, m_FontSize)});
        }
    }
    std::set<int> used;
    for (auto& c : chars)
        if (c.font >= 0) used.insert(c.font);
    // A text with nothing to draw still needs one font for its line height.
    if (used.empty()) used.insert(0);

    auto utf8 = [&](size_t a, size_t b) {
        std::string s;
        for (size_t k = a; k < b; ++k) AppendUtf8(s, chars[k].cp);
        return s;
    };
    // Width of chars [a, b), one measurement per stretch of one font.
    auto measure = [&](size_t a, size_t b, int size) {
        float w = 0;
        for (size_t k = a; k < b;) {
            size_t m = k;
            while (m < b && chars[m].font == chars[k].font) ++m;
            w += static_cast<float>(fonts.MeasureWidth(chars[k].font, size, utf8(k, m)));
            k = m;
        }
        return w;
    };
    // The tallest font used sets the spacing of all lines, so they stay evenly spaced when fonts
    // are mixed.
    auto lineSkip = [&](int size) {
        int skip = 0;
        for (int f : used) skip = std::max(skip, fonts.MetricsOf(f, size).lineSkip);
        return skip;
    };

    // The lines at one size, paragraph by paragraph; `whole` turns false when a word had to
    // be broken.
    using Lines = std::vector<std::pair<size_t, size_t>>;
    auto wrap = [&](int size, bool& whole) {
        Lines lines;
        // Runs up to and including chars.size(), so a text ending in '\n' gets an empty last line,
        // while an empty text gets no line at all.
        for (size_t s = 0; s <= chars.size();) {
            size_t e = s;
            while (e < chars.size() && chars[e].cp != '\n') ++e;
            if (s == chars.size() && (s == 0 || chars[s - 1].cp != '\n')) break;
            if (m_MaxWidth <= 0) {
                lines.emplace_back(s, e);
            } else {
                std::u32string para;
                for (size_t k = s; k < e; ++k) para.push_back(chars[k].cp);
                // WrapParagraph counts from the start of the paragraph; adding s turns its indexes
                // into those of `chars`.
                auto width = [&](size_t a, size_t b) { return measure(s + a, s + b, size); };
                auto w = WrapParagraph(para, m_MaxWidth, width);
                // The narrowest width that keeps the number of lines: the lines even out.
                if (m_Balanced && w.lines.size() > 1 && w.wordsWhole) {
                    // The last wrap that kept them is the one shown.
                    const size_t count = w.lines.size();
                    // `wide` is always a width known to keep the line count, `narrow` one taken as
                    // too small.
                    float narrow = 0, wide = m_MaxWidth;
                    // Twelve halvings bring a width of 400 down to steps of about 0.1.
                    for (int step = 0; step < 12; ++step) {
                        const float mid = (narrow + wide) / 2;
                        auto tried = WrapParagraph(para, mid, width);
                        if (tried.wordsWhole && tried.lines.size() == count) {
                            wide = mid;
                            w = std::move(tried);
                        } else {
                            narrow = mid;
                        }
                    }
                }
                // One broken word in any paragraph makes the whole size fail.
                whole = whole && w.wordsWhole;
                for (auto [a, b] : w.lines) lines.emplace_back(s + a, s + b);
            }
            s = e + 1;
        }
        return lines;
    };
    auto tallEnough = [&](const Lines& lines, int size) {
        return m_MaxHeight <= 0 || static_cast<float>(lines.size()) * lineSkip(size) <= m_MaxHeight;
    };

    // The largest size at which every word stays whole and the lines fit the height.
    Lines lines;
    int tried = 0;
    // The lower bound is half the set size, rounded up, but at least 10: a label of 30 may go down
    // to 15, one of 12 to 10.
    const int size = FittingSize(m_FontSize, std::max(10, (m_FontSize + 1) / 2), [&](int at) {
        bool whole = true;
        lines = wrap(at, whole);
        tried = at;
        return whole && tallEnough(lines, at);
    });
    // `lines` holds the wrap of the last size tried, which need not be the size chosen; in that
    // case it is wrapped again.
    if (tried != size) {
        bool whole = true;
        lines = wrap(size, whole);
    }
    // Too many lines even at the smallest size: the box still holds. The lines past its height
    // are left out and the last one shown ends in an ellipsis, cut back until that fits.
    std::string ellipsis;
    int ellipsisFont = 0;
    if (!tallEnough(lines, size)) {
        AppendUtf8(ellipsis, U'\u2026');
        ellipsisFont = fonts.FontFor(U'\u2026', size);
        // Added before the line height is taken, as the ellipsis may come from a taller font.
        used.insert(ellipsisFont);
        const float room = static_cast<float>(fonts.MeasureWidth(ellipsisFont, size, ellipsis));
        const float skip = static_cast<float>(std::max(1, lineSkip(size)));
        // A height of 100 with lines of 30 keeps 3 lines. One line stays even when the box is
        // lower than that.
        lines.resize(std::max<size_t>(1, static_cast<size_t>(m_MaxHeight / skip)));
        // References into `lines`: lowering b below shortens the stored line, possibly to nothing
        // but the ellipsis.
        auto& [a, b] = lines.back();
        while (b > a && m_MaxWidth > 0 && measure(a, b, size) + room > m_MaxWidth) --b;
    }

    int lineHeight = 0, ascent = 0;
    for (int f : used) {
        auto m = fonts.MetricsOf(f, size);
        lineHeight = std::max(lineHeight, m.lineSkip);
        ascent = std::max(ascent, m.ascent);
    }

    Layout out;
    out.size = size;
    for (size_t li = 0; li < lines.size(); ++li) {
        auto [a, b] = lines[li];
        float x = 0;
        // Appends a run at x and moves x past it, so the order of the calls is the order on the
        // line.
        auto add = [&](std::string text, int font, int color) {
            Run r;
            r.text = std::move(text);
            r.font = font;
            if (color >= 0) r.color = colors[static_cast<size_t>(color)];
            r.x = x;
            r.w = static_cast<float>(fonts.MeasureWidth(r.font, size, r.text));
            // Measured down from the label's top. A font with a smaller ascent is pushed down to
            // share the baseline: 20 beside 24 starts 4 lower.
            r.y = static_cast<float>(li * lineHeight + (ascent - fonts.MetricsOf(r.font, size).ascent));
            r.line = static_cast<int>(li);
            x += r.w;
            out.runs.push_back(std::move(r));
        };
        // A run is drawn as one picture in one colour, so it ends where the font or the colour
        // changes.
        for (size_t k = a; k < b;) {
            size_t m = k;
            while (m < b && chars[m].font == chars[k].font && chars[m].color == chars[k].color) ++m;
            add(utf8(k, m), chars[k].font, chars[k].color);
            k = m;
        }
        // The ellipsis takes the colour of the last character kept, or the label's own when none
        // is left.
        if (!ellipsis.empty() && li + 1 == lines.size()) add(ellipsis, ellipsisFont, b > a ? chars[b - 1].color : -1);
        out.lineWidths.push_back(x);
        out.width = std::max(out.width, x);
    }
    out.height = static_cast<float>(lines.size() * lineHeight);
    m_Layout = std::move(out);
    return *m_Layout;
}

void Label::AppendDraw(const DrawContext& ctx) const {
    const Layout& L = layout();
    if (L.runs.empty()) return;
    GameObject* go = gameObject();
    Vec2 scale = go ? go->WorldScale() : Vec2{1, 1};
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    Rect r = WorldRect();
    // Screen y goes up while run.y counts down from here, hence the subtraction for the
    // destination.
    float top = r.y + r.h;
    for (auto& run : m_Layout->runs) {
        // Rendered at the first draw and kept in the run, so later frames reuse it until the
        // layout is made anew.
        if (!run.picture) run.picture = FontLibrary::Shared().Render(run.font, L.size, run.text);
        if (!run.picture) continue;
        float lineW = L.lineWidths[run.line];
        // Aligns within the widest line, not within the maximum width: in a label 200 wide, a line
        // of 120 starts at 0, 80 or 40.
        float off = m_Alignment == TextAlignment::Left    ? 0
                    : m_Alignment == TextAlignment::Right ? L.width - lineW
                                                          : (L.width - lineW) / 2;
        DrawCommand c;
        c.picture = run.picture;
        float w = static_cast<float>(run.picture->width()), h = static_cast<float>(run.picture->height());
        // The rectangle starts at its lower edge, so the picture's height is added to run.y before
        // subtracting.
        c.dest = {r.x + (off + run.x) * sx, top - (run.y + h) * sy, w * sx, h * sy};
        c.color = color;
        // Mark-up replaces only red, green and blue; the alpha stays the label's, so coloured
        // words fade with the rest.
        if (run.color) {
            c.color.r = run.color->r;
            c.color.g = run.color->g;
            c.color.b = run.color->b;
        }
        ctx.Add(std::move(c));
    }
}

}  // namespace hl
