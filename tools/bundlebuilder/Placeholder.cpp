// Placeholder: shapes, colours and the name's lettering.
#include "tools/bundlebuilder/Placeholder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/bundles/Checksum.h"
#include "tools/bundlebuilder/BitmapFont.h"

namespace hl::tools {

namespace {
struct Rgb {
    uint8_t r, g, b;
};

// Hue is in degrees from 0 to 359; s and v run from 0 to 1. Hue 210 with 0.55 and 0.85 gives c =
// 0.4675, x = 0.23375 and m = 0.3825; sector 3 puts x in green and c in blue, which makes (98,
// 157, 217).
Rgb FromHue(int hue, double s, double v) {
    double c = v * s, hp = hue / 60.0, x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hp) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    auto to8 = [m](double f) { return static_cast<uint8_t>(std::lround((f + m) * 255)); };
    return {to8(r), to8(g), to8(b)};
}

// MakePlaceholder casts a number from 0 to 3 to this type, so a new shape also needs its modulus
// changed, and reordering the shapes changes existing pictures.
enum class Shape { Rectangle, Ellipse, RoundedRectangle, Diamond };

// The part of the picture's width and height the lettering may use, so it stays on the shape.
double TextRoom(Shape s) {
    // A box with the picture's proportions fits in an ellipse up to about 0.707 of its size and in
    // a diamond up to 0.5; the factors stay a little below that.
    switch (s) {
        case Shape::Ellipse: return 0.68;
        case Shape::Diamond: return 0.48;
        default: return 0.9;
    }
}

// The columns [first, last] a shape covers in each row (first > last: none). Shapes are convex
// and symmetric, so a row's inside is one span.
struct Span {
    int first, last;
};
// Each row is measured at its pixels' centres. In an 8 x 8 diamond, row 0 has v = -0.875 and half
// = 0.5, so it covers columns 3 and 4.
std::vector<Span> ShapeSpans(Shape shape, int w, int h) {
    double hw = w / 2.0, hh = h / 2.0;
    double radius = 0.2 * std::min(w, h);
    std::vector<Span> spans(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        double v = (y + 0.5 - hh) / hh;
        double half = hw;  // half the covered width, in pixels
        switch (shape) {
            case Shape::Ellipse: half = hw * std::sqrt(std::max(0.0, 1 - v * v)); break;
            case Shape::Diamond: half = hw * (1 - std::fabs(v)); break;
            case Shape::RoundedRectangle: {
                // How far the row lies beyond the straight part of the sides. It is positive only
                // in the rows of the rounded corners, where the circle's equation narrows the
                // span.
                double dy = std::fabs(y + 0.5 - hh) - (hh - radius);
                if (dy > 0) half = hw - radius + std::sqrt(std::max(0.0, radius * radius - dy * dy));
                break;
            }
            default: break;
        }
        // Pixels whose centre lies within the half width of the middle.
        spans[static_cast<size_t>(y)] = {static_cast<int>(std::ceil(hw - half - 0.5)),
                                         static_cast<int>(std::floor(hw + half - 0.5))};
    }
    return spans;
}

// The name broken after "_" into lines of at most `limit` characters (a longer piece stays whole).
std::vector<std::string> Wrap(const std::string& name, size_t limit) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : name) {
        piece += c;
        if (c == '_') pieces.push_back(std::move(piece)), piece.clear();
    }
    if (!piece.empty()) pieces.push_back(piece);
    std::vector<std::string> lines;
    for (auto& p : pieces) {
        // Pieces are joined greedily and keep their "_": "ab_cd_ef" with limit 6 becomes "ab_cd_"
        // and "ef".
        if (!lines.empty() && lines.back().size() + p.size() <= limit)
            lines.back() += p;
        else
            lines.push_back(p);
    }
    return lines;
}

struct Lettering {
    std::vector<std::string> lines;
    int scale = 1;
};

// The wrapping that lets the lettering be largest; fewer lines win a tie.
Lettering Layout(const std::string& name, double roomW, double roomH) {
    // Scale 0 lets the first wrapping that fits replace this start. Limits go from long to short
    // and a later one must be strictly larger, which is what gives ties to fewer lines. An empty
    // name skips the loop and keeps one empty line.
    Lettering best{{name}, 0};
    for (size_t limit = name.size(); limit >= 1; --limit) {
        auto lines = Wrap(name, limit);
        size_t widest = 0;
        for (auto& l : lines) widest = std::max(widest, l.size());
        int byW = static_cast<int>(roomW / (widest * kGlyphAdvance));
        int byH = static_cast<int>(roomH / (lines.size() * kLineAdvance));
        int scale = std::min(byW, byH);
        if (scale > best.scale) best = {lines, scale};
    }
    // When nothing fits even at scale 1, the name is drawn at 1 and may run past its room; the
    // drawing loop clips it to the picture.
    best.scale = std::max(best.scale, 1);
    return best;
}
}  // namespace

