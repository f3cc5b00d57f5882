// WaitPlaceTypes: the hub's places. The wait place's manager exposes them as its own member
// type; they stand here so the place tabs and the saved selections can name them before the
// hub exists. Numbers are what the saves hold.
#pragma once
#include "game/framework/EnumNames.h"

namespace hl::WaitPlaceTypes {

#define HL_ENUM_eWaitPlaceType(X) X(MyRoom, 0) X(OutSide, 1) X(MAXCOUNT, 2) X(Undefine, 3)

HL_DEFINE_ENUM(eWaitPlaceType, HL_ENUM_eWaitPlaceType)

}  // namespace hl::WaitPlaceTypes

namespace hl {
HL_ENUM_INFO(WaitPlaceTypes::eWaitPlaceType, HL_ENUM_eWaitPlaceType)
}  // namespace hl
