// The cheat panel's gold and cache buttons.
#include "game/framework/testtools/Global_Cheat.h"

#include "engine/bundles/BundleCache.h"
#include "engine/core/Engine.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/services/PlayerProgress.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

// BuildTestPopup binds its buttons by these strings, so a string changed here must change there
// too.
Global_Cheat::Global_Cheat() {
    RegisterMethod<Global_Cheat>("AddCoin", &Global_Cheat::AddCoin);
    RegisterMethod<Global_Cheat>("RemoveCoin", &Global_Cheat::RemoveCoin);
    RegisterMethod<Global_Cheat>("ClearCache", &Global_Cheat::ClearCache);
}

// The store is written first and read back for the display. With 1000 gold, a change of -3000
// passes "-2000" to the writer, which stores "0", and the display gets "-3000" with the total "0".
// Without a display the gold still changes.
void Global_Cheat::ChangeCoin(int change) {
    PlayerProgress* goods = FindPlayerProgress();
    if (!IsTestMode() || !goods) return;
    using eGoodsType = CommonDefine::eGoodsType;
    // The writer stores "0" for a total below zero.
    goods->WriteGoldQuietly(std::to_string(SaveText::ToInt(goods->GoodsValue(eGoodsType::Gold)) + change));
    if (GoodsDisplay* display = m_GoodsContents.get())
        display->OnEventSetGold(std::to_string(change), goods->GoodsValue(eGoodsType::Gold));
}

void Global_Cheat::ClearCache() {
    if (!IsTestMode()) return;
    InstallBundleCache(Engine::Current()).Clear();
}

}  // namespace hl
