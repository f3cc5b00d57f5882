// PackageScreens: the package buttons, the package popup with its three tabs and box, the
// one-week and daily-gold popups, the shop's package group, the pass widget and the listener.
//
// Editor settings: which button carries which product, the tabs' contents, the tweens, the
// sale countdown of the limited tab and the pass widget's place are all set here.
#include "game/rewards/PackageScreens.h"

#include <memory>
#include <string>

#include "engine/anim/TweenScale.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomAddOns.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/WardrobeScene.h"
#include "game/rewards/Packages.h"
#include "game/rewards/SaleTimers.h"
#include "game/rewards/WaitRoomPrizeRewardListener.h"

namespace hl {

using namespace art;

namespace {

using eWaitRoomPopType = WaitRoomSceneManager::eWaitRoomPopType;
using eTapGroup = PackagePop::eTapGroup;

// The pictures of content/Texture/Package (textures.txt).
constexpr const char* kAtlasName = "Package";
constexpr uint32_t kTitleInk = 0xc2185b, kBuy = 0xff7043, kBought = 0x66bb6a, kRowBg = 0xfff3e0;
constexpr Vec2 kRowSize{540, 126};

// One package button of the scene data.
struct PackageArt {
    const char* productId;
    const char* picture;
    const char* nameKey;
    const char* descKey;
    bool passTerms = false;  // its description names the daily-gold pass's terms
};
constexpr PackageArt kLimitedGold{"Tamsel2_pk_glo_limitedgold", "pk_limitedgold", "PK_NAME_LIMITEDGOLD", "PK_DESC_LIMITEDGOLD"};
constexpr PackageArt kRabbit{"Tamsel2_pk_glo_rabbit", "pk_rabbit", "PK_NAME_RABBIT", "PK_DESC_RABBIT"};
constexpr PackageArt kCouple{"Tamsel2_pk_glo_couple_boy_2", "pk_couple_boy_2", "PK_NAME_COUPLE", "PK_DESC_COUPLE"};
constexpr PackageArt kBoyTicket{"Tamsel2_pk_glo_boyticket", "pk_boyticket", "PK_NAME_BOYTICKET", "PK_DESC_BOYTICKET"};
constexpr PackageArt kGotyaTicket{"Tamsel2_pk_glo_gotyaticket", "pk_gotyaticket", "PK_NAME_GOTYATICKET", "PK_DESC_GOTYATICKET"};
constexpr PackageArt kAlbumKey{"Tamsel2_pk_glo_albumkey", "pk_albumkey", "PK_NAME_ALBUMKEY", "PK_DESC_ALBUMKEY"};
constexpr PackageArt kEveryGold{EverydayGoldEvent::kPassProductId, "pk_everygold", "PK_NAME_EVERYGOLD", "PK_DESC_EVERYGOLD",
                                true};
// The tabs' object names, by eTapGroup.
constexpr const char* kTabNames[] = {"LimitedTap", "StoryTap", "GotyaTap"};
constexpr const char* kOneWeekProduct = "Tamsel2_pk_glo_oneweek";

void RegisterPackagePictures() { RegisterPictureFolder(kAtlasName, "Texture/Package"); }

Sprite* SpriteAt(GameObject* parent, const char* name, Vec2 pos, Vec2 size, const std::string& sprite) {
    auto* s = Node(parent, name, pos)->AddComponent<Sprite>(kAtlasName, sprite);
    s->SetSize(size.x, size.y);
    return s;
}

Label* Words(GameObject* parent, const char* name, Vec2 pos, int size, uint32_t ink, const char* key = nullptr,
             float maxWidth = 0) {
    Label* label = Text(Node(parent, name, pos), "", size, ink);
    if (key) Caption(label, key);
    if (maxWidth > 0) label->SetMaxWidth(maxWidth);
    return label;
}

// A pulse the package plays from its beginning when it is shown.
Tweener* Pulse(GameObject* o) {
    auto* pulse = AddTween<TweenScale>(o, 0.5f);
    pulse->from = {0.85f, 0.85f};
    pulse->to = {1, 1};
    return pulse;
}

// A package row: picture, name and description in a column, and beside them the original price
// struck through over the buy button with the sale price (the button is the unit's state object
// `buyIndex` when asked). The price stands in a column of its own, so a description of three
// lines never meets it.
template <class Unit>
Unit* PackageRow(GameObject* parent, const char* name, Vec2 pos, const PackageArt& art) {
    GameObject* o = Node(parent, name, pos);
    Box(Node(o, "Bg"), "box", kRowSize, kRowBg);
    auto* unit = o->AddComponent<Unit>();
    unit->inAppID = art.productId;
    unit->nameKey = art.nameKey;
    unit->inappGoodsInfo = o->AddComponent<InAppGoodsInfo>();
    SpriteAt(o, "Picture", {-205, 0}, {100, 100}, art.picture);
    // The name on one line, shrunk to the column when long; the description in three lines at most.
    Words(o, "Name", {-32, 38}, 22, kInk, art.nameKey, 226)->SetMaxHeight(30);
    Label* desc = Words(o, "Desc", {-32, -14}, 17, kGrey, nullptr, 226);
    desc->SetMaxHeight(64);
    if (art.passTerms)
        Caption(desc, art.descKey, {std::to_string(kPassDays), std::to_string(kPassDailyGold)});
    else
        Caption(desc, art.descKey);
    unit->originPriceLabel = StruckPrice(o, "OriginPrice", {170, 28}, 18);
    Label* price = Btn(o, "BuyBtn", {170, -20}, {150, 52}, kBuy, o, "OnSelectPK", "", 20);
    unit->sellPriceLabel = price;
    unit->isUsePriceStringFormat = true;
    GameObject* bought = Node(o, "Bought", {170, -20}, false);
    Box(bought, "button", {150, 52}, kBought);
    Words(bought, "Label", {}, 20, kWhite, "BUY_COMPLETE", 140);
    unit->buyCompleteObj = bought;
    return unit;
}

// The rabbit set and the pass show either the buy button or the bought state.
template <class Unit>
void BuyStates(Unit* unit, size_t buyIndex, size_t boughtIndex, size_t count) {
    GameObject* o = unit->gameObject();
    unit->buyStateOBj.assign(count, Ref<GameObject>());
    unit->buyStateOBj[buyIndex] = o->Find("BuyBtn");
    unit->buyStateOBj[boughtIndex] = unit->buyCompleteObj;
    unit->buyCompleteObj = Ref<GameObject>();
}

PK_RabbitSet* RabbitRow(GameObject* parent, Vec2 pos) {
    auto* rabbit = PackageRow<PK_RabbitSet>(parent, "RabbitPK", pos, kRabbit);
    rabbit->getCompleteStateLabel = rabbit->buyCompleteObj->Find("Label")->GetComponent<Label>();
    BuyStates(rabbit, static_cast<size_t>(PK_RabbitSet::eItemBuyState::CanBuyItem), static_cast<size_t>(PK_RabbitSet::eItemBuyState::BuyComplete),
              static_cast<size_t>(PK_RabbitSet::eItemBuyState::MAXCOUNT));
    return rabbit;
}

ChargePKUnit* CoupleRow(GameObject* parent, Vec2 pos) {
    auto* couple = PackageRow<ChargePKUnit>(parent, "CouplePK", pos, kCouple);
    couple->isBuyOnceItem = true;
    return couple;
}

PKBoyTicketUnit* BoyTicketRow(GameObject* parent, Vec2 pos) {
    auto* ticket = PackageRow<PKBoyTicketUnit>(parent, "BoyTicketPK", pos, kBoyTicket);
    ticket->unitTweener.emplace_back(Pulse(ticket->gameObject()->Find("Picture")));
    return ticket;
}

PKLimitedDayGoldUnit* LimitedGoldRow(GameObject* parent, Vec2 pos) {
    auto* gold = PackageRow<PKLimitedDayGoldUnit>(parent, "LimitedGoldPK", pos, kLimitedGold);
    gold->unitTweener.emplace_back(Pulse(gold->gameObject()->Find("Picture")));
    return gold;
}

PK_EverydayGold* EveryGoldRow(GameObject* parent, Vec2 pos) {
    auto* pass = PackageRow<PK_EverydayGold>(parent, "EverydayGoldPK", pos, kEveryGold);
    BuyStates(pass, static_cast<size_t>(PK_EverydayGold::eItemBuyState::CanBuyItem), static_cast<size_t>(PK_EverydayGold::eItemBuyState::BuyComplete),
              static_cast<size_t>(PK_EverydayGold::eItemBuyState::MAXCOUNT));
    return pass;
}

// A tab button of the package popup: a selected and an unselected face under one caption.
PKSelectTapUnit* TabButton(GameObject* row, GameObject* popup, eTapGroup tab, const char* key) {
    GameObject* o = Node(row, kTabNames[static_cast<size_t>(tab)]);
    auto* unit = o->AddComponent<PKSelectTapUnit>();
    unit->tapType = static_cast<int>(tab);
    GameObject* on = Node(o, "On");
    Box(on, "button", {170, 64}, kPink);
    GameObject* off = Node(o, "Off");
    Box(off, "button", {170, 64}, 0xe0e0e0);
    unit->activeTypeObj = {on, off};
    Words(o, "Label", {}, 24, kWhite, key);
    o->AddComponent<Collider>()->size = {170, 64};
    o->AddComponent<Button>()->BindMethod(popup, "OnSelectTapBtn", static_cast<int>(tab));
    return unit;
}

// A popup template on a titled card of that height, its title in the band and, when asked, a
// close cross; answers the window.
template <class Popup>
GameObject* TitledPopup(std::unique_ptr<GameObject>& root, const char* name, Popup*& pop, float height, const char* titleKey,
                        bool closeCross) {
    RegisterPackagePictures();
    root = GameObject::Create(name);
    GameObject* window = PopupShellOn(root.get(), pop, "card_titled", height);
    const float titleY = height / 2 - 50;
    Words(window, "Title", {0, titleY}, 34, kTitleInk, titleKey);
    if (closeCross) Btn(window, "CloseBtn", {245, titleY}, {64, 64}, kGrey, root.get(), "OnClosePopup", "×", 34);
    return window;
}

}  // namespace

std::unique_ptr<GameObject> BuildPackagePop() {
    std::unique_ptr<GameObject> root;
    PackagePop* pop = nullptr;
    GameObject* window = TitledPopup(root, "PackagePop", pop, 1000, "PACKAGE_TITLE", true);
    GameObject* self = root.get();
    pop->isStartPopup = true;

    GameObject* tabs = Node(window, "Tabs", {0, 350});
    auto* grid = tabs->AddComponent<Grid>();
    grid->cellWidth = 180;
    grid->cellHeight = 70;
    pop->taPGrid = grid;
    const char* keys[] = {"PACKAGE_TAB_LIMITED", "PACKAGE_TAB_STORY", "PACKAGE_TAB_GOTYA"};
    GameObject* pages = Node(window, "Pages", {0, 20});
    for (size_t i = 0; i < static_cast<size_t>(eTapGroup::MAXCOUNT); ++i) {
        const auto tab = static_cast<eTapGroup>(i);
        pop->selectTapGroup.emplace_back(TabButton(tabs, self, tab, keys[i]));
        pop->tapGroup.emplace_back(Node(pages, (std::string(kTabNames[i]) + "Page").c_str(), {}, false));
    }
    pop->selectTapGroup[static_cast<size_t>(eTapGroup::LimitedTap)]->isStartPop = true;

    // The limited tab: the gold pack with its sale countdown; its end moves the popup on.
    GameObject* limited = pop->tapGroup[static_cast<size_t>(eTapGroup::LimitedTap)].get();
    PKLimitedDayGoldUnit* gold = LimitedGoldRow(limited, {0, 140});
    auto* timer = limited->AddComponent<EventTimerCheck>();
    timer->INAPP_KEY = kLimitedGold.productId;
    timer->timerInfoLabel = Words(limited, "TimeLeft", {0, 30}, 24, kTitleInk);
    gold->limitedTime = timer->timerInfoLabel;
    timer->timeInfoLabelLocalizeKey = "PACKAGE_LIMITED_TIME";
    timer->eventEndCallObj = self;
    timer->eventEndCallFunc = "OnEndLimitedEvent";
    timer->curObj = gold->gameObject();
    timer->isUseTimeChecker = true;

    GameObject* story = pop->tapGroup[static_cast<size_t>(eTapGroup::StoryTap)].get();
    RabbitRow(story, {0, 170});
    CoupleRow(story, {0, 0});
    BoyTicketRow(story, {0, -170});

    GameObject* gotya = pop->tapGroup[static_cast<size_t>(eTapGroup::GotyaTap)].get();
    PackageRow<PK_GotyaTicket>(gotya, "GotyaTicketPK", {0, 170}, kGotyaTicket);
    PackageRow<PK_AlbumKey>(gotya, "AlbumKeyPK", {0, 0}, kAlbumKey);
    EveryGoldRow(gotya, {0, -170});

    // The don't-show-today box: the button flips the box the toggle draws.
    GameObject* check = Node(window, "CheckBox", {0, -420});
    check->AddComponent<Collider>()->size = {460, 64};
    check->AddComponent<Button>()->BindMethod(self, "OnCheckBoxTap");
    GameObject* box = Node(check, "Box", {-190, 0});
    box->AddComponent<Sprite>(kAtlasName, "pk_check_off")->SetSize(56, 56);
    GameObject* mark = Node(box, "Mark", {}, false);
    mark->AddComponent<Sprite>(kAtlasName, "pk_check_on")->SetSize(56, 56);
    auto* toggle = box->AddComponent<Toggle>();
    toggle->mark = mark;
    pop->checkBox = toggle;
    Words(check, "Label", {30, 0}, 24, kInk, "PACKAGE_DONT_SHOW_TODAY");
    return root;
}

std::unique_ptr<GameObject> BuildOneWeekEventPop() {
    std::unique_ptr<GameObject> root;
    OneWeekEventPop* pop = nullptr;
    GameObject* window = TitledPopup(root, "OneWeekEventPop", pop, 760, "ONE_WEEK_TITLE", true);
    pop->inappKey = kOneWeekProduct;
    SpriteAt(window, "Banner", {0, 110}, {420, 260}, "pk_oneweek");
    Words(window, "Desc", {0, -60}, 24, kInk, "ONE_WEEK_DESC", 520);
    auto* unit = Node(window, "OneWeekPK", {0, -200})->AddComponent<ChargePKUnit>();
    GameObject* o = unit->gameObject();
    unit->inAppID = kOneWeekProduct;
    unit->nameKey = "ONE_WEEK_TITLE";
    unit->inappGoodsInfo = o->AddComponent<InAppGoodsInfo>();
    unit->originPriceLabel = StruckPrice(o, "OriginPrice", {0, 56}, 20);
    unit->sellPriceLabel = Btn(o, "BuyBtn", {0, 0}, {260, 72}, kBuy, o, "OnSelectPK", "", 26);
    unit->isUsePriceStringFormat = true;
    return root;
}

std::unique_ptr<GameObject> BuildEveryDayGoldPKPop() {
    std::unique_ptr<GameObject> root;
    EveryDayGoldPKPop* pop = nullptr;
    GameObject* window = TitledPopup(root, "EverydayPKPop", pop, 620, "PK_NAME_EVERYGOLD", false);
    pop->isStartPopup = true;
    pop->inappID = EverydayGoldEvent::kPassProductId;
    SpriteAt(window, "Picture", {0, 90}, {150, 150}, "pk_everygold");
    pop->descLabel = Words(window, "Desc", {0, -60}, 24, kInk, nullptr, 520);
    Caption(Btn(window, "OkBtn", {0, -200}, {240, 84}, kPink, root.get(), "OnClosePopup", ""), "COMMON_OK");
    return root;
}

// The package buttons on the shop's package tab: the limited gold banner above the others,
// which move up into its place once it goes (the list is moved to (0, 160), so it starts 130
// lower, a row's step). All five rows stand in the shop's view at once.
std::unique_ptr<GameObject> BuildChargePKGroup() {
    RegisterPackagePictures();
    auto root = GameObject::Create("ChargePKGroup");
    root->SetActive(false);
    GameObject* bannerObj = Node(root.get(), "LimitedBanner");
    auto* banner = bannerObj->AddComponent<ChargePopLimitedGoldPack>();
    banner->INAPP_KEY = kLimitedGold.productId;
    constexpr float top = 239, step = 130;
    banner->limitedObj = LimitedGoldRow(bannerObj, {0, top})->gameObject();
    GameObject* list = Node(root.get(), "List", {0, 160 - step});
    banner->transPos = list;
    RabbitRow(list, {0, top - 160});
    CoupleRow(list, {0, top - 160 - step});
    BoyTicketRow(list, {0, top - 160 - 2 * step});
    EveryGoldRow(list, {0, top - 160 - 3 * step});
    return root;
}

namespace {

// The pass widget: the claim button, the days left and the badge while today's gold waits.
void EverydayGoldWidget(GameObject* place) {
    GameObject* o = Node(place, "EverydayGoldEvent", {-280, -270});
    auto* widget = o->AddComponent<EverydayGoldEvent>();
    GameObject* shown = Node(o, "Widget", {}, false);
    widget->eventObj = shown;
    Box(Node(shown, "Bg"), "button", {150, 120}, 0xffca28);
    SpriteAt(shown, "Picture", {0, 18}, {72, 72}, "pk_everygold");
    Words(shown, "Title", {0, -30}, 18, kInk, "EVERY_GOLD_TITLE");
    widget->timerLabel = Words(shown, "DDay", {0, -50}, 18, kTitleInk);
    shown->AddComponent<Collider>()->size = {150, 120};
    shown->AddComponent<Button>()->BindMethod(o, "OnGoldReward");
    GameObject* badge = Node(shown, "GetAlert", {62, 48}, false);
    Box(badge, "circle", {36, 36}, 0xe53935);
    Text(Node(badge, "Mark"), "!", 24, kWhite);
    widget->goldGetAlertGroup = badge;
}

}  // namespace

void AddPackagesToWaitRoom(WaitRoomSceneParts& parts) {
    RegisterPackagePictures();
    if (parts.outSide) EverydayGoldWidget(parts.outSide->gameObject());
    if (!parts.root) return;
    GameObject* o = Node(parts.root, "PrizeRewardListener");
    auto* listener = o->AddComponent<WaitRoomPrizeRewardListener>();
    GameObject* templates = Node(o, "Templates", {}, false);
    listener->changeLookPopObj = BuildChangeLookPop(templates);
}

}  // namespace hl
