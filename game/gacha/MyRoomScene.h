// MyRoomScene: the heroine's room's scene data, added to the wait room's room place: the five
// interior slots, the twenty items with the cat, her figure, the show toggle, the buttons with
// their new marks, the decoration cabinet and the album popups.
#pragma once

#include "engine/core/GameObject.h"
#include "game/gacha/MyRoomDecoCabinet.h"

namespace hl {

struct WaitRoomSceneParts;

// The decoration cabinet on the room (MyRoomCabinetScene.cpp); the room view fills the
// interior page.
struct DecoCabinetParts {
    MyRoomDecoCabinetManager* manager;
    MyRoomInteriorDecoCabinet* interiorPage;
};
DecoCabinetParts BuildDecoCabinet(GameObject* room);

// The room's decoration pictures shipped under content/Texture/MyRoom, as the "MyRoom" atlas.
void RegisterMyRoomPictures();
// Puts the room's contents on the wait room's room place (a wait-room add-on).
void AddMyRoomToWaitRoom(WaitRoomSceneParts& parts);

}  // namespace hl
