// HubServices: the wardrobe's cells reach the wait room while it is loaded.
#include "game/hub/HubServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/WardrobeHub.h"

namespace hl {

namespace {
// Finds the room anew on each call instead of keeping a pointer, so a call made while the wait
// room is not loaded does nothing.
class WaitRoomWardrobe : public WardrobeHub {
public:
    void ShowClothCabinet() override {
        WaitRoomSceneManager* room = WaitRoomSceneManager::FindInstance();
        if (room && room->outSideContents) room->outSideContents->ShowClothCabinet();
    }
    void OnPackageBtn() override {
        if (WaitRoomSceneManager* room = WaitRoomSceneManager::FindInstance()) room->OnPackageBtn();
    }
};
}  // namespace

// Registered under the interface type WardrobeHub, so callers in the wardrobe need not know the
// wait room's classes.
void RegisterHubServices(Engine& engine) { engine.SetService<WardrobeHub>(std::make_shared<WaitRoomWardrobe>()); }

}  // namespace hl
