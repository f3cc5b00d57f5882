// Scenery: calm backgrounds in soft gradients with a few shapes: sky, room, school,
// classroom, park, rooftop, street and season, by day or by night.
#pragma once
#include <string>

#include "tools/bundlebuilder/Canvas.h"

namespace hl::tools {

// An unknown scene draws the sky. `seed` places the small things (clouds, petals, windows lit).
// The season scene is spring unless `season` is "summer", "fall" or "winter".
void DrawScene(Canvas& c, const std::string& scene, bool night, uint64_t seed, const std::string& season = "");

}  // namespace hl::tools
