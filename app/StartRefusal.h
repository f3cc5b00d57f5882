// StartRefusal: a start that must not go on (the data folder is in use by another game or
// cannot be locked, or its save cannot be opened) tells the player why in their language: a line on standard error,
// and with a window the message in the game's window until it is tapped or closed. Nothing is
// written to the data folder.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Settings.h"

namespace hl {

struct StartRefusal {
    std::filesystem::path contentDir;
    Settings settings;  // the run's settings, "device.language" and "app.headless" among them
    std::optional<double> quitAfterSeconds;
};

// Shows the message of the localization key and returns the exit status (1).
int RefuseStart(const StartRefusal& how, const char* messageKey, const std::string& logLine);

}  // namespace hl
