// MyRoomDecoManager: opening and closing the room's decoration cabinet.
#include "game/gacha/MyRoomDecoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hl {

MyRoomDecoManager::MyRoomDecoManager() { RegisterMethod("OnShowDecoCabinet", &MyRoomDecoManager::OnShowDecoCabinet); }

void MyRoomDecoManager::OnShowDecoCabinet() {
    if (MyRoomDecoCabinetManager* cabinet = decoCabinetObj.get()) {
        cabinet->SetShow(true);
        return;
    }
    Log::Info("MyRoomDecoManager: no decoration cabinet");
}

}  // namespace hl
