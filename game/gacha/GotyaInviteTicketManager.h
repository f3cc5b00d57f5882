// GotyaInviteTicketManager: the invitation pool: the invitation of one of the six boys whose
// "{boy}_isInvite" key still reads false. Full when every boy can be invited.
#pragma once
#include <vector>

#include "game/framework/vocabulary/CommonDefine.h"
#include "game/gacha/GotyaItemController.h"

namespace hl {

class GotyaInviteTicketManager : public ComponentT<GotyaInviteTicketManager, GotyaItemController> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    static constexpr const char* TICKET_SPRITE_NAME = "ticket_{0}";

    std::vector<eCharacterType> inviteBoyTypeList;           // still available
    std::vector<eCharacterType> compGotyaInviteBoyTypeList;  // won in this batch
    GotyaItemInfo itemInfo;

    void SetInviteManager();
    const GotyaItemInfo* DoInviteTicketGotya();

    void EventSaveGotyaItem() override;
    void EventResetSaveGotyaItem() override { compGotyaInviteBoyTypeList.clear(); }
    void EventRemoveResultItem() override;
    bool CheckHaveAllItem() override;

    static bool IsInvite(eCharacterType _boy);
};

}  // namespace hl
