// What the desktop stand-ins of the vendor services share: asking the player, and files
// written so that a crash leaves the old file or the new one.
//
// Rules for every stand-in: main thread only; every answer that a real service sends later is
// posted to the engine's ServiceResultQueue and so arrives on a later frame. Ask, when set,
// shows the player a choice and returns the button's index, or nothing when no window can show
// it: then the scripted answer holds. A service's posted answers refer to it: keep it
// registered until the engine shuts down (replace services before the first frame only).
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ServiceResultQueue.h"

namespace hl {

using AskPlayer =
    std::function<std::optional<int>(const std::string& title, const std::string& message, const std::vector<std::string>& buttons)>;

namespace local {

// Writes next to the target (never through a link planted there) and renames.
bool WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size);
// True when the player picks the first button; the scripted answer when nobody can be asked.
bool Asked(const AskPlayer& ask, const std::string& title, const std::string& message,
           const std::vector<std::string>& buttons, bool scripted);

}  // namespace local
}  // namespace hl
