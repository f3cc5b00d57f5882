// Painter: draws a listed picture the way its kind is used (see PictureKind), at its size.
//
// Rules: the words are given already looked up (the list's text, or its localization key's
// text in the picture's language); a picture whose words do not fit its box at a readable
// size is refused with a message. Same picture and words, same pixels.
//
// Screen pictures: a whole-screen illustration (1280 high) keeps its people above its bottom
// 140 rows, where the end picture lays its buttons, and every sky keeps its sun and moon below
// the top band a screen lays over it. A composed picture gives each of its people the look of
// `look=` in their order, and `set=yes` dresses the heroine as a set look does.
#pragma once
#include <optional>
#include <string>

#include "engine/image/Image.h"
#include "tools/bundlebuilder/ArtText.h"
#include "tools/bundlebuilder/PictureList.h"

namespace hl::tools {

// Where a picture's words go and how they are set.
struct PlacedText {
    Language language = Language::English;
    TextBox box;
    TextStyle style;
    TextLayout layout;
};

// The smallest text size a player can read at the picture's drawn size.
inline constexpr int kSmallestText = 14;

// Empty when the kind carries no words or none were given.
std::optional<PlacedText> PlaceText(const ListedPicture& picture, const std::string& words);
std::optional<Image> DrawPicture(const ListedPicture& picture, const std::string& words, std::string* error);

// A house ad's placeholder picture: a scene and a thing chosen by the picture's name, with
// the game's name in its title band (its initials when the whole name cannot be read at that
// size).
Image DrawAdPicture(const std::string& pictureName, const std::string& gameName, int width, int height);

}  // namespace hl::tools
