// Copying the pixels of a 32-bit RGBA SDL surface into an Image.
#pragma once
#include "engine/image/Image.h"

struct SDL_Surface;

namespace hl {

// The surface must be SDL_PIXELFORMAT_RGBA32.
Image ImageFromSurface(SDL_Surface* surface);

}  // namespace hl
