// InviteBoyScreens: the scene data of the invited boy (the pair and their chat bubbles in the
// outside place) and the invite and boy-ticket popup templates, registered at the wait room's
// slot paths "Prefab/Popup/WaitRoom/InvitePop" and ".../InviteTicketUsePop".
#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

class InviteBoyManager;

// The display and its bubbles under the outside place; the display goes into displaySlot.
void BuildInviteBoyDisplay(GameObject* outSide, Ref<InviteBoyManager>& displaySlot);
std::unique_ptr<GameObject> BuildInvitePop();
std::unique_ptr<GameObject> BuildInviteTicketPop();

}  // namespace hl
