// HubSetup: the hub's front door: the waiting room, date choice, his room, album and record
// scenes; the wait room's hint shop, invitation, his-room choice and ticket popups by slot;
// the album's memory choice and prompt popups; the settings popup the title offers. Its
// service (the wardrobe's way into the wait room) is in HubServices.
#pragma once

namespace hl {

class GameCatalog;

void InstallHub(GameCatalog& catalog);

}  // namespace hl
