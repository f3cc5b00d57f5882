// One wait-room frame, headless, in the heroine's room with every piece owned, every item owned
// and placed, the decoration bar shown and the decoration cabinet open on its interior page
// (both pages' entries made). Counters: the cabinet's entries and the room items shown.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/framework/screens/RPopupManager.h"
#include "game/gacha/MyRoomDecoCabinet.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"
#include "tests/support/BootedGame.h"

namespace {

using namespace hl;
using CommonDefine::eScene;

std::string AllItems() {
    std::string list;
    for (int n = 0; n < 20; ++n) list += (n ? "," : "") + std::to_string(n);
    return list;
}

std::string AllPieces() {
    std::string list;
    for (int d = 0; d < 5; ++d)
        for (int s = 0; s < 5; ++s) list += (list.empty() ? "" : ",") + std::to_string(d) + "_" + std::to_string(s);
    return list;
}

void BM_WaitRoomFrameDecoCabinetOpen(benchmark::State& state) {
    test::TempDir content;
    auto g = test::BootOnContentCopy(content);
    if (!g->RunUntilScene("Scene_BrandCover") || !g->game().RunUntil([&] { return !g->scenes().IsChanging(); })) {
        state.SkipWithError("no start");
        return;
    }
    DataManager& data = DataManager::Get();
    data.SaveLocalData("MyRoomFirst", "true");
    data.SaveCurData("DecoItemHaveList", AllItems());
    data.SaveCurData("MyRoomSelectItem", AllItems());
    data.SaveCurData("InteriorHaveItemList", AllPieces());
    data.SaveCurData("MyroomDecoInterior", "4,3,2,1,4");
    data.SaveCurData("NextAlbumOpenIndex", "-1");  // no announcement over the frame
    data.UIdata->lastWaitRoomType(HubScreenTypes::eWaitPlaceType::MyRoom);
    if (!g->scenes().OnChangeScene(eScene::Scene_WaitRoom, true) || !g->RunUntilScene("Scene_WaitRoom")) {
        state.SkipWithError("the wait room could not be opened");
        return;
    }
    g->game().RunFrames(5);
    while (RPopupController* front = g->root()->popupManager->CurPopup()) {
        front->OnClosePopup();
        g->game().RunFrames(2);
    }
    GameObject* cabinetObj = g->game().Find("Scene_WaitRoom/WaitRoom/Places/MyRoom/DecoCabinet");
    auto* cabinet = cabinetObj->GetComponent<MyRoomDecoCabinetManager>();
    cabinet->SetShow(true);
    g->game().Advance(0.5);
    auto* tabs = cabinetObj->Find("Cabinet/TabBar")->GetComponent<MyRoomDecoTapController>();
    tabs->OnTapBtn(1);
    g->game().Advance(0.5);
    std::vector<MyRoomDecoListUnit*> entries;
    cabinetObj->GetComponentsInChildren<MyRoomDecoListUnit>(entries, true);  // both pages and the two templates
    for (auto _ : state) g->game().RunFrames(1);
    state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_WaitRoomFrameDecoCabinetOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
