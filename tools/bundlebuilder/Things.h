// Things: a thing drawn alone on a clear ground, by name: the heroine's room items, her
// furniture in each of the five designs, and the currencies. The same thing looks the same in
// the room and on its cabinet icon (`tile=yes`: on a rounded tile).
#pragma once
#include <string>

#include "tools/bundlebuilder/Canvas.h"

namespace hl::tools {

// False when the name is no known thing.
bool KnownThing(const std::string& thing);
// `design`: vintage, romantic, nature, space or vivid (furniture only; vintage when empty).
void DrawThing(Canvas& c, const std::string& thing, const std::string& design, bool tile);

}  // namespace hl::tools
