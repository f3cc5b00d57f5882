// GachaServices: what the gacha implements for lower rooms: the decoration share the album shows.
#pragma once

namespace hl {

class Engine;

void RegisterGachaServices(Engine& engine);

}  // namespace hl
