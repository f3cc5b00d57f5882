// DrawList: what the interface shows in one frame, as textured or solid quads in drawing
// order (back to front). Coordinates are reference units (720x1280), origin at the screen's
// centre, y up; a backend maps them to its pixels.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace hl {

struct DrawCommand {
    PicturePtr picture;  // empty: a solid quad in the colour
    Rect source;         // pixels of the picture, from its top-left; w == 0: the whole picture
    Rect dest;           // reference units, lower-left corner
    Color color;         // tint and alpha
    bool flipY = false;  // the picture upside down (rows stored bottom-up)
    bool clipped = false;
    Rect clip;  // reference units, lower-left corner; only when clipped
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
};

// Where reference units land on a target of pixels: scaled to fit and centred (letterbox).
struct Viewport {
    float scale = 1;
    float offsetX = 0, offsetY = 0;  // pixels of the target's top-left bar

    static Viewport Fit(int pixelWidth, int pixelHeight);
    // Target pixels (y down) of a point in reference units.
    float PixelX(float x) const { return offsetX + (x + kReferenceWidth / 2) * scale; }
    float PixelY(float y) const { return offsetY + (kReferenceHeight / 2 - y) * scale; }
    // Reference units of a target pixel.
    Vec2 ToReference(float px, float py) const {
        return {(px - offsetX) / scale - kReferenceWidth / 2, kReferenceHeight / 2 - (py - offsetY) / scale};
    }
};

inline Viewport Viewport::Fit(int pixelWidth, int pixelHeight) {
    Viewport v;
    v.scale = std::min(pixelWidth / kReferenceWidth, pixelHeight / kReferenceHeight);
    if (v.scale <= 0) v.scale = 1;
    v.offsetX = (pixelWidth - kReferenceWidth * v.scale) / 2;
    v.offsetY = (pixelHeight - kReferenceHeight * v.scale) / 2;
    return v;
}

// The overlap of two rectangles; an empty rectangle (w or h 0) when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace hl
