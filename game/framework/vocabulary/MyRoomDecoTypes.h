// MyRoomDecoTypes: the room-decoration vocabulary (designs, interior slots, room items). The
// room's manager exposes them as its own member types; they stand here so the event bus can
// carry them before the room exists. Numbers are what the saves hold.
#pragma once
#include "game/framework/vocabulary/EnumNames.h"

namespace hl::MyRoomDecoTypes {

// clang-format off
#define HL_ENUM_eDesignType(X) X(Vintage, 0) X(Romantic, 1) X(Nature, 2) X(Space, 3) X(Vivid, 4) X(MAXCOUNT, 5)
// Carpet is no slot: it only names the decoration drawn on the bed.
#define HL_ENUM_eInteriorType(X) X(Bottom, 0) X(Wall, 1) X(BookShelf, 2) X(Desk, 3) X(Bed, 4) X(MAXCOUNT, 5) \
    X(Carpet, 6)
#define HL_ENUM_eItemType(X) X(Slipper, 0) X(DryFlower, 1) X(Lotion, 2) X(Mirror, 3) X(Window, 4) X(Coushion, 5) \
    X(RabbitDoll, 6) X(TurtleDoll, 7) X(Garland, 8) X(MiniPot, 9) X(NovelBooks, 10) X(Clock, 11) \
    X(MemoryFrame, 12) X(StandLight, 13) X(MajorBooks, 14) X(Radio, 15) X(Laptop, 16) X(Carpet, 17) \
    X(MoonLight, 18) X(Cat, 19) X(MAXCOUNT, 20)
// clang-format on

HL_DEFINE_ENUM(eDesignType, HL_ENUM_eDesignType)
HL_DEFINE_ENUM(eInteriorType, HL_ENUM_eInteriorType)
HL_DEFINE_ENUM(eItemType, HL_ENUM_eItemType)

}  // namespace hl::MyRoomDecoTypes

namespace hl {
HL_ENUM_INFO(MyRoomDecoTypes::eDesignType, HL_ENUM_eDesignType)
HL_ENUM_INFO(MyRoomDecoTypes::eInteriorType, HL_ENUM_eInteriorType)
HL_ENUM_INFO(MyRoomDecoTypes::eItemType, HL_ENUM_eItemType)
}  // namespace hl
