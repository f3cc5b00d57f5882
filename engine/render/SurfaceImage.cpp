// Row-by-row copy of a locked surface (its pitch may be wider than its pixels).
#include "engine/render/SurfaceImage.h"

#include <SDL.h>

#include <cstring>

namespace hl {

Image ImageFromSurface(SDL_Surface* surface) {
    Image img(surface->w, surface->h);
    // An empty image leaves before the lock is taken, so the one unlock at the end matches it.
    if (img.empty()) return img;
    SDL_LockSurface(surface);
    // RGBA32 names the byte order in memory on any endianness, so these rows need no conversion.
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(img.At(0, y),
                        static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                        static_cast<size_t>(surface->w) * 4);
    } else {
        // Rows are written without padding: a surface 3 wide gets a destination pitch of 12 bytes.
        SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, img.rgba.data(), surface->w * 4);
    }
    SDL_UnlockSurface(surface);
    return img;
}

}  // namespace hl
