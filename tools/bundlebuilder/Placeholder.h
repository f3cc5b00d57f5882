// Placeholder: stand-in art for a picture: a coloured shape at the picture's size with the
// picture's own name written on it. Colour and shape come from a hash of the name, so the
// same name always gives the same pixels.
#pragma once
#include <string>

#include "engine/image/Image.h"

namespace hl::tools {

Image MakePlaceholder(const std::string& name, int width, int height);

}  // namespace hl::tools
