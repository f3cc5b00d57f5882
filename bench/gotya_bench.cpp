// Gacha draws: 10,000 draws in batches of six over the five prize pools (the weighted choice,
// the pool's pick with its full test, and the pools' save at each batch's end), per draw.
// Once from an empty save, where the pools fill up and drop out; once with every batch taken
// back after its save, so the pools never fill and every draw picks among many prizes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameSetup.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/Global_Base.h"
#include "game/gacha/GotyaAlbumKeyManager.h"
#include "game/gacha/GotyaDecoInteriorManager.h"
#include "game/gacha/GotyaDecoItemManager.h"
#include "game/gacha/GotyaInviteTicketManager.h"
#include "game/gacha/GotyaResultController.h"
#include "game/gacha/GotyaRoomListPool.h"
#include "game/gacha/GotyaSceneManager.h"
#include "game/gacha/GotyaSpecialClothManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/UIData.h"

namespace hl {
namespace {

using eGotyaItemType = CommonDefine::eGotyaItemType;
constexpr int kDraws = 10000;

using bench::BenchDir;

// The root's save store, currencies and character model, and the scene's pools and choice,
// without the rest of the game. The controller is live, as in the scene, but no batch step
// runs: the draws call its pool dispatch directly.
struct GotyaGame {
    GotyaGame() {
        Log::SetEcho(false);
        EngineConfig config;
        config.contentDir = std::filesystem::path(HL_SOURCE_DIR) / "content";
        config.dataDir = dir.path;
        engine = std::make_unique<Engine>(std::move(config));
        RegisterGameServices(*engine);
        GameObject* rootObj = engine->CreateObject("GameBase");
        auto* root = rootObj->AddComponent<GameBase>();
        rootObj->AddComponent<Global_Base>();  // the language and its texts, as the game's root has
        root->isTestMode = false;  // the configured weights, not the tester's
        data = rootObj->AddComponent<DataManager>();
        root->dataManager = data;
        root->goodsManager = rootObj->AddComponent<RGoodsManager>();
        data->characterData = rootObj->AddComponent<CharacterData>();
        data->UIdata = rootObj->AddComponent<UIData>();
        scene = engine->CreateObject("GotyaSceneManager")->AddComponent<GotyaSceneManager>();
        GameObject* pools = engine->CreateObject("Pools");
        scene->interiorMngr = Pool<GotyaDecoInteriorManager>(pools, eGotyaItemType::DecoInterior, "30");
        scene->decoItemMngr = Pool<GotyaDecoItemManager>(pools, eGotyaItemType::DecoItem, "30");
        scene->albumKeyMngr = Pool<GotyaAlbumKeyManager>(pools, eGotyaItemType::AlbumKey, "20");
        scene->specialClothMngr = Pool<GotyaSpecialClothManager>(pools, eGotyaItemType::SpecialCloth, "10");
        scene->inviteTicketMngr = Pool<GotyaInviteTicketManager>(pools, eGotyaItemType::InviteTicket, "10");
        result = pools->AddComponent<GotyaResultController>();
        scene->gotyaResultCtrl = result;
        result->gotyaItemArr = {scene->interiorMngr.get(), scene->decoItemMngr.get(), scene->albumKeyMngr.get(),
                                scene->specialClothMngr.get(), scene->inviteTicketMngr.get()};
        engine->Tick(1.0 / 60);
        engine->random().Seed(1234);
    }
    template <class P>
    P* Pool(GameObject* pools, eGotyaItemType type, const char* weight) {
        P* p = pools->CreateChild(EnumName(type).data())->AddComponent<P>();
        p->gotyaRateInfo = GotyaRateInfo{type, weight, true};
        return p;
    }
    void ClearSave() {
        for (const char* key : {"InteriorHaveItemList", "DecoItemHaveList", "BoyHaveSpecialLookIndexList",
                                "GirlHaveSpecialLookIndexList", "boy_1_isInvite", "boy_2_isInvite", "boy_3_isInvite",
                                "boy_4_isInvite", "boy_5_isInvite", "boy_6_isInvite"})
            data->SaveCurData(key, "");
    }
    // One batch: the draws, then every pool's save; taken back or forgotten after.
    void Batch(int draws, bool takeBack) {
        for (int i = 0; i < draws; ++i) {
            const eGotyaItemType type = result->GetEnableGotya();
            if (type != eGotyaItemType::Undefine) scene->SaveGotyaResult(type);
        }
        for (auto& pool : result->gotyaItemArr) pool->EventSaveGotyaItem();
        for (auto& pool : result->gotyaItemArr) takeBack ? pool->EventRemoveResultItem() : pool->EventResetSaveGotyaItem();
        result->ResetResult();
    }

    BenchDir dir;
    std::unique_ptr<Engine> engine;
    DataManager* data = nullptr;
    GotyaSceneManager* scene = nullptr;
    GotyaResultController* result = nullptr;
};

void Draws(benchmark::State& state, bool takeBack) {
    GotyaGame game;
    for (auto _ : state) {
        state.PauseTiming();
        game.ClearSave();
        state.ResumeTiming();
        for (int done = 0; done < kDraws; done += 6) game.Batch(std::min(6, kDraws - done), takeBack);
    }
    // Items are draws: the time per draw is the inverse of items_per_second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kDraws);
    // What the last run left in the save, as a check that the batches were written.
    state.counters["album_keys"] = std::stod(game.data->GetData("CanOpenKeyValue", "0"));
    state.counters["room_pieces"] =
        static_cast<double>(GotyaRoomListPool::ReadList(game.data->GetData("InteriorHaveItemList", "")).size());
}

void BM_GotyaDrawsFromAnEmptySave(benchmark::State& state) { Draws(state, false); }
void BM_GotyaDrawsPoolsNeverFull(benchmark::State& state) { Draws(state, true); }
BENCHMARK(BM_GotyaDrawsFromAnEmptySave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GotyaDrawsPoolsNeverFull)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hl
