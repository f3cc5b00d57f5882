// HubScreenTypes: the wait place's places and the room's tabs. The wait place manager and
// the room contents expose them as their own member types; they stand here so the screen
// selections of the save models can carry them before those screens exist.
#pragma once
#include "game/framework/vocabulary/EnumNames.h"

namespace hl::HubScreenTypes {

// clang-format off
// MAXCOUNT counts the places; a place tab that names none carries it.
#define HL_ENUM_eWaitPlaceType(X) X(MyRoom, 0) X(OutSide, 1) X(MAXCOUNT, 2) X(Undefine, 3)
#define HL_ENUM_eOpenTapType(X) X(OnGotYa, 0) X(OnDecoItem, 1) X(OnMemoryBox, 2) X(OnMiniStory, 3) \
    X(OnMemoryAlbum, 4) X(Undefine, 5)
// clang-format on

HL_DEFINE_ENUM(eWaitPlaceType, HL_ENUM_eWaitPlaceType)
HL_DEFINE_ENUM(eOpenTapType, HL_ENUM_eOpenTapType)

}  // namespace hl::HubScreenTypes

namespace hl {
HL_ENUM_INFO(HubScreenTypes::eWaitPlaceType, HL_ENUM_eWaitPlaceType)
HL_ENUM_INFO(HubScreenTypes::eOpenTapType, HL_ENUM_eOpenTapType)
}  // namespace hl
