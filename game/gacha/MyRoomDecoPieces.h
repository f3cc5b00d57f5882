// MyRoomDecoPieces: how many decoration pieces of each kind there are, and the id an interior
// piece (a design on a slot) is saved under. The room, its cabinets, the gacha's room pools and
// the decoration score all count and name the pieces this way, so it stands apart from each.
#pragma once
#include <string>

#include "game/framework/vocabulary/MyRoomDecoTypes.h"

namespace hl::MyRoomDecoPieces {

// The designs and slots a room piece can have, and the room items (the MAXCOUNT members).
inline constexpr int DESIGN_COUNT = static_cast<int>(MyRoomDecoTypes::eDesignType::MAXCOUNT);
inline constexpr int INTERIOR_COUNT = static_cast<int>(MyRoomDecoTypes::eInteriorType::MAXCOUNT);
inline constexpr int ITEM_COUNT = static_cast<int>(MyRoomDecoTypes::eItemType::MAXCOUNT);

// "{design}_{slot}" by their numbers, as "InteriorHaveItemList" holds an interior piece.
inline std::string PieceId(MyRoomDecoTypes::eDesignType _design, MyRoomDecoTypes::eInteriorType _slot) {
    return std::to_string(EnumValue(_design)) + "_" + std::to_string(EnumValue(_slot));
}

}  // namespace hl::MyRoomDecoPieces
