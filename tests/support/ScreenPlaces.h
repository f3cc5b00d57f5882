// ScreenPlaces: where the booted game draws things, for the tests of what stands where: the
// widgets' screen rectangles, the area a clipping panel lets be seen, and the pixels of a
// rendered screen inside a rectangle (reference units, origin at the centre, y up).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/image/Image.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace hl::test {

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
inline bool Inside(const Rect& in, const Rect& out, float slack = 0.5f) {
    return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.w <= out.x + out.w + slack &&
           in.y + in.h <= out.y + out.h + slack;
}
// The room between two rectangles that do not overlap: the widest gap along either axis.
inline float Gap(const Rect& a, const Rect& b) {
    const float x = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w)), y = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
    return std::max(x, y);
}
inline Rect Bounds(GameObject* o) {
    Rect r;
    EXPECT_TRUE(o && WidgetBounds(*o, r)) << (o ? o->Path() : "missing");
    return r;
}
// Where an object can be seen: the clip of its nearest clipping panel, else the screen.
inline Rect ShownArea(GameObject* o) {
    for (GameObject* p = o; p; p = p->parent())
        if (auto* panel = p->GetComponent<Panel>(); panel && panel->clipping) return panel->WorldClip();
    return {-360, -640, 720, 1280};
}
inline double Luminance(const uint8_t* px) {
    auto lin = [](uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(px[0]) + 0.7152 * lin(px[1]) + 0.0722 * lin(px[2]);
}
inline double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
// Screen pixels of a rectangle in reference units (origin at the centre, y up).
template <class F>
void ForPixels(const Image& img, const Rect& r, F f) {
    const int x0 = std::max(0, static_cast<int>(std::ceil(r.x + 360))), x1 = std::min(img.width, static_cast<int>(r.x + r.w + 360));
    const int y0 = std::max(0, static_cast<int>(std::ceil(640 - r.y - r.h))), y1 = std::min(img.height, static_cast<int>(640 - r.y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f(x, y, img.At(x, y));
}
// The colour that covers most of the rectangle: a button's face.
inline std::array<uint8_t, 3> FaceColour(const Image& img, const Rect& r) {
    std::map<std::array<uint8_t, 3>, int> counts;
    ForPixels(img, r, [&](int, int, const uint8_t* px) { ++counts[{px[0], px[1], px[2]}]; });
    auto best = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return best == counts.end() ? std::array<uint8_t, 3>{} : best->first;
}

}  // namespace hl::test