Image MakePlaceholder(const std::string& name, int width, int height) {
    Image img(width, height);
    uint64_t h = StableHash64(name);
    Rgb fill = FromHue(static_cast<int>(h % 360), 0.55, 0.85);
    Rgb edge = {static_cast<uint8_t>(fill.r * 3 / 5), static_cast<uint8_t>(fill.g * 3 / 5),
                static_cast<uint8_t>(fill.b * 3 / 5)};
    // The shape comes from bits 9 and 10 of the hash, while the hue uses the remainder by 360.
    Shape shape = static_cast<Shape>((h >> 9) % 4);
    auto spans = ShapeSpans(shape, width, height);
    int border = std::max(1, std::min(width, height) / 64);
    // Rows beyond the picture count as empty spans, so the rim also closes along the top and
    // bottom edges.
    auto spanAt = [&](int y) { return y < 0 || y >= height ? Span{1, 0} : spans[static_cast<size_t>(y)]; };

    // Does no bounds check: both callers clip to the picture first.
    auto put = [&](int x, int y, Rgb c) {
        uint8_t* p = img.At(x, y);
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    };
    for (int y = 0; y < height; ++y) {
        Span row = spanAt(y), above = spanAt(y - border), below = spanAt(y + border);
        int first = std::max(0, row.first), last = std::min(width - 1, row.last);
        // The rim: pixels with the outside within `border` of them, across or along the row.
        int innerFirst = std::max({row.first + border, above.first, below.first});
        // A pixel is fill only if it is inside its own row by `border` and also inside the rows
        // `border` above and below. If one of those rows is empty, the whole row becomes rim.
        int innerLast = std::min({row.last - border, above.last, below.last});
        if (above.first > above.last || below.first > below.last) innerFirst = 1, innerLast = 0;
        for (int x = first; x <= last; ++x) put(x, y, x >= innerFirst && x <= innerLast ? fill : edge);
    }

    // True when the fill is bright enough to need dark ink. The fill (98, 157, 217) weighs about
    // 146, above 140, so it gets the dark one.
    bool dark = 0.299 * fill.r + 0.587 * fill.g + 0.114 * fill.b > 140;
    Rgb ink = dark ? Rgb{20, 20, 20} : Rgb{250, 250, 250};
    Lettering text = Layout(name, width * TextRoom(shape), height * TextRoom(shape));
    int s = text.scale;
    // The last line's trailing gap is taken off so that the visible letters are centred; the line
    // width below does the same for its last glyph.
    int blockH = static_cast<int>(text.lines.size()) * kLineAdvance * s - (kLineAdvance - kGlyphHeight) * s;
    int top = (height - blockH) / 2;
    for (size_t li = 0; li < text.lines.size(); ++li) {
        const std::string& line = text.lines[li];
        int lineW = static_cast<int>(line.size()) * kGlyphAdvance * s - (kGlyphAdvance - kGlyphWidth) * s;
        int left = (width - lineW) / 2;
        int y0 = top + static_cast<int>(li) * kLineAdvance * s;
        for (size_t ci = 0; ci < line.size(); ++ci)
            for (int gy = 0; gy < kGlyphHeight; ++gy)
                for (int gx = 0; gx < kGlyphWidth; ++gx) {
                    if (!GlyphPixel(line[ci], gx, gy)) continue;
                    int x0 = left + static_cast<int>(ci) * kGlyphAdvance * s + gx * s;
                    for (int dy = 0; dy < s; ++dy)
                        for (int dx = 0; dx < s; ++dx) {
                            // One glyph pixel becomes a square of s by s pixels, clipped here
                            // because lettering forced to scale 1 can be larger than the picture.
                            int px = x0 + dx, py = y0 + gy * s + dy;
                            if (px >= 0 && py >= 0 && px < width && py < height) put(px, py, ink);
                        }
                }
    }
    return img;
}

}  // namespace hl::tools
