// One wear tap in the open clothing cabinet with every tab's cells live (the four lists shown
// at once, the heroine's preview figure drawing), against the bare reads of the tables behind
// them: the item table, the character-info table, the heroine's special looks and the boys'
// look files. Counters: the look events one tap raises, and the cells and figures live.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/framework/vocabulary/EventManager.h"
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/CharacterObjectController.h"
#include "game/looks/ClothCabinet.h"
#include "game/looks/GirlSpecialLookCabinet.h"
#include "game/looks/MyLookCabinet.h"
#include "game/playerdata/DataManager.h"
#include "tests/support/BootedGame.h"

namespace {

using namespace hl;
using CommonDefine::eScene;
using S = CommonDefine::eGirlNormalLookType;
using P = CommonDefine::eNormalLookParts;

// Members are destroyed in reverse order, so the game goes before the content folder it was booted
// on. springTop only points at a cell inside the running game and must not be used once game is
// gone.
struct Cabinet {
    test::TempDir content;
    std::unique_ptr<test::BootedGame> game;
    // Stays null until OpenEverything finds the cell, and a null here is what makes it report
    // failure.
    CabinetMyLookUnit* springTop = nullptr;
    int cells = 0, figures = 0;
};

// The wait room with the cabinet open and all four lists built and shown together.
bool OpenEverything(Cabinet& c) {
    c.game = test::BootOnContentCopy(c.content);
    // The steps run strictly left to right and stop at the first failure: the wait room is asked
    // for only once the brand cover's own scene change has finished.
    if (!c.game->RunUntilScene("Scene_BrandCover") ||
        !c.game->game().RunUntil([&] { return !c.game->scenes().IsChanging(); }) ||
        !c.game->scenes().OnChangeScene(eScene::Scene_WaitRoom, true) || !c.game->RunUntilScene("Scene_WaitRoom"))
        return false;
    c.game->game().RunFrames(5);
    ClothCabinetManager* cabinet = WaitRoomSceneManager::FindInstance()->outSideContents->clothCabinetMngr.get();
    cabinet->SetShow(true);
    c.game->game().RunFrames(30);
    GameObject* bar = cabinet->cabinetObj->Find("TabBar");
    auto* tabs = bar->GetComponent<ClothRoomTapController>();
    // Every tab is tapped in turn and given two frames, because its list must have been built
    // before the lists can be shown together.
    for (int tab = 0; tab < 4; ++tab) {
        tabs->OnTapBtn(tab);
        c.game->game().RunFrames(2);
    }
    // Switches the lists on directly, past the tab controller, so that all of them are live for
    // the counts below and for the timed taps.
    for (auto& list : tabs->cabinetObjArr) list->SetActive(true);
    c.game->game().RunFrames(2);
    std::vector<CabinetMyLookUnit*> mine;
    cabinet->cabinetObj->GetComponentsInChildren<CabinetMyLookUnit>(mine);
    // There is no break, so if several cells matched, the last one would be kept.
    for (auto* cell : mine)
        if (cell->thisLookType == S::Spring && cell->thisLookPart == P::Top) c.springTop = cell;
    std::vector<ShopLookUnit*> boys;
    cabinet->cabinetObj->GetComponentsInChildren<ShopLookUnit>(boys);
    std::vector<GirlSpecialLookShopUnit*> specials;
    cabinet->cabinetObj->GetComponentsInChildren<GirlSpecialLookShopUnit>(specials);
    std::vector<CharacterObjectController*> figures;
    cabinet->cabinetObj->GetComponentsInChildren<CharacterObjectController>(figures);
    // Adds up three kinds of cell; the figures are counted apart, since they are components of
    // another type.
    c.cells = static_cast<int>(mine.size() + boys.size() + specials.size());
    c.figures = static_cast<int>(figures.size());
    // Owned, so each tap puts it on or takes it off.
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(S::Spring, P::Top, false);
    // False when the Spring top has no cell, so a caller that checks the result can use springTop
    // without a test of its own.
    return c.springTop != nullptr;
}

// Counts every look event raised while it lives.
struct RaiseCounter {
    long raises = 0;
    // Each handler captures this, so a counter must stay where it was built: a copy would leave
    // the handlers adding to the first object.
    RaiseCounter() {
        EventManager::EVENT_SELECT_MY_LOOK_ITEM.Subscribe(this, 0, [this](auto, auto, bool) { ++raises; });
        EventManager::EVENT_SELECT_BOY_LOOK.Subscribe(this, 0, [this](auto, auto, int) { ++raises; });
        EventManager::EVENT_CHANGE_GIRL_POSE.Subscribe(this, 0, [this](auto, auto) { ++raises; });
        EventManager::EVENT_SELECT_COUPLE_BOY.Subscribe(this, 0, [this](auto) { ++raises; });
        EventManager::EVENT_GIRL_WEAR_ITEM.Subscribe(this, 0, [this]() { ++raises; });
        EventManager::EVENT_WEAR_SPINOFF_ACC.Subscribe(this, 0, [this](auto, bool) { ++raises; });
    }
    // Takes back every subscription under the same owner and number it was made with; otherwise a
    // later event would call into a destroyed counter.
    ~RaiseCounter() {
        EventManager::EVENT_SELECT_MY_LOOK_ITEM.Unsubscribe(this, 0);
        EventManager::EVENT_SELECT_BOY_LOOK.Unsubscribe(this, 0);
        EventManager::EVENT_CHANGE_GIRL_POSE.Unsubscribe(this, 0);
        EventManager::EVENT_SELECT_COUPLE_BOY.Unsubscribe(this, 0);
        EventManager::EVENT_GIRL_WEAR_ITEM.Unsubscribe(this, 0);
        EventManager::EVENT_WEAR_SPINOFF_ACC.Unsubscribe(this, 0);
    }
};

void BM_WearTapInTheOpenCabinet(benchmark::State& state) {
    Cabinet c;
    if (!OpenEverything(c)) {
        state.SkipWithError("the cabinet could not be opened");
        return;
    }
    // Made after the cabinet is open, so events raised while opening are not counted. Declared
    // after c, it also unsubscribes before the game is torn down.
    RaiseCounter counter;
    long taps = 0;
    // Taps alternate between putting on and taking off, so both the time and raises_per_tap are
    // averages of the two. If one raised 3 events and the other 1, ten taps would give 20 / 10 =
    // 2.
    for (auto _ : state) {
        c.springTop->OnSelectItem();
        ++taps;
    }
    state.counters["raises_per_tap"] = static_cast<double>(counter.raises) / static_cast<double>(taps);
    state.counters["cells_live"] = c.cells;
    state.counters["figures_live"] = c.figures;
}
BENCHMARK(BM_WearTapInTheOpenCabinet)->Unit(benchmark::kMicrosecond);

// Opens the same cabinet first, so the reads are timed in the same state of the game as the tap,
// and whatever the opening itself loads stays outside the timing.
void BM_BareTableReads(benchmark::State& state) {
    Cabinet c;
    if (!OpenEverything(c)) {
        state.SkipWithError("the cabinet could not be opened");
        return;
    }
    DataManager& data = DataManager::Get();
    std::vector<std::string> paths = {"JsonDatas/EN/MyLookItemData", "JsonDatas/EN/CharacterInfoData",
                                      "JsonDatas/EN/GirlSpecialLookItemData"};
    // Adds 3 kinds times 6 boys, 18 paths such as JsonDatas/EN/BoyCoupleLook/CoupleLook_boy_1,
    // which with the three above makes 21.
    for (const char* kind : {"CoupleLook", "SpinOffLook", "SpecialLook"})
        for (int b = 1; b <= 6; ++b)
            paths.push_back(std::string("JsonDatas/EN/Boy") + kind + "/" + kind + "_boy_" + std::to_string(b));
    // One iteration reads the whole list, so the reported time is for all 21 tables and not for
    // one.
    for (auto _ : state)
        for (const std::string& path : paths) benchmark::DoNotOptimize(data.GetJsonData(path));
    state.counters["tables"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_BareTableReads)->Unit(benchmark::kMicrosecond);

}  // namespace
