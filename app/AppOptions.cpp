/*
 * Reads the command line from left to right into an AppOptions, which main then lays over its
 * defaults and the settings file. Parsing ends at the first bad argument, so a run never starts on
 * half-read options. An empty result has two meanings, told apart by error: a message for a bad
 * argument, and an empty text for --help.
 */
#include "app/AppOptions.h"

#include <cmath>
#include <cstdlib>

namespace hl {

std::string AppUsage() {
    return "usage: heartline [--headless] [--content DIR] [--data-dir DIR] [--settings FILE]\n"
           "                 [--lang CODE] [--quit-after SECONDS] [--test-mode] [--set KEY=VALUE]...\n";
}

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument by moving i past it, whatever it looks like: "--lang
        // --headless" makes "--headless" the language and leaves the run in a window.
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--test-mode") o.testMode = true;
        else if (a == "--content") {
            auto v = value("--content");
            if (!v) return std::nullopt;
            o.contentDir = *v;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--settings") {
            auto v = value("--settings");
            if (!v) return std::nullopt;
            o.settingsFile = *v;
        } else if (a == "--lang") {
            auto v = value("--lang");
            if (!v) return std::nullopt;
            o.language = *v;
        } else if (a == "--quit-after") {
            auto v = value("--quit-after");
            if (!v) return std::nullopt;
            char* end = nullptr;
            // strtod stops at the first character it cannot read, so "2.5" ends on the terminator
            // and passes, while "5s" stops at the s and is refused.
            double s = std::strtod(v->c_str(), &end);
            // nan or inf would never end the run; an empty text reads as no number at all.
            if (v->empty() || !end || *end != '\0' || !std::isfinite(s) || s < 0) {
                error = "--quit-after needs a number of seconds, not '" + *v + "'";
                return std::nullopt;
            }
            o.quitAfterSeconds = s;
        } else if (a == "--set") {
            auto v = value("--set");
            if (!v) return std::nullopt;
            // Split at the first '=', so "a=b=c" sets a to "b=c" and "a=" sets an empty value;
            // "=x" has no key and is refused.
            auto eq = v->find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs KEY=VALUE, not '" + *v + "'";
                return std::nullopt;
            }
            o.overrides.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else if (a == "--help" || a == "-h") {
            error = "";
            return std::nullopt;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace hl
