// A booted game in the gacha scene, with the helpers the gacha tests share: tickets, saved
// texts, the pools, the scripted rewarded video and the common popup's last request.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/ads/KavoGlobalVideoAdManager.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/gacha/GotyaAlbumKeyManager.h"
#include "game/gacha/GotyaDecoInteriorManager.h"
#include "game/gacha/GotyaDecoItemManager.h"
#include "game/gacha/GotyaInviteTicketManager.h"
#include "game/gacha/GotyaResultController.h"
#include "game/gacha/GotyaSceneManager.h"
#include "game/gacha/GotyaSpecialClothManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/support/BootedGame.h"

namespace hl::test {

class GachaFixture : public ::testing::Test {
protected:
    using eGotyaItemType = CommonDefine::eGotyaItemType;

    explicit GachaFixture(BootOptions options = {}) : g(std::move(options)) {}

    void SetUp() override {
        ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
        ASSERT_TRUE(g.scenes().OnChangeScene(CommonDefine::eScene::Scene_Gotya, true));
        ASSERT_TRUE(g.RunUntilScene("Scene_Gotya"));
        scene = GotyaSceneManager::FindInstance();
        ASSERT_NE(scene, nullptr);
        result = scene->gotyaResultCtrl.get();
        ASSERT_NE(result, nullptr);
    }

    DataManager& data() { return *g.root()->dataManager; }
    RGoodsManager& goods() { return *g.root()->goodsManager; }
    std::string Saved(const std::string& key) { return data().GetData(key, "<absent>"); }
    void Save(const std::string& key, const std::string& value) { data().SaveCurData(key, value); }
    void SetTickets(int n) { goods().canGotyaValue(std::to_string(n)); }
    int Tickets() { return std::stoi(goods().canGotyaValue()); }
    int Keys() { return std::stoi(goods().canOpenKeyValue()); }
    int GotyaMission() { return std::stoi(Saved("MissionGotya") == "<absent>" ? "0" : Saved("MissionGotya")); }
    bool BackBlocked() { return g.root()->backManager->isDontUseESC; }
    bool ResultShown() { return result->resultRoot->activeSelf(); }
    const CommonPopupRequest* LastAlert() {
        const auto& asked = g.root()->popupManager->commonPopups;
        return asked.empty() ? nullptr : &asked.back();
    }
    size_t AlertCount() { return g.root()->popupManager->commonPopups.size(); }

    // Only one pool may win: the others weigh nothing.
    void OnlyPool(eGotyaItemType type) {
        for (auto& pool : result->gotyaItemArr)
            pool->gotyaRateInfo.gotyaRate = pool->gotyaRateInfo.gotyaItemType == type ? "100" : "0";
    }
    void AllWeights(const char* weight) {
        for (auto& pool : result->gotyaItemArr) pool->gotyaRateInfo.gotyaRate = weight;
    }
    // Runs frames until the batch has ended in a result (the mascot's clip included) or an alert.
    void RunBatch() { g.game().Advance(2); }

    KavoGlobalVideoAdManager& video() { return *KavoGlobalVideoAdManager::Instance(); }

    BootedGame g;
    GotyaSceneManager* scene = nullptr;
    GotyaResultController* result = nullptr;
};

}  // namespace hl::test
