// GotyaDecoInteriorManager: the interior-piece pool: one of 25 pieces (a design on a slot),
// owned in "InteriorHaveItemList" as "{design}_{slot}" numbers.
#pragma once
#include <string>
#include <vector>

#include "game/gacha/GotyaRoomListPool.h"
#include "game/gacha/MyRoomDecoManager.h"

namespace hl {

class GotyaDecoInteriorManager : public ComponentT<GotyaDecoInteriorManager, GotyaRoomListPool> {
public:
    MyRoomDecoManager::eDesignType m_RandomDesign = MyRoomDecoManager::eDesignType::Vintage;
    MyRoomDecoManager::eInteriorType m_RandomInterior = MyRoomDecoManager::eInteriorType::Bottom;
    std::string m_RandomInteriorItem;  // the id of the last pick

    bool SaveAndSetDecoInteriorGotya() { return SaveAndSetGotya(); }
    const GotyaItemInfo* DoInteriorGotya() { return DoGotya(); }

protected:
    const SaveKey<std::string>& ListKey() const override;
    const std::vector<std::string>& AllIds() const override;
    void Describe(const std::string& _id) override;
};

}  // namespace hl
