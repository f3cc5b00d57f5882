// GotyaAlbumKeyManager: the album-key pool. Never full; the batch is a count of keys, added
// to the album-key currency at the save and subtracted again by a take-back.
#pragma once
#include "game/gacha/GotyaItemController.h"

namespace hl {

class GotyaAlbumKeyManager : public ComponentT<GotyaAlbumKeyManager, GotyaItemController> {
public:
    static constexpr const char* KEY_SPRITE_NAME = "image_key_1";

    GotyaItemInfo itemInfo;
    int m_CompGotyaKeyCount = 0;  // keys won in this batch

    const GotyaItemInfo* DoAlbumKeyGotya();

    void EventSaveGotyaItem() override;
    void EventResetSaveGotyaItem() override { m_CompGotyaKeyCount = 0; }
    void EventRemoveResultItem() override;
    bool CheckHaveAllItem() override { return false; }
};

}  // namespace hl
