// MyRoomDecoManager: the heroine's room decoration. It carries the decoration vocabulary the
// gacha's room pools, the room, its cabinet and the decoration score share: 5 designs x 5
// interior slots, and 20 room items. The saved lists hold the enumeration numbers. In the
// room it opens the decoration cabinet.
//
// Rules: the cabinet is a layer of the room (MyRoomDecoCabinetManager). Main thread only.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/vocabulary/MyRoomDecoTypes.h"
#include "game/gacha/MyRoomDecoCabinet.h"

namespace hl {

class MyRoomDecoManager : public ComponentT<MyRoomDecoManager> {
public:
    using eDesignType = MyRoomDecoTypes::eDesignType;
    using eInteriorType = MyRoomDecoTypes::eInteriorType;
    using eItemType = MyRoomDecoTypes::eItemType;

    // The designs and slots a room piece can have, and the room items (the MAXCOUNT members).
    static constexpr int DESIGN_COUNT = static_cast<int>(eDesignType::MAXCOUNT);
    static constexpr int INTERIOR_COUNT = static_cast<int>(eInteriorType::MAXCOUNT);
    static constexpr int ITEM_COUNT = static_cast<int>(eItemType::MAXCOUNT);

    Ref<MyRoomDecoCabinetManager> decoCabinetObj;

    MyRoomDecoManager();

    void OnShowDecoCabinet();
};

}  // namespace hl
