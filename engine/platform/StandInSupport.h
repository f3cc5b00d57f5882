// What the desktop stand-ins of the vendor services share: asking the player, and files
// written so that a crash leaves the old file or the new one.
//
// Rules for every stand-in: main thread only; every answer that a real service sends later is
// posted to the engine's ServiceResultQueue and so arrives on a later frame. Ask, when set,
// shows the player a question and returns the button's index, or nothing when nobody can be
// asked: then the scripted answer holds. A question speaks the game's language (the
// localization table's "STANDIN_..." rows, English without them); its buttons keep English
// names for the settings that answer when there is no window. A service's posted answers refer
// to it: keep it registered until the engine shuts down (replace services before the first
// frame only).
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ServiceResultQueue.h"
#include "engine/storage/SafeFiles.h"

namespace hl {

// A button of a question: the English name an answer setting gives ("buy"), and its caption.
struct QuestionButton {
    std::string name;
    std::string caption;
};
// What a stand-in asks: its first button says yes, its last one no.
struct Question {
    std::string title;
    std::string message;
    std::vector<QuestionButton> buttons;
};
using AskPlayer = std::function<std::optional<int>(const Question& question)>;

namespace local {

// Writes next to the target (never through a link planted there) and renames (ReplaceFile).
bool WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size,
                         Keep keep = Keep::ThroughCrash);
// The localization table's text of the key in the game's language, else the English; each
// "{i}" filled with args[i].
std::string BoxText(std::string_view key, std::string_view english, const std::vector<std::string>& args = {});
// A button named in English, captioned by the table's text of the key.
QuestionButton Button(std::string_view name, std::string_view key);
// True when the player picks the first button; the scripted answer when nobody can be asked.
bool Asked(const AskPlayer& ask, const Question& question, bool scripted);

}  // namespace local
}  // namespace hl
