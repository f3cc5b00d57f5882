// MyRoomDecoManager: the heroine's room decoration. It carries the decoration vocabulary the
// gacha's room pools, the room, its cabinet and the decoration score share: 5 designs x 5
// interior slots, and 20 room items. The saved lists hold the enumeration numbers. In the
// room it opens the decoration cabinet.
//
// Rules: the cabinet is a layer of the room (MyRoomDecoCabinetManager); here it is an empty
// layer with a close button that later screens fill. Main thread only.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/vocabulary/MyRoomDecoTypes.h"

namespace hl {

// The room's decoration cabinet: a layer opened over the room and closed by its button or
// the back key.
class MyRoomDecoCabinetManager : public ComponentT<MyRoomDecoCabinetManager, RLayerController> {
public:
    MyRoomDecoCabinetManager();

    void SetShow(bool show);
    void OnCloseBtn() { SetShow(false); }
};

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
