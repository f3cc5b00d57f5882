// Copying the pixels of a 32-bit SDL surface into an (RGBA) Image.
#pragma once
#include "engine/image/Image.h"

struct SDL_Surface;

namespace hl {

// The surface must hold 32-bit pixels.
Image ImageFromSurface(SDL_Surface* surface);

}  // namespace hl
