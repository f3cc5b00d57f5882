// Canvas: distance functions, coverage and blending.
#include "tools/bundlebuilder/Canvas.h"

#include <algorithm>
#include <cmath>

namespace hl::tools {

namespace {
// Rounded half up, as lround for the values met here (never negative after the clamp).
uint8_t To8(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

// Projects p onto the line through a and b and clamps t to 0..1, so a point past either end is
// measured to that end. When a equals b, t is 0 and the result is the distance to a.
double SegmentDistance(Pt p, Pt a, Pt b) {
    double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0) : 0;
    double ex = p.x - a.x - t * dx, ey = p.y - a.y - t * dy;
    return std::sqrt(ex * ex + ey * ey);
}
}  // namespace

Rgba Mix(Rgba a, Rgba b, double t) {
    auto m = [t](uint8_t x, uint8_t y) { return To8(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Up to 1 the channels are scaled. Above 1 they move towards white by f - 1, so 1.4 turns 100 into
// 100 + 155 * 0.4 = 162. Alpha stays as it was.
Rgba Shade(Rgba c, double f) {
    if (f <= 1) return {To8(c.r * f), To8(c.g * f), To8(c.b * f), c.a};
    return Mix(c, {255, 255, 255, c.a}, f - 1);
}

Rgba WithAlpha(Rgba c, uint8_t a) { return {c.r, c.g, c.b, a}; }

Shape RoundRect(double l, double t, double r, double b, double radius) {
    // A radius over half the shorter side would make hx or hy negative, so it is cut to a full
    // round end.
    radius = std::min({radius, (r - l) / 2, (b - t) / 2});
    double cx = (l + r) / 2, cy = (t + b) / 2, hx = (r - l) / 2 - radius, hy = (b - t) / 2 - radius;
    return {[=](double x, double y) {
                // dx and dy are measured from the inner box, which is smaller by the radius. At
                // the centre of a 20x10 box with radius 2 they are -8 and -3, giving -3 - 2 = -5,
                // the distance to the nearest side.
                double dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
                double ox = std::max(dx, 0.0), oy = std::max(dy, 0.0);
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0) - radius;
            },
            l, t, r, b};
}

Shape Ellipse(double cx, double cy, double rx, double ry) {
    // Scaled circle distance: exact on the axes, close enough near the edge for a clean rim.
    double k = std::min(rx, ry);
    return {[=](double x, double y) {
                double u = (x - cx) / rx, v = (y - cy) / ry;
                return (std::sqrt(u * u + v * v) - 1) * k;
            },
            cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape Circle(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }

Shape Capsule(Pt a, Pt b, double radius) {
    return {[=](double x, double y) { return SegmentDistance({x, y}, a, b) - radius; },
            std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
            std::max(a.y, b.y) + radius};
}

Shape Polygon(std::vector<Pt> pts) {
    Shape s;
    // Needs at least one point. The box is taken here because the points are moved into the
    // distance function below.
    s.left = s.right = pts[0].x;
    s.top = s.bottom = pts[0].y;
    for (Pt p : pts) {
        s.left = std::min(s.left, p.x), s.right = std::max(s.right, p.x);
        s.top = std::min(s.top, p.y), s.bottom = std::max(s.bottom, p.y);
    }
    s.distance = [pts = std::move(pts)](double x, double y) {
        double d = 1e9;
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included and callers
        // need not repeat the first point.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, SegmentDistance({x, y}, pts[i], pts[j]));
            // Even-odd test: each edge crossed to the right of the point flips inside. Comparing
            // both ends with > skips level edges, so the division never meets a zero height.
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
    return s;
}

Shape Minus(Shape a, Shape b) {
    auto da = a.distance, db = b.distance;
    a.distance = [da, db](double x, double y) { return std::max(da(x, y), -db(x, y)); };
    return a;
}

Shape Outline(Shape s, double width) {
    auto d = s.distance;
    // With width 4, a depth of -1 stays -1 (in the ring), while -5 becomes 1 (in the hole).
    s.distance = [d, width](double x, double y) {
        double v = d(x, y);
        return std::max(v, -v - width);
    };
    return s;
}

Canvas::Canvas(int width, int height, Rgba fill) : m_Image(width, height) {
    for (size_t i = 0; i < m_Image.rgba.size(); i += 4) {
        m_Image.rgba[i] = fill.r, m_Image.rgba[i + 1] = fill.g, m_Image.rgba[i + 2] = fill.b;
        m_Image.rgba[i + 3] = fill.a;
    }
}

void Canvas::Blend(int x, int y, Rgba c, double coverage) {
    // Pixels off the canvas are dropped here, so Stamp can pass any position.
    if (x < 0 || y < 0 || x >= width() || y >= height() || coverage <= 0) return;
    uint8_t* p = m_Image.At(x, y);
    if (c.a == 255 && coverage >= 1) {  // the common case: solid paint covers the pixel
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        return;
    }
    // Colours are weighted by alpha and divided by the result's alpha oa. Red at half coverage
    // over a clear pixel stays full red with alpha 128 instead of darkening.
    double sa = c.a / 255.0 * std::min(coverage, 1.0), da = p[3] / 255.0;
    double oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    auto ch = [&](uint8_t s, uint8_t d) { return To8((s * sa + d * da * (1 - sa)) / oa); };
    p[0] = ch(c.r, p[0]), p[1] = ch(c.g, p[1]), p[2] = ch(c.b, p[2]), p[3] = To8(oa * 255);
}

void Canvas::Fill(const Shape& s, Rgba c) {
    // One pixel more on each side catches the soft edge, which reaches past the shape's box.
    int x0 = std::max(0, static_cast<int>(std::floor(s.left)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(s.top)) - 1);
    int x1 = std::min(width() - 1, static_cast<int>(std::ceil(s.right)) + 1);
    int y1 = std::min(height() - 1, static_cast<int>(std::ceil(s.bottom)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Measured at the pixel's centre: distance 0 covers half, -0.5 or less covers all, 0.5
            // or more nothing.
            double cover = std::clamp(0.5 - s.distance(x + 0.5, y + 0.5), 0.0, 1.0);
            if (cover > 0) Blend(x, y, c, cover);
        }
}

void Canvas::Gradient(int top, int bottom, Rgba from, Rgba to) {
    top = std::max(0, top);
    bottom = std::min(height(), bottom);
    for (int y = top; y < bottom; ++y) {
        // The bottom row is exclusive, so the last row drawn is exactly `to`. A single row takes
        // `from` and avoids dividing by zero. The blend spans the rows left after clamping to the
        // canvas.
        Rgba c = Mix(from, to, bottom - top > 1 ? double(y - top) / (bottom - top - 1) : 0);
        for (int x = 0; x < width(); ++x) Blend(x, y, c);
    }
}

void Canvas::Stamp(const std::vector<uint8_t>& mask, int maskWidth, int x, int y, Rgba c) {
    if (maskWidth <= 0) return;
    int rows = static_cast<int>(mask.size()) / maskWidth;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < maskWidth; ++i)
            if (uint8_t m = mask[static_cast<size_t>(j) * maskWidth + i]) Blend(x + i, y + j, c, m / 255.0);
}

}  // namespace hl::tools
