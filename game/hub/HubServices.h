// HubServices: what the hub implements for lower rooms: the wardrobe's way into the wait room.
#pragma once

namespace hl {

class Engine;

void RegisterHubServices(Engine& engine);

}  // namespace hl
