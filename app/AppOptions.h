// AppOptions: the command line of the game executable.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hl {

struct AppOptions {
    bool headless = false;
    bool testMode = false;
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    std::string language;  // empty: from the environment's locale
    std::optional<double> quitAfterSeconds;
    std::vector<std::pair<std::string, std::string>> overrides;  // --set key=value
};

// Parses the arguments; on a bad argument writes a message to error and returns nothing.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string& error);
std::string AppUsage();

}  // namespace hl
