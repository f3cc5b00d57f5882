// Pictures and commands the painter tests draw: one-colour pictures, a pattern with every kind
// of alpha, and a command putting a picture somewhere.
#pragma once
#include "engine/render/DrawList.h"
#include "tests/engine/ui/UiFixture.h"

namespace hl::test {

inline PicturePtr Uniform(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return Picture::Make(SolidImage(w, h, r, g, b, a));
}

// A pattern with every kind of alpha: opaque, see-through and invisible pixels.
inline PicturePtr Pattern(int w, int h, bool opaque) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<uint8_t>(x * 5 + y * 53);
            p[2] = static_cast<uint8_t>((x ^ y) * 29);
            p[3] = opaque ? 255 : static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : (x * 17 + y * 7) % 256);
        }
    return Picture::Make(std::move(img));
}

inline DrawCommand Put(PicturePtr picture, Rect dest, Color color = {1, 1, 1, 1}) {
    DrawCommand c;
    c.picture = std::move(picture);
    c.dest = dest;
    c.color = color;
    return c;
}

}  // namespace hl::test
