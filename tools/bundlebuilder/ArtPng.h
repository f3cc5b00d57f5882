// ArtPng: PNG encoding for the generated art. One pass with the "up" row filter: flat shapes
// and lettering compress to a few kilobytes several times faster than the general encoder,
// which matters because the build draws every picture anew.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/image/Image.h"

namespace hl::tools {

// 8-bit RGBA; false when libpng fails.
bool EncodeArtPng(const Image& image, std::vector<uint8_t>& out);

}  // namespace hl::tools
