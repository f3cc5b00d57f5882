// GotyaScene: the gacha scene's data. Weights are in percent of all five pools.
#include "game/gacha/GotyaScene.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/gacha/EggResultAniController.h"
#include "game/gacha/GotyaAlbumKeyManager.h"
#include "game/gacha/GotyaDailyBonusController.h"
#include "game/gacha/GotyaDecoInteriorManager.h"
#include "game/gacha/GotyaDecoItemManager.h"
#include "game/gacha/GotyaInviteTicketManager.h"
#include "game/gacha/GotyaResultController.h"
#include "game/gacha/GotyaSceneManager.h"
#include "game/gacha/GotyaSpecialClothManager.h"
#include "game/gacha/TurtlActionController.h"

namespace hl {

using namespace art;
using eGotyaItemType = CommonDefine::eGotyaItemType;

namespace {

// Builds the gacha screen as a tree of nodes and gives the scene manager and the result controller
// references to the parts they drive. Each helper builds one group, and BuildGotyaScene runs them
// in an order that matters: the test inputs exist before the pools that point to them, and the
// pools and the mascot before the result controller that takes them from the scene manager.
// Buttons and clip events name the method they call as text, so renaming a method means changing
// the text here too.
constexpr uint32_t kBackdrop = 0xfff3f6, kMachine = 0xf8bbd0, kGlass = 0xe3f2fd, kVideo = 0x7e57c2;
// The result panel lies over the top bar (500) and under the popups (1000).
constexpr int kResultDepth = 600;
// Tied to the size of a multiple draw, so that each of its prizes finds a row; SetResultObj drops
// what does not fit.
constexpr int kRowCount = GotyaSceneManager::GOTYA_MULTIPLE;
// Clip lengths and event times, in seconds.
constexpr float kMoodLength = 2.f, kResultEggLength = 1.5f, kGotyaEffectLength = 1.f;
// Both event times must stay within the opening clip's length, and the shell cracks before the
// rows appear.
constexpr float kEggOpenLength = 1.f, kEggCrackTime = 0.5f, kEggRowsTime = 0.8f, kEggEndLength = 0.5f;
constexpr const char* kEggSound = "effect_eggopen";
// The eggs of the result stand at four fifths of their size, centred between the title's foot
// and the top of the list's card.
constexpr float kEggScale = 0.8f, kEggsY = 325;
constexpr int kFreeDrawCooldownMinutes = 10;
constexpr uint32_t kFree = 0xffa726;

// One pool's configuration. The weight is text because the rate record holds it as text.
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

// Makes one pool under its own node. The kind in its rate record is what the weighted choice
// returns, so the pool class and the table entry passed in must belong together.
template <class Pool>
Pool* AddPool(GameObject* pools, const PoolData& d, GotyaSceneTestRate* input) {
    auto* pool = Node(pools, d.name)->AddComponent<Pool>();
    pool->gotyaRateInfo = GotyaRateInfo{d.type, d.weight, true};
    pool->gotyaRate = input;
    return pool;
}

// The tester's weight inputs, one per pool, shown only in test mode.
GotyaSceneTestRate* TestInput(GameObject* panel, int row, const PoolData& d) {
    // Rows go down in steps of 76: 150, 74, -2, -78 and -154 for the five pools.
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
    // Starts at the weight the field shows, so test mode draws with the configured odds until a
    // tester types something.
    rate->rateValue = std::stoi(d.weight);
    return rate;
}

// Builds one empty row. It starts hidden, and SetResultObj switches it on once it holds a prize,
// so a single draw shows one row and not six.
GotyaResultItem* ResultRow(GameObject* list, int i) {
    GameObject* row = Node(list, ("Row" + std::to_string(i)).c_str(), {}, false);
    Box(row, "card", {560, 88}, 0xfce4ec);
    auto* item = row->AddComponent<GotyaResultItem>();
    GameObject* icon = Node(row, "Icon", {-220, 0});
    // The picture has no name yet; SetItemInfoUI sets it, and hides the icon for a prize without
    // one.
    item->itemImage = icon->AddComponent<Sprite>(GotyaResultController::ICON_ATLAS, "");
    item->itemImage->SetSize(80, 80);
    item->itemNameLabel = Text(Node(row, "ItemName", {50, 16}), "", 28, kInk);
    item->itemNameLabel->SetMaxWidth(400);
    item->itemTypeLabel = Text(Node(row, "TypeName", {50, -22}), "", 22, kGrey);
    return item;
}

// Shows (or hides) an object while its animator state plays: the six-draw's closing flash.
class ShowInState : public AnimatorStateBehaviourT<ShowInState> {
public:
    // With show false the target is hidden on entering the state. With show true it appears on
    // entering and is hidden again on leaving.
    ShowInState(GameObject* target, bool show) : m_Target(target), m_Show(show) {}
    void OnStateEnter(Animator&, const AnimatorState&) override {
        if (m_Target) m_Target->SetActive(m_Show);
    }
    void OnStateExit(Animator&, const AnimatorState&) override {
        // Only the showing kind acts here; the hiding kind leaves the target as it is.
        if (m_Target && m_Show) m_Target->SetActive(false);
    }

private:
    Ref<GameObject> m_Target;
    bool m_Show;
};

// The mascot beside the machine; its clips' events drive the batch's result.
void Mascot(GotyaSceneManager* c, GameObject* screen) {
    GameObject* turtle = Node(screen, "Turtle", {240, -200});
    Box(Node(turtle, "Shell"), "circle", {170, 120}, 0x66bb6a);
    Box(Node(turtle, "Head", {85, 35}), "circle", {64, 64}, 0xa5d6a7);
    Box(Node(turtle, "Eye", {98, 45}), "circle", {12, 12}, kInk);
    auto* ctrl = turtle->AddComponent<TurtlActionController>();
    // The result controller takes this reference over later, so the mascot has to be built before
    // it.
    c->turtleActionCtrl = ctrl;
    ctrl->resultEggSprite =
        Node(turtle, "ResultEgg", {-10, 70})->AddComponent<Sprite>(GotyaResultController::ICON_ATLAS, "turtle_p12_egg3");
    ctrl->resultEggSprite->SetSize(70, 86);
    Animator* ani = turtle->AddComponent<Animator>();
    ctrl->turAni = ani;
    using eAniType = TurtlActionController::eAniType;
    // Gives one state to each animation numbered below RaondomMaxCount. The result egg's animation
    // is added separately because it ends in a different call.
    for (int i = 0; i < static_cast<int>(eAniType::RaondomMaxCount); ++i) {
        AnimatorState& mood = ani->AddState(TurtlActionController::AniName(static_cast<eAniType>(i)), kMoodLength);
        // Fires at the very end of the clip, so a mood plays in full before EndAction is called.
        mood.events.push_back({kMoodLength, "EndAction", {}});
    }
    AnimatorState& egg = ani->AddState(TurtlActionController::AniName(eAniType::ResutEggAni), kResultEggLength);
    egg.events.push_back({kResultEggLength, "EndResultAction", {}});
}

// The daily free draws: the button in its two states, each with the day's count, and the
// countdown beside it.
void FreeDraws(GotyaSceneManager* c, GameObject* screen) {
    GameObject* free = Node(screen, "FreeDraw", {0, -520});
    auto* bonus = free->AddComponent<GotyaDailyBonusController>();
    c->bonusCtrl = bonus;
    bonus->timerMinute = kFreeDrawCooldownMinutes;
    // Btn returns the button's label, not the button; the button object itself is the label's
    // parent.
    Label* on = Btn(free, "FreeBtn", {-170, 0}, {300, 96}, kFree, free, "OnBonusGotya", "", 26);
    // Lies exactly where the active button lies, so only one of the two should be on at a time.
    GameObject* off = Node(free, "FreeBtnOff", {-170, 0}, false);
    Box(off, "button", {300, 96}, kGrey);
    Label* offLabel = Text(Node(off, "Label"), "", 26, kWhite);
    // Index 0 is the usable state and index 1 the grey one. The labels in the next line follow the
    // same order.
    bonus->btnStateObjArr = {on->gameObject()->parent(), off};
    bonus->gotyaTicketCountLabel = {on, offLabel};
    bonus->bonusValueInfoLabel = Text(Node(free, "Info", {170, 0}), "", 26, kInk);
    bonus->bonusValueInfoLabel->SetMaxWidth(300);
}

// One egg: a top and a bottom piece; its clips open it and say when the rows appear.
GameObject* EggTemplate(GameObject* parent) {
    // Hidden, as it only serves as a pattern: MakeResultAni copies it and switches the copy on.
    GameObject* egg = Node(parent, "EggTemplate", {}, false);
    auto* ctrl = egg->AddComponent<EggResultAniController>();
    ctrl->resultSound = kEggSound;
    for (int piece = 0; piece < 2; ++piece) {
        // The pieces are 68 high with centres at 34 and -34, so they meet at the egg's middle and
        // form a shell 136 high.
        auto* sprite = Node(egg, piece == 0 ? "Top" : "Bottom", {0, piece == 0 ? 34.f : -34.f})
                           ->AddComponent<Sprite>(GotyaResultController::ICON_ATLAS, "");
        sprite->SetSize(120, 68);
        // The top piece has index 0 and the bottom piece index 1.
        ctrl->eggSprite.push_back(sprite);
    }
    Animator* ani = egg->AddComponent<Animator>();
    ctrl->eggResultAni = ani;
    ani->AddState("EggIdle", 0);
    AnimatorState& single = ani->AddState(EggResultAniController::ANI_RESULT, kEggOpenLength);
    // The shell opens and the sound plays at 0.5 seconds, then the rows are called at 0.8.
    single.events = {{kEggCrackTime, "OpenShell", {}}, {kEggCrackTime, "PlayResultSound", {}}, {kEggRowsTime, "OnEndEggAction", {}}};
    AnimatorState& multi = ani->AddState(EggResultAniController::ANI_MULTIPLE_RESULT, kEggOpenLength);
    // Has no sound event, unlike the clip of a single egg, so six eggs do not each trigger the
    // sound from their clips.
    multi.events = {{kEggCrackTime, "OpenShell", {}}, {kEggRowsTime, "OnEndEggAction", {}}};
    ani->AddState(EggResultAniController::ANI_END_EFFECT, kEggEndLength);
    return egg;
}

}  // namespace

void RegisterGotyaIcons() { RegisterPictureFolder(GotyaResultController::ICON_ATLAS, "Texture/Gotya"); }

void BuildGotyaScene(Scene& scene) {
    // The icon folder is registered before any sprite below names its atlas.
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
    // The eggs stand at x from -110 to 110 in steps of 55, with y switching between 20 and 80.
    for (int i = 0; i < 5; ++i)
        Box(Node(machine, ("Egg" + std::to_string(i + 1)).c_str(), {-110.f + i * 55, 20.f + (i % 2) * 60}),
            "circle", {70, 70}, eggs[i]);
    Box(Node(machine, "Slot", {0, -190}), "box", {120, 90}, kInk);

    GameObject* buttons = Node(screen, "Buttons", {0, -380});
    // The target is the marker, as it carries the scene manager; the buttons of the result panel
    // target the result controller's object instead.
    Caption(Btn(buttons, "GotyaOnceBtn", {-170, 0}, {300, 110}, kPink, marker, "OnGotyaOnceBtn", "", 28),
            "GOTYA_ONCE_BTN");
    Caption(Btn(buttons, "GotyaMultipleBtn", {170, 0}, {300, 110}, kPink, marker, "OnGotyaMultipleBtn", "", 28),
            "GOTYA_MULTIPLE_BTN");

    FreeDraws(c, screen);

    GameObject* test = Node(screen, "TestRate", {0, 80}, false);
    c->testRateObj = test;
    // At 590 it lies over the top bar at 500, but under the result panel.
    test->AddComponent<Panel>()->depth = kResultDepth - 10;
    Box(test, "card_titled", {600, 520}, kWhite);
    Caption(Text(Node(test, "Title", {0, 210}), "", 30, kInk), "GOTYA_TEST_RATE");
    // An input's index is its pool's index in kPools; the AddPool calls below rely on this
    // pairing.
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
    // Has the result panel's depth, so while drawing it also covers the top bar and the test
    // inputs.
    loading->AddComponent<Panel>()->depth = kResultDepth;
    Dim(loading, 0.35f);
    Caption(Text(Node(loading, "Label", {0, -250}), "", 36, kWhite), "GOTYA_DRAWING");

    Mascot(c, screen);

    // The controller's own object stays on: switching it on clears the panel.
    GameObject* ctrl = Node(screen, "GotyaResultCtrl");
    auto* rc = ctrl->AddComponent<GotyaResultController>();
    c->gotyaResultCtrl = rc;
    rc->turtleActionCtrl = c->turtleActionCtrl;
    // Lists the pools in the order of kPools, which is the order the weighted walk takes.
    rc->gotyaItemArr = {c->interiorMngr.get(), c->decoItemMngr.get(), c->albumKeyMngr.get(), c->specialClothMngr.get(),
                        c->inviteTicketMngr.get()};
    // Kept under the controller and not under the egg root, because ResetResult destroys every
    // child of that root.
    rc->m_EggResultObj = EggTemplate(ctrl);
    // Hidden until ShowResultEffect switches it on.
    GameObject* result = Node(ctrl, "GotyaResult", {}, false);
    rc->resultRoot = result;
    result->AddComponent<Panel>()->depth = kResultDepth;
    Dim(result, 0.55f);
    // Six eggs in one row between the title and the list, room left for each to open.
    GameObject* eggRoot = Node(result, "Eggs", {0, kEggsY});
    eggRoot->localScale = {kEggScale, kEggScale};
    rc->eggRoot = eggRoot;
    rc->eggGrid = eggRoot->AddComponent<Grid>();
    // Divided by the scale because the cells shrink with the root: 143.75 inside comes to 115 on
    // screen. Six eggs then span five steps of 115 plus one egg of 96, which is 671 of the 720
    // width.
    rc->eggGrid->cellWidth = 115 / kEggScale;
    rc->eggGrid->maxPerLine = 6;
    // A sibling of the egg root, so that clearing the eggs leaves the effect in place.
    GameObject* effect = Node(result, "GotyaEffectObj", {0, kEggsY});
    rc->ani_gotyaEffect = effect->AddComponent<Animator>();
    GameObject* flash = Node(effect, "Flash", {}, false);
    Box(flash, "circle", {700, 200}, 0xfff59d, 0.4f);
    // Resting keeps the flash hidden.
    rc->ani_gotyaEffect->AddState("Idle", 0).behaviours.push_back(std::make_unique<ShowInState>(flash, false));
    AnimatorState& burst = rc->ani_gotyaEffect->AddState(GotyaResultController::ANI_GOTYA_EFFECT, kGotyaEffectLength);
    // Returns to rest after one second, so the flash disappears and can be played again for the
    // next batch.
    burst.nextState = "Idle";
    burst.behaviours.push_back(std::make_unique<ShowInState>(flash, true));

    // Hidden separately from the panel around it: the eggs play first, and OnNextAni then shows
    // this window. Its top edge is at 210, below the eggs centred at 325.
    GameObject* window = Node(result, "Window", {0, -190}, false);
    rc->resultItemRoot = window;
    Box(Node(window, "Bg"), "card_titled", {620, 800}, kWhite);
    Caption(Text(Node(window, "Title", {0, 350}), "", 34, kInk), "GOTYA_RESULT_TITLE");
    // Between the card's 100-high header and the buttons, with room above and below the rows.
    GameObject* list = Node(window, "List", {0, 3});
    rc->itemGrid = list->AddComponent<Grid>();
    rc->itemGrid->arrangement = Grid::Arrangement::Vertical;
    // Rows are 88 high, so a step of 96 leaves 8 between them, and six rows take 5 times 96 plus
    // 88, or 568.
    rc->itemGrid->cellHeight = 96;
    // Added from the top down, as SetResultObj fills the rows by index in draw order.
    for (int i = 0; i < kRowCount; ++i) rc->resultItems.push_back(ResultRow(list, i));
    GameObject* btns = Node(window, "Btns", {0, -335});
    rc->btnGrid = btns->AddComponent<Grid>();
    // Buttons are 240 wide, which leaves a gap of 40 between them.
    rc->btnGrid->cellWidth = 280;
    Caption(Btn(btns, "OkBtn", {}, {240, 84}, kPink, ctrl, "OnOkBtn", "", 30), "COMMON_OK");
    Label* mov = Btn(btns, "MovAdBtn", {}, {240, 84}, kVideo, ctrl, "OnShowADBtn", "", 22);
    mov->SetMaxWidth(220);
    Caption(mov, "GOTYA_MOV_REDRAW");
    // Takes the whole button through its label's parent, so SetBtns hides the button and not just
    // its text.
    rc->showMovADBtn = mov->gameObject()->parent();
}

}  // namespace hl
