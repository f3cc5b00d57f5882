// Canvas: the drawing surface of the generated art. Shapes are given by their signed
// distance (negative inside, in pixels) and drawn with a one-pixel edge, so every outline is
// crisp at the picture's size and nothing is blurred.
//
// Rules: straight (not premultiplied) RGBA; all drawing blends "over" what is there; the
// same calls give the same bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/image/Image.h"

namespace hl::tools {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};
constexpr Rgba Hex(uint32_t rgb, uint8_t a = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), a};
}
// t = 0 gives a, 1 gives b.
Rgba Mix(Rgba a, Rgba b, double t);
Rgba Shade(Rgba c, double factor);  // below 1 darker, above 1 lighter (towards white)
Rgba WithAlpha(Rgba c, uint8_t a);

struct Pt {
    double x = 0, y = 0;
};

// A shape: its distance function and the box it lies in.
struct Shape {
    std::function<double(double, double)> distance;
    double left = 0, top = 0, right = 0, bottom = 0;
};
Shape RoundRect(double left, double top, double right, double bottom, double radius);
Shape Ellipse(double cx, double cy, double rx, double ry);
Shape Circle(double cx, double cy, double r);
// A line from a to b with round ends, `radius` thick on each side.
Shape Capsule(Pt a, Pt b, double radius);
Shape Polygon(std::vector<Pt> points);
// The part of a that lies outside b.
Shape Minus(Shape a, Shape b);
// The ring of width `width` just inside the shape's edge.
Shape Outline(Shape s, double width);

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});
    int width() const { return m_Image.width; }
    int height() const { return m_Image.height; }
    Image& image() { return m_Image; }
    Image Take() { return std::move(m_Image); }

    void Blend(int x, int y, Rgba c, double coverage = 1);
    void Fill(const Shape& s, Rgba c);
    // Each row from `top` to `bottom` in a colour between the two.
    void Gradient(int top, int bottom, Rgba from, Rgba to);
    // An alpha mask (0..255 a pixel, `maskWidth` wide) in one colour, its corner at (x, y).
    void Stamp(const std::vector<uint8_t>& mask, int maskWidth, int x, int y, Rgba c);

private:
    Image m_Image;
};

}  // namespace hl::tools
