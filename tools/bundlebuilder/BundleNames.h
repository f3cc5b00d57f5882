// BundleNames: the sample game's 43 asset bundles, in the order the bundle list rows follow
// (row i is the bundle whose number in the game is i).
#pragma once
#include <array>
#include <string_view>

#include "game/framework/vocabulary/BundleNames.h"

namespace hl::tools {

// The game's own list of bundle numbers, so the two can never disagree.
inline constexpr std::array<std::string_view, 43> kBundleNames = {
#define HL_BUNDLE_NAME_TEXT(name, value) #name,
    HL_ENUM_BundleName(HL_BUNDLE_NAME_TEXT)
#undef HL_BUNDLE_NAME_TEXT
};

// Where the bundles lie below the output folder, as below the content server's address.
inline constexpr std::string_view kBundlePath = "Pellwick2_Global/AOS/";

}  // namespace hl::tools
