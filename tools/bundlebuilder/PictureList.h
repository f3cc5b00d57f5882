// PictureList: the content's lists of pictures to draw, one a line: bundle, picture name
// (without ".png"), width, height, kind, then the kind's settings (`key=value`) and, for
// pictures that carry words, their text: "quoted" (a "\n" in it starts a new paragraph) or
// @KEY, a key of the localization table. White space separates; "#" starts a comment
// outside quotes. The texture list has no bundle column: its name is the content path.
//
// Rules: a bundle must be one of the 43 names; a picture name is letters, digits, "_", "-"
// and "." only (it becomes an entry name); sizes are 1..4096; a picture appears once per
// bundle; the kind is one of kKindNames. Any fault is reported with its line number and
// nothing is returned.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hl::tools {

enum class PictureKind {
    Text,          // words set in a real font, wrapped to the picture
    Button,        // style=, state=normal|pressed|disabled, optional caption text
    Tab,           // state=normal|selected, optional caption text
    Frame,         // a card or popup backdrop: rounded panel with a border
    Box,           // a plain rounded box
    CheckBox,      // state=checked|unchecked
    Input,         // a name field: box, hint text and caret
    Background,    // scene=school|classroom|park|rooftop|room|street|sky|season, time=day|night
    Figure,        // who=, look=, age=, a standing person at full height
    Face,          // who=, emotion=, a head close-up
    Look,          // who=girl piece=hair|top|bottom|set|arm|acc look=: one clothing layer
    Illustration,  // who=a,b scene= thing=, with a title band
    Album,         // as an illustration, in a photo frame
    Cut,           // as an illustration, a story moment
    Icon,          // who= or piece=, a small tile
    Egg,           // piece=whole|top|bottom colour=: a prize egg, whole or one half of its shell
    Thing,         // thing= design= tile=yes: a room item, a piece of furniture or a currency (Things.h)
    Logo,          // the game's title: its words over a heart, with sparkles and a ribbon
};

inline constexpr std::string_view kKindNames[] = {"text",   "button", "tab",  "frame", "box",
                                                  "check",  "input",  "background", "figure", "face",
                                                  "look",   "illustration", "album", "cut", "icon", "egg",
                                                  "thing",  "logo"};

struct ListedPicture {
    std::string bundle;  // empty in the texture list
    std::string name;    // without ".png"; the content path in the texture list
    int width = 0;
    int height = 0;
    PictureKind kind = PictureKind::Box;
    std::map<std::string, std::string> settings;
    std::string text;     // the words as listed ("quoted")
    std::string textKey;  // or the localization key they come from (@KEY)
    int line = 0;         // in the list, for messages

    std::string Setting(const std::string& key, const std::string& fallback = "") const {
        auto it = settings.find(key);
        return it == settings.end() ? fallback : it->second;
    }
};

std::optional<std::vector<ListedPicture>> ParsePictureList(const std::string& text, std::string* error);
// The texture list: path (safe names joined by "/", without ".png"), width, height, kind...;
// a listed picture's bundle stays empty and its name is the path.
std::optional<std::vector<ListedPicture>> ParseTextureList(const std::string& text, std::string* error);
std::optional<std::vector<ListedPicture>> ReadPictureList(const std::filesystem::path& file, std::string* error,
                                                          bool textures = false);

}  // namespace hl::tools
