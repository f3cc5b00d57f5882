// GotyaAlbumKeyManager: album keys won and given back.
#include "game/gacha/GotyaAlbumKeyManager.h"

#include <string>

#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/RGoodsManager.h"

namespace hl {

namespace {

void AddKeys(int count) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->goodsManager)
        root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::AlbumKey, std::to_string(count));
}

}  // namespace

const GotyaItemInfo* GotyaAlbumKeyManager::DoAlbumKeyGotya() {
    itemInfo.iconSpriteName = KEY_SPRITE_NAME;
    itemInfo.itemName = LocalizeText("ITEM_TYPE_3");
    itemInfo.typeName = itemInfo.itemName;
    ++m_CompGotyaKeyCount;
    return &itemInfo;
}

// Stored also when no key was won, as the counter always was.
void GotyaAlbumKeyManager::EventSaveGotyaItem() { AddKeys(m_CompGotyaKeyCount); }

void GotyaAlbumKeyManager::EventRemoveResultItem() {
    GotyaItemController::EventRemoveResultItem();
    AddKeys(-m_CompGotyaKeyCount);
    m_CompGotyaKeyCount = 0;
}

}  // namespace hl
