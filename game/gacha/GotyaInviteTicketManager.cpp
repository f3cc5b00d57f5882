// GotyaInviteTicketManager: invitations won and given back.
#include "game/gacha/GotyaInviteTicketManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"

namespace hl {

namespace {

// Draws invitations for boys who are neither invited in the save nor already won in this batch.
// Each draw rebuilds the list of available boys, picks one and adds him to the batch list; the
// save event then writes the batch. That list outlives the save, because the take-back needs it to
// know whose keys to reset.
void StoreInvite(CommonDefine::eCharacterType boy, bool invite) {
    if (DataManager* data = DataManager::Find())
        data->Write(CharacterKeys::kIsInvite.With({EnumName(boy)}), invite);
}

}  // namespace

// Without a data manager a boy counts as not invited.
bool GotyaInviteTicketManager::IsInvite(eCharacterType _boy) {
    const DataManager* data = DataManager::Find();
    return data && data->Read(CharacterKeys::kIsInvite.With({EnumName(_boy)}));
}

void GotyaInviteTicketManager::SetInviteManager() {
    inviteBoyTypeList.clear();
    for (int i = EnumValue(eCharacterType::boy_1); i <= EnumValue(eCharacterType::boy_6); ++i) {
        const auto boy = static_cast<eCharacterType>(i);
        // A boy won earlier in the batch still reads false in the save, so the batch list must be
        // checked too, or a six-draw could give him twice.
        const bool won = std::find(compGotyaInviteBoyTypeList.begin(), compGotyaInviteBoyTypeList.end(), boy) !=
                         compGotyaInviteBoyTypeList.end();
        if (!IsInvite(boy) && !won) inviteBoyTypeList.push_back(boy);
    }
}

bool GotyaInviteTicketManager::CheckHaveAllItem() {
    SetInviteManager();
    return inviteBoyTypeList.empty();
}

const GotyaItemInfo* GotyaInviteTicketManager::DoInviteTicketGotya() {
    SetInviteManager();
    // A full pool is never chosen; asked anyway, it describes nothing.
    if (inviteBoyTypeList.empty()) return nullptr;
    // The list must not be empty here, which the test above ensures.
    const eCharacterType boy = *Engine::Current().random().Choose(inviteBoyTypeList);
    itemInfo.iconSpriteName = SaveText::Format(TICKET_SPRITE_NAME, {std::to_string(EnumValue(boy))});
    const DataManager* data = DataManager::Find();
    const std::string name = data && data->characterData ? data->characterData->GetBoyName(boy) : std::string(EnumName(boy));
    itemInfo.itemName = SaveText::Format(LocalizeText("INVITE_TICKET_NAME"), {name});
    itemInfo.typeName = LocalizeText("ITEM_TYPE_1");
    // From here on the boy is out of the pool, until the batch is forgotten or taken back.
    compGotyaInviteBoyTypeList.push_back(boy);
    return &itemInfo;
}

void GotyaInviteTicketManager::EventSaveGotyaItem() {
    for (eCharacterType boy : compGotyaInviteBoyTypeList)
        if (!IsInvite(boy)) StoreInvite(boy, true);
}

void GotyaInviteTicketManager::EventRemoveResultItem() {
    GotyaItemController::EventRemoveResultItem();
    // These boys were drawn while their keys read false, so writing false restores the earlier
    // state.
    for (eCharacterType boy : compGotyaInviteBoyTypeList) StoreInvite(boy, false);
    compGotyaInviteBoyTypeList.clear();
}

}  // namespace hl
