// MyRoomDecoManager: the heroine's room decoration. Its member types name the designs, the
// interior slots and the room items (their counts and ids: MyRoomDecoPieces). The saved lists
// hold the enumeration numbers. In the room it opens the decoration cabinet.
//
// Rules: the cabinet is a layer of the room (MyRoomDecoCabinetManager). Main thread only.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/vocabulary/MyRoomDecoTypes.h"
#include "game/gacha/MyRoomDecoCabinet.h"
#include "game/gacha/MyRoomDecoPieces.h"

namespace hl {

class MyRoomDecoManager : public ComponentT<MyRoomDecoManager> {
public:
    using eDesignType = MyRoomDecoTypes::eDesignType;
    using eInteriorType = MyRoomDecoTypes::eInteriorType;
    using eItemType = MyRoomDecoTypes::eItemType;

    Ref<MyRoomDecoCabinetManager> decoCabinetObj;

    MyRoomDecoManager();

    void OnShowDecoCabinet();
};

}  // namespace hl
