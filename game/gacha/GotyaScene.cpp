// GotyaScene: the gacha scene's data. Weights are in percent of all five pools.
#include "game/gacha/GotyaScene.h"

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/image/Image.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Collider.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/gacha/GotyaAlbumKeyManager.h"
#include "game/gacha/GotyaDecoInteriorManager.h"
#include "game/gacha/GotyaDecoItemManager.h"
#include "game/gacha/GotyaInviteTicketManager.h"
#include "game/gacha/GotyaResultController.h"
#include "game/gacha/GotyaSceneManager.h"
#include "game/gacha/GotyaSpecialClothManager.h"

namespace hl {

using namespace art;
using eGotyaItemType = CommonDefine::eGotyaItemType;

namespace {

constexpr uint32_t kBackdrop = 0xfff3f6, kMachine = 0xf8bbd0, kGlass = 0xe3f2fd, kVideo = 0x7e57c2;
// The result panel lies over the top bar (500) and under the popups (1000).
constexpr int kResultDepth = 600;
constexpr int kRowCount = GotyaSceneManager::GOTYA_MULTIPLE;

struct PoolData {
    const char* name;
    eGotyaItemType type;
    const char* weight;
};

// Configured in the order of the weighted walk.
constexpr PoolData kPools[] = {
    {"InteriorPool", eGotyaItemType::DecoInterior, "30"}, {"DecoItemPool", eGotyaItemType::DecoItem, "30"},
    {"AlbumKeyPool", eGotyaItemType::AlbumKey, "20"},     {"SpecialClothPool", eGotyaItemType::SpecialCloth, "10"},
    {"InviteTicketPool", eGotyaItemType::InviteTicket, "10"},
};

template <class Pool>
Pool* AddPool(GameObject* pools, const PoolData& d, GotyaSceneTestRate* input) {
    auto* pool = Node(pools, d.name)->AddComponent<Pool>();
    pool->gotyaRateInfo = GotyaRateInfo{d.type, d.weight, true};
    pool->gotyaRate = input;
    return pool;
}

// The tester's weight inputs, one per pool, shown only in test mode.
GotyaSceneTestRate* TestInput(GameObject* panel, int row, const PoolData& d) {
    const float y = 150 - row * 76.f;
    Text(Node(panel, (std::string(d.name) + "Name").c_str(), {-120, y}), d.name, 24, kInk);
    GameObject* f = Node(panel, (std::string(d.name) + "Rate").c_str(), {170, y});
    Box(f, "field", {160, 60}, kWhite);
    f->AddComponent<Collider>();
    auto* input = f->AddComponent<InputField>();
    input->label = Text(Node(f, "Label"), "", 26, kInk);
    input->defaultText = d.weight;
    input->characterLimit = 4;
    auto* rate = f->AddComponent<GotyaSceneTestRate>();
    rate->rateValue = std::stoi(d.weight);
    return rate;
}

GotyaResultItem* ResultRow(GameObject* list, int i) {
    GameObject* row = Node(list, ("Row" + std::to_string(i)).c_str(), {0, 250 - i * 100.f}, false);
    Box(row, "card", {560, 90}, 0xfce4ec);
    auto* item = row->AddComponent<GotyaResultItem>();
    GameObject* icon = Node(row, "Icon", {-220, 0});
    item->iconSprite = icon->AddComponent<Sprite>(GotyaResultController::ICON_ATLAS, "");
    item->iconSprite->SetSize(80, 80);
    item->itemNameLabel = Text(Node(row, "ItemName", {50, 16}), "", 28, kInk);
    item->itemNameLabel->SetMaxWidth(400);
    item->typeNameLabel = Text(Node(row, "TypeName", {50, -22}), "", 22, kGrey);
    return item;
}

}  // namespace

void RegisterGotyaIcons() {
    AtlasRegistry* atlases = AtlasRegistry::Current();
    Engine* engine = Engine::CurrentOrNull();
    if (!atlases || !engine || atlases->HasAtlas(GotyaResultController::ICON_ATLAS)) return;
    std::error_code ec;
    const std::filesystem::path dir = engine->resources().root() / "Texture/Gotya";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".png") continue;
        if (auto img = ReadPng(entry.path()))
            atlases->Add(GotyaResultController::ICON_ATLAS, entry.path().stem().string(), std::move(*img));
    }
}

