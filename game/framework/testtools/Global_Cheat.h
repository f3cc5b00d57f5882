// Global_Cheat: the tester's cheat panel: 3000 gold more or less, straight through the gold
// writer (no sound, no event), shown on the currency display; and clearing the bundle cache so
// every bundle is downloaded again.
//
// Rules: every cheat acts only in test mode. The buttons are bound by name in the scene data.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/furniture/GoodsDisplay.h"

namespace hl {

class Global_Cheat : public ComponentT<Global_Cheat> {
public:
    static constexpr int kCoinStep = 3000;

    Ref<GoodsDisplay> m_GoodsContents;

    Global_Cheat();

    void AddCoin() { ChangeCoin(kCoinStep); }
    void RemoveCoin() { ChangeCoin(-kCoinStep); }
    void ClearCache();

private:
    void ChangeCoin(int change);
};

}  // namespace hl
