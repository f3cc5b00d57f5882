// BundleNames: the 43 asset bundles by number; row i of the bundle list describes bundle i,
// so the order here is the order of the list and of the bundle builder.
#pragma once
#include <string>

#include "game/framework/vocabulary/EnumNames.h"

namespace hl::BundleTypes {

// clang-format off
#define HL_ENUM_BundleName(X) X(character_girl, 0) X(event_banner, 1) X(prologue, 2) \
    X(character_boy_1, 3) X(character_boy_2, 4) X(character_boy_3, 5) X(character_boy_4, 6) \
    X(character_boy_5, 7) X(character_boy_6, 8) X(bg, 9) X(episode_illust, 10) X(album_chapter_image, 11) \
    X(select_date_boy_illust, 12) X(illust_boy_1, 13) X(illust_boy_2, 14) X(illust_boy_3, 15) \
    X(illust_boy_4, 16) X(illust_boy_5, 17) X(illust_boy_6, 18) X(ministory_illust, 19) X(illust_album, 20) \
    X(girl_acc, 21) X(girl_arm, 22) X(girl_bottom, 23) X(girl_face, 24) X(girl_hair, 25) X(girl_set, 26) \
    X(girl_top, 27) X(highschool_boy_1, 28) X(highschool_boy_2, 29) X(highschool_boy_3, 30) \
    X(highschool_boy_4, 31) X(highschool_boy_5, 32) X(highschool_boy_6, 33) X(highschool_girl, 34) \
    X(npc, 35) X(story_object, 36) X(minicut, 37) X(object_cut, 38) X(story_bg, 39) X(twitter, 40) \
    X(Global_Image, 41) X(Global_Sns, 42)
#define HL_ENUM_eRandomMentType(X) X(RESOURCE_DOWN_MENT_1, 0) X(RESOURCE_DOWN_MENT_2, 1) \
    X(RESOURCE_DOWN_MENT_3, 2) X(RESOURCE_DOWN_MENT_4, 3) X(RESOURCE_DOWN_MENT_5, 4) \
    X(RESOURCE_DOWN_MENT_6, 5) X(RESOURCE_DOWN_MENT_7, 6)
// clang-format on

HL_DEFINE_ENUM(BundleName, HL_ENUM_BundleName)
HL_DEFINE_ENUM(eRandomMentType, HL_ENUM_eRandomMentType)

}  // namespace hl::BundleTypes

namespace hl {
HL_ENUM_INFO(BundleTypes::BundleName, HL_ENUM_BundleName)
HL_ENUM_INFO(BundleTypes::eRandomMentType, HL_ENUM_eRandomMentType)

// One picture of one bundle, by its name without ".png".
struct BundlePictureName {
    BundleTypes::BundleName bundle{};
    std::string name;
    bool operator==(const BundlePictureName&) const = default;
};
}  // namespace hl
