// Row-by-row copy of a locked surface (its pitch may be wider than its pixels).
#include "engine/render/SurfaceImage.h"

#include <SDL.h>

#include <cstring>

namespace hl {

Image ImageFromSurface(SDL_Surface* surface) {
    Image img(surface->w, surface->h);
    if (img.empty()) return img;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(img.At(0, y), static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    SDL_UnlockSurface(surface);
    return img;
}

}  // namespace hl
