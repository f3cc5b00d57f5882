// WaitRoomAddOns: the engine's list of the wait room's add-ons.
#include "game/hub/WaitRoomAddOns.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/framework/root/GameCatalog.h"

namespace hl {

// An unknown name gives nullptr and leaves the map unchanged, where indexing would insert an empty
// entry; an add-on must test the result.
GameObject* WaitRoomSceneParts::Button(const std::string& name) const {
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : it->second;
}

WaitRoomAddOns& WaitRoomAddOns::Of(Engine& engine) {
    if (WaitRoomAddOns* list = engine.GetService<WaitRoomAddOns>()) return *list;
    auto list = std::make_shared<WaitRoomAddOns>();
    // The service entry keeps the list alive once the local pointer goes, so the returned
    // reference stays valid.
    engine.SetService<WaitRoomAddOns>(list);
    return *list;
}

void WaitRoomAddOns::Add(GameCatalog& catalog, AddOn addOn) { Of(catalog.engine()).Add(std::move(addOn)); }

// An add-on must not call Add from inside this loop: growing the vector would invalidate the
// iteration.
void WaitRoomAddOns::Run(WaitRoomSceneParts& parts) const {
    for (const AddOn& addOn : m_AddOns) addOn(parts);
}

}  // namespace hl
