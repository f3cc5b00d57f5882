// Label layout: mark-up, font fallback per character, wrapping, and drawing the runs.
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/FontLibrary.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/Utf8.h"

namespace hl {

namespace {

struct Ch {
    char32_t cp;
    int color;  // index into the label's mark-up colours, -1 for its own
    int font;
};

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool OneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }
// A line never starts with closing punctuation nor ends with opening punctuation.
bool NoBreakBefore(char32_t c) { return OneOf(c, U"，。、！？；：）」』】〉》〕．…ー・,.!?;:)]}%"); }
bool NoBreakAfter(char32_t c) { return OneOf(c, U"（「『【〈《〔([{"); }

}  // namespace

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

float Label::width() const { return layout().width; }
float Label::height() const { return layout().height; }
int Label::lineCount() const { return static_cast<int>(layout().lineWidths.size()); }
const std::vector<Label::Run>& Label::runs() const { return layout().runs; }

const Label::Layout& Label::layout() const {
    if (m_Layout) return *m_Layout;
    FontLibrary& fonts = FontLibrary::Shared();
    const int size = m_FontSize;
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
            if (cp == '\r') continue;
            chars.push_back({cp, color, cp == '\n' ? -1 : fonts.FontFor(cp, size)});
        }
    }

    auto utf8 = [&](size_t a, size_t b) {
        std::string s;
        for (size_t k = a; k < b; ++k) AppendUtf8(s, chars[k].cp);
        return s;
    };
    // Width of chars [a, b), one measurement per stretch of one font.
    auto measure = [&](size_t a, size_t b) {
        float w = 0;
        for (size_t k = a; k < b;) {
            size_t m = k;
            while (m < b && chars[m].font == chars[k].font) ++m;
            w += static_cast<float>(fonts.MeasureWidth(chars[k].font, size, utf8(k, m)));
            k = m;
        }
        return w;
    };
    auto canBreakAfter = [&](size_t k, size_t end) {
        if (k + 1 >= end) return true;
        char32_t c = chars[k].cp, n = chars[k + 1].cp;
        if (n == ' ') return false;
        if (c == ' ') return true;
        return (IsCjk(c) || IsCjk(n)) && !NoBreakBefore(n) && !NoBreakAfter(c);
    };

    std::vector<std::pair<size_t, size_t>> lines;
    auto emit = [&](size_t a, size_t b) {
        while (b > a && chars[b - 1].cp == ' ') --b;
        lines.emplace_back(a, b);
    };
    for (size_t s = 0; s <= chars.size();) {
        size_t e = s;
        while (e < chars.size() && chars[e].cp != '\n') ++e;
        if (s == chars.size() && (s == 0 || chars[s - 1].cp != '\n')) break;
        if (m_MaxWidth <= 0) {
            lines.emplace_back(s, e);
        } else {
            size_t lineStart = s, lineEnd = s, a = s, before = lines.size();
            while (a < e) {
                size_t b = a + 1;
                while (b < e && !canBreakAfter(b - 1, e)) ++b;
                size_t bt = b;
                while (bt > lineStart && chars[bt - 1].cp == ' ') --bt;
                if (measure(lineStart, bt) <= m_MaxWidth) {
                    lineEnd = a = b;
                } else if (lineEnd == lineStart) {
                    // One word wider than the label: break it between characters.
                    size_t k = lineStart + 1;
                    while (k < bt && measure(lineStart, k + 1) <= m_MaxWidth) ++k;
                    emit(lineStart, k);
                    lineStart = lineEnd = a = k;
                } else {
                    emit(lineStart, lineEnd);
                    lineStart = lineEnd;
                    while (lineStart < e && chars[lineStart].cp == ' ') ++lineStart;
                    lineEnd = a = lineStart;
                }
            }
            if (lineEnd > lineStart || lines.size() == before) emit(lineStart, lineEnd);
        }
        s = e + 1;
    }

    std::set<int> used;
    for (auto& c : chars)
        if (c.font >= 0) used.insert(c.font);
    if (used.empty()) used.insert(0);
    int lineHeight = 0, ascent = 0;
    for (int f : used) {
        auto m = fonts.MetricsOf(f, size);
        lineHeight = std::max(lineHeight, m.lineSkip);
        ascent = std::max(ascent, m.ascent);
    }

    Layout out;
    for (size_t li = 0; li < lines.size(); ++li) {
        auto [a, b] = lines[li];
        float x = 0;
        for (size_t k = a; k < b;) {
            size_t m = k;
            while (m < b && chars[m].font == chars[k].font && chars[m].color == chars[k].color) ++m;
            Run r;
            r.text = utf8(k, m);
            r.font = chars[k].font;
            if (chars[k].color >= 0) r.color = colors[chars[k].color];
            r.x = x;
            r.w = static_cast<float>(fonts.MeasureWidth(r.font, size, r.text));
            r.y = static_cast<float>(li * lineHeight + (ascent - fonts.MetricsOf(r.font, size).ascent));
            r.line = static_cast<int>(li);
            x += r.w;
            out.runs.push_back(std::move(r));
            k = m;
        }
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
    float top = r.y + r.h;
    for (auto& run : m_Layout->runs) {
        if (!run.picture) run.picture = FontLibrary::Shared().Render(run.font, m_FontSize, run.text);
        if (!run.picture) continue;
        float lineW = L.lineWidths[run.line];
        float off = m_Alignment == TextAlignment::Left    ? 0
                    : m_Alignment == TextAlignment::Right ? L.width - lineW
                                                          : (L.width - lineW) / 2;
        DrawCommand c;
        c.picture = run.picture;
        float w = static_cast<float>(run.picture->width()), h = static_cast<float>(run.picture->height());
        c.dest = {r.x + (off + run.x) * sx, top - (run.y + h) * sy, w * sx, h * sy};
        c.color = color;
        if (run.color) {
            c.color.r = run.color->r;
            c.color.g = run.color->g;
            c.color.b = run.color->b;
        }
        ctx.Add(std::move(c));
    }
}

}  // namespace hl
