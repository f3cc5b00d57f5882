// GotyaDecoItemManager: the room-item pool: one of 20 items, owned in "DecoItemHaveList" as
// item numbers.
#pragma once
#include <string>
#include <vector>

#include "game/gacha/GotyaRoomListPool.h"
#include "game/gacha/MyRoomDecoManager.h"

namespace hl {

class GotyaDecoItemManager : public ComponentT<GotyaDecoItemManager, GotyaRoomListPool> {
public:
    MyRoomDecoManager::eItemType randItemValue = MyRoomDecoManager::eItemType::Slipper;

    bool SaveAndSetDecoItemGotya() { return SaveAndSetGotya(); }
    const GotyaItemInfo* DoDeocoItemGotya() { return DoGotya(); }

protected:
    const SaveKey<std::string>& ListKey() const override;
    const std::vector<std::string>& AllIds() const override;
    void Describe(const std::string& _id) override;
};

}  // namespace hl
