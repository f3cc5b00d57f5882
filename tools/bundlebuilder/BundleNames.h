// BundleNames: the sample game's 43 asset bundles, in the order the bundle list rows follow
// (row i is the bundle whose number in the game is i).
#pragma once
#include <array>
#include <string_view>

namespace hl::tools {

inline constexpr std::array<std::string_view, 43> kBundleNames = {
    "character_girl",   "event_banner",     "prologue",         "character_boy_1",
    "character_boy_2",  "character_boy_3",  "character_boy_4",  "character_boy_5",
    "character_boy_6",  "bg",               "episode_illust",   "album_chapter_image",
    "select_date_boy_illust", "illust_boy_1", "illust_boy_2",   "illust_boy_3",
    "illust_boy_4",     "illust_boy_5",     "illust_boy_6",     "ministory_illust",
    "illust_album",     "girl_acc",         "girl_arm",         "girl_bottom",
    "girl_face",        "girl_hair",        "girl_set",         "girl_top",
    "highschool_boy_1", "highschool_boy_2", "highschool_boy_3", "highschool_boy_4",
    "highschool_boy_5", "highschool_boy_6", "highschool_girl",  "npc",
    "story_object",     "minicut",          "object_cut",       "story_bg",
    "twitter",          "Global_Image",     "Global_Sns",
};

// Where the bundles lie below the output folder, as below the content server's address.
inline constexpr std::string_view kBundlePath = "Pellwick2_Global/AOS/";

}  // namespace hl::tools
