// GotyaDecoItemManager: ids, pictures and names of the room items.
#include "game/gacha/GotyaDecoItemManager.h"

#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/MyRoomDecoPieces.h"
#include "game/playerdata/UIData.h"

namespace hl {

using eItemType = MyRoomDecoManager::eItemType;

// Describes the room items to the shared pool, with an item's number in plain decimal as its id.
// AllIds counts from "0" to ITEM_COUNT - 1, and Describe turns the picked text back into the
// enumeration value. The base class hands out one record that Describe overwrites, so a caller
// must use it before the next pick.
const SaveKey<std::string>& GotyaDecoItemManager::ListKey() const { return UIData::kDecoItemHaveList; }

const std::vector<std::string>& GotyaDecoItemManager::AllIds() const {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        for (int i = 0; i < MyRoomDecoPieces::ITEM_COUNT; ++i) all.push_back(std::to_string(i));
        return all;
    }();
    return ids;
}

void GotyaDecoItemManager::Describe(const std::string& _id) {
    randItemValue = static_cast<eItemType>(SaveText::ToInt(_id));
    const std::string item = SaveText::Name(randItemValue);
    m_GotyaItemInfo.iconSpriteName = "Icon_Item_" + item;
    m_GotyaItemInfo.itemName = LocalizeText("ITEM_" + item);
    m_GotyaItemInfo.typeName = LocalizeText("MYROOM_ITEM_TITLE");
}

}  // namespace hl
