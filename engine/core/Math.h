// Small value types shared by the object tree, the toolkit and drawing.
#pragma once
#include <algorithm>
#include <cstdint>

namespace hl {

// The reference screen every screen is laid out for, in units (portrait).
constexpr float kReferenceWidth = 720;
constexpr float kReferenceHeight = 1280;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: the lower-left corner in screen units
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Colour with components 0..1, as the toolkit's tints and tweens use them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color FromRgb24(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace hl
