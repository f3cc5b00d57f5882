// Scenery: calm backgrounds in soft gradients with a few shapes: sky, room, school,
// classroom, bookshop, park, rooftop, street, beach and season, by day, at sunset or by night.
#pragma once
#include <string>

#include "tools/bundlebuilder/Canvas.h"

namespace hl::tools {

enum class DayTime { Day, Sunset, Night };
// The `time=` setting: "night", "sunset", anything else is day.
DayTime DayTimeNamed(const std::string& name);

// An unknown scene draws the sky. `seed` places the small things (clouds, petals, windows lit).
// The season scene is spring unless `season` is "summer", "fall" or "winter". Indoor scenes
// (room, classroom, bookshop) keep their light at sunset.
void DrawScene(Canvas& c, const std::string& scene, DayTime t, uint64_t seed, const std::string& season = "");
// Weather over a drawn scene: "rain" greys it and streaks it, "snow" sprinkles flakes,
// "fireworks" bursts in its sky (a night sky, where the words say so); any
// other word leaves the scene as it is.
void DrawWeather(Canvas& c, const std::string& weather, uint64_t seed);

}  // namespace hl::tools