void BuildGotyaScene(Scene& scene) {
    RegisterGotyaIcons();
    GameObject* marker = scene.marker();
    auto* c = marker->AddComponent<GotyaSceneManager>();
    c->m_CurScene = CommonDefine::eScene::Scene_Gotya;

    GameObject* screen = Node(marker, "Gotya");
    Box(Node(screen, "Backdrop"), "white", {720, 1280}, kBackdrop);
    Caption(Text(Node(screen, "Title", {0, 470}), "", 44, kPink), "GOTYA_TITLE");

    GameObject* machine = Node(screen, "Machine", {0, 90});
    Box(machine, "card", {440, 600}, kMachine);
    Box(Node(machine, "Glass", {0, 90}), "circle", {340, 340}, kGlass);
    const uint32_t eggs[] = {0xffd54f, 0x81c784, 0x64b5f6, 0xba68c8, 0xff8a65};
    for (int i = 0; i < 5; ++i)
        Box(Node(machine, ("Egg" + std::to_string(i + 1)).c_str(), {-110.f + i * 55, 20.f + (i % 2) * 60}),
            "circle", {70, 70}, eggs[i]);
    Box(Node(machine, "Slot", {0, -190}), "box", {120, 90}, kInk);

    GameObject* buttons = Node(screen, "Buttons", {0, -380});
    Caption(Btn(buttons, "GotyaOnceBtn", {-170, 0}, {300, 110}, kPink, marker, "OnGotyaOnceBtn", "", 28),
            "GOTYA_ONCE_BTN");
    Caption(Btn(buttons, "GotyaMultipleBtn", {170, 0}, {300, 110}, kPink, marker, "OnGotyaMultipleBtn", "", 28),
            "GOTYA_MULTIPLE_BTN");

    GameObject* test = Node(screen, "TestRate", {0, 80}, false);
    c->testRateObj = test;
    test->AddComponent<Panel>()->depth = kResultDepth - 10;
    Box(test, "card_titled", {600, 520}, kWhite);
    Caption(Text(Node(test, "Title", {0, 210}), "", 30, kInk), "GOTYA_TEST_RATE");
    GotyaSceneTestRate* inputs[5];
    for (int i = 0; i < 5; ++i) inputs[i] = TestInput(test, i, kPools[i]);

    GameObject* pools = Node(marker, "Pools");
    c->interiorMngr = AddPool<GotyaDecoInteriorManager>(pools, kPools[0], inputs[0]);
    c->decoItemMngr = AddPool<GotyaDecoItemManager>(pools, kPools[1], inputs[1]);
    c->albumKeyMngr = AddPool<GotyaAlbumKeyManager>(pools, kPools[2], inputs[2]);
    c->specialClothMngr = AddPool<GotyaSpecialClothManager>(pools, kPools[3], inputs[3]);
    c->inviteTicketMngr = AddPool<GotyaInviteTicketManager>(pools, kPools[4], inputs[4]);

    GameObject* loading = Node(screen, "GotyaLoading", {}, false);
    c->gotyaLoadingObj = loading;
    loading->AddComponent<Panel>()->depth = kResultDepth;
    Dim(loading, 0.35f);
    Caption(Text(Node(loading, "Label", {0, -250}), "", 36, kWhite), "GOTYA_DRAWING");

    GameObject* result = Node(screen, "GotyaResult", {}, false);
    result->AddComponent<Panel>()->depth = kResultDepth;
    Dim(result, 0.55f);
    auto* rc = result->AddComponent<GotyaResultController>();
    c->gotyaResultCtrl = rc;
    rc->resultPanel = result;
    rc->gotyaItemArr = {c->interiorMngr.get(), c->decoItemMngr.get(), c->albumKeyMngr.get(), c->specialClothMngr.get(),
                        c->inviteTicketMngr.get()};
    GameObject* window = Node(result, "Window", {0, 100});
    Box(Node(window, "Bg"), "card_titled", {620, 860}, kWhite);
    Caption(Text(Node(window, "Title", {0, 380}), "", 34, kInk), "GOTYA_RESULT_TITLE");
    GameObject* list = Node(window, "List", {0, 20});
    for (int i = 0; i < kRowCount; ++i) rc->resultItems.push_back(ResultRow(list, i));
    Label* ok = Btn(window, "OkBtn", {-140, -350}, {240, 84}, kPink, result, "OnResultOKBtn", "", 30);
    Caption(ok, "COMMON_OK");
    rc->okBtn = ok->gameObject()->parent();
    Label* mov = Btn(window, "MovAdBtn", {140, -350}, {240, 84}, kVideo, result, "OnResultMovBtn", "", 22);
    mov->SetMaxWidth(220);
    Caption(mov, "GOTYA_MOV_REDRAW");
    rc->movAdBtn = mov->gameObject()->parent();
}

}  // namespace hl
