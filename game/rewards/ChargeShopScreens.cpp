// ChargeShopScreens: the shop popup's template: its title, tab row, totals, the four tab
// contents with their row templates, the free-video and offerwall buttons, and the induce popup.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/services/AdFacade.h"
#include "game/rewards/ChargeShop.h"
#include "game/rewards/RInappManager.h"

namespace hl::shop {

namespace {

using namespace art;

constexpr uint32_t kGold = 0xffb300, kRow = 0xfff8e1;
constexpr Vec2 kTabSize{150, 64};
// The package tab's view: from below the totals down to the free-gold box, in the tab
// contents' own coordinates.
constexpr Vec2 kPackageViewSize{620, 662};
constexpr float kPackageViewY = -29;

Label* Caption(GameObject* o, const char* key, int size, uint32_t rgb) {
    Label* l = Text(o, "", size, rgb);
    o->AddComponent<LocalizedCaption>(key);
    return l;
}

Label* KeyBtn(GameObject* parent, const char* name, Vec2 pos, Vec2 size, uint32_t rgb, GameObject* target,
              const char* method, const char* key, int fontSize = 26) {
    Label* l = Btn(parent, name, pos, size, rgb, target, method, "", fontSize);
    l->gameObject()->AddComponent<LocalizedCaption>(key);
    return l;
}

Sprite* Picture(GameObject* parent, const char* name, Vec2 pos) { return Node(parent, name, pos)->AddComponent<Sprite>(); }

// A tab button: the selected look (pink) above the unselected one (grey).
ChargeTapUnit* Tab(GameObject* row, const char* name, eChargeType type, bool common, const char* key, ChargeGoodsPop* pop) {
    GameObject* o = Node(row, name);
    auto* unit = o->AddComponent<ChargeTapUnit>();
    unit->chargeType = type;
    unit->isUseCommonGroup = common;
    unit->chargePop = pop;
    // The looks are children, so the tap area is sized here: it would be a point otherwise.
    o->AddComponent<Collider>()->size = kTabSize;
    o->AddComponent<Button>()->BindMethod(o, "OnTap");
    for (bool on : {true, false}) {
        GameObject* look = Node(o, on ? "On" : "Off");
        Box(Node(look, "Bg"), "button_small", kTabSize, on ? kPink : kGrey);
        Caption(Node(look, "Label"), key, 24, kWhite);
        unit->activeTypeObj.emplace_back(look);
    }
    return unit;
}

// The template of another subsystem placed in a tab, when registered.
void PlaceRegistered(GameObject* group, const char* path) {
    TemplateRegistry& templates = Engine::Current().templates();
    if (!templates.Has(path)) return;
    if (GameObject* placed = templates.Instantiate(path, group)) placed->SetActive(true);
}

// The package buttons scroll in a clipped view, so the lower ones come out from under the
// free-gold box.
void PackageView(GameObject* group, ChargeGoodsPop* pop) {
    GameObject* view = Node(group, "View", {0, kPackageViewY});
    auto* clip = view->AddComponent<Panel>();
    clip->depth = 1001;
    clip->SetClipRange(0, 0, kPackageViewSize.x, kPackageViewSize.y);
    pop->childPanel.emplace_back(clip);
    view->AddComponent<Collider>()->size = kPackageViewSize;  // drags between the buttons
    auto* scroll = view->AddComponent<ScrollView>();
    // The placed buttons keep the places they were given in the tab.
    GameObject* content = Node(view, "Content", {0, -kPackageViewY});
    scroll->content = content;
    PlaceRegistered(content, kPackageGroupPath);
}

void GoldTab(GameObject* group) {
    auto* tab = group->AddComponent<ChargeGoldTap>();
    auto* intro = Node(group, "Intro", {0, 200})->AddComponent<ChargeIntro_Global>();
    intro->sprite = intro->gameObject()->AddComponent<Sprite>();
    // The row template, outside the rows' grid.
    GameObject* r = Node(group, "GoldUnitTemplate", {}, false);
    auto* row = r->AddComponent<ChargeGoldUnit>();
    row->goodsInfo = r->AddComponent<InAppGoodsInfo>();
    Box(Node(r, "Bg"), "goods_box", {600, 120}, kRow);
    row->iconSprite = Picture(r, "Icon", {-230, 0});
    row->chargeValue = Text(Node(r, "Value", {-80, 12}), "", 34, kInk);
    row->removeADLabel = Node(r, "RemoveAD", {-80, -30});
    Caption(row->removeADLabel.get(), "CHARGE_REMOVE_AD", 20, 0x8d6e63);
    row->bonusGroup = Node(r, "Bonus", {62, 0});
    Box(Node(row->bonusGroup.get(), "Bg"), "goods_box", {150, 44}, 0xff7043);
    row->bonusLabel = Text(Node(row->bonusGroup.get(), "Label"), "", 20, kWhite);
    row->bonusLabel->SetMaxWidth(140);
    row->priceLabel = Btn(r, "BuyBtn", {215, 0}, {150, 64}, kPink, r, "OnCharge", "", 26);
    tab->goldUnit = row;
    GameObject* rows = Node(group, "Units", {0, -80});
    tab->unitRoot = rows;
    auto* grid = rows->AddComponent<Grid>();
    grid->arrangement = Grid::Arrangement::Vertical;
    grid->cellHeight = 135;
    tab->grid = grid;
}

void GotyaTab(GameObject* group, ChargeGoodsPop* pop) {
    auto* tab = group->AddComponent<ChargeGotyaTap>();
    tab->m_ChargeGoodsPop = pop;
    GameObject* r = Node(group, "GotyaUnitTemplate", {}, false);
    auto* row = r->AddComponent<ChargeGotyaUnit>();
    Box(Node(r, "Bg"), "goods_box", {600, 120}, kRow);
    row->iconSprite = Picture(r, "Icon", {-230, 0});
    row->chargeLabel = Text(Node(r, "Value", {-90, 0}), "", 34, kInk);
    row->bonusObj = Node(r, "Bonus", {60, 0});
    Box(Node(row->bonusObj.get(), "Bg"), "goods_box", {150, 84}, 0xff7043);
    row->bonusTitleLabel = Text(Node(row->bonusObj.get(), "Title", {0, 16}), "", 20, kWhite);
    row->bonusValueLabel = Text(Node(row->bonusObj.get(), "Value", {0, -16}), "", 22, kWhite);
    row->deleteAdObj = Node(r, "DeleteAD", {}, false);
    GameObject* buy = Node(r, "BuyBtn", {215, 0});
    Box(buy, "button_small", {150, 64}, kGold);
    buy->AddComponent<Collider>();
    buy->AddComponent<Button>()->BindMethod(r, "OnCharge");
    Box(Node(buy, "Coin", {-48, 0}), "circle", {34, 34}, 0xfff176);
    row->priceLabel = Text(Node(buy, "Label", {14, 0}), "", 26, kWhite);
    tab->gotyaUnit = row;
    GameObject* rows = Node(group, "Units", {0, 20});
    tab->unitRoot = rows;
    auto* grid = rows->AddComponent<Grid>();
    grid->arrangement = Grid::Arrangement::Vertical;
    grid->cellHeight = 135;
    tab->unitGrid = grid;
}

// The totals: gold and tickets.
void Totals(GameObject* common) {
    auto* info = common->AddComponent<ChargePopGoodsInfo>();
    for (int i = 0; i < 2; ++i) {
        GameObject* pill = Node(common, i == 0 ? "Gold" : "Gotya", {i == 0 ? -140.f : 140.f, 0});
        Box(Node(pill, "Bg"), "goods_box", {220, 56}, kBand);
        // The top bar's pictures of the two currencies, so a ticket looks the same everywhere.
        Node(pill, "Icon", {-85, 0})->AddComponent<Sprite>(kAtlas, i == 0 ? "topbar_gold" : "topbar_gotya")->SetSize(44, 44);
        Label* value = Text(Node(pill, "Value", {15, 0}), "0", 28, kInk);
        (i == 0 ? info->goldLabel : info->gotyaTicketLabel) = value;
    }
}

ChargeInducePop* InducePop(GameObject* parent) {
    ChargeInducePop* pop = nullptr;
    GameObject* window = PopupShell(parent, "ChargeInducePop", pop, "card_titled", 560);
    GameObject* o = pop->gameObject();
    Caption(Node(window, "Title", {0, 230}), "INDUCE_TITLE", 34, 0xc2185b);
    Caption(Node(window, "Desc", {0, 110}), "INDUCE_DESC", 26, kInk)->SetMaxWidth(520);
    KeyBtn(window, "VideoBtn", {0, 0}, {360, 84}, kPink, o, "OnVideoAD", "CHARGE_FREE_VIDEO", 28);
    pop->videoCountLabel = Text(Node(window, "VideoCount", {0, -62}), "", 22, 0x8d6e63);
    KeyBtn(window, "TNKBtn", {0, -130}, {360, 72}, 0x26a69a, o, "OnTNK", "CHARGE_FREE_OFFERWALL", 26);
    KeyBtn(window, "CloseBtn", {0, -220}, {240, 72}, kGrey, o, "OnClosePopup", "COMMON_CLOSE", 26);
    return pop;
}

}  // namespace

std::unique_ptr<GameObject> BuildChargeGoodsPop() {
    auto root = GameObject::Create("ChargeGoodsPop");
    ChargeGoodsPop* pop = nullptr;
    GameObject* window = PopupShellOn(root.get(), pop, "card_titled", 1120);
    GameObject* o = root.get();
    if (auto* bg = window->Find("Bg")->GetComponent<Sprite>()) SetBoxSize(*bg, "card_titled", {680, 1120});
    Caption(Node(window, "Title", {0, 510}), "CHARGE_SHOP_TITLE", 36, 0xc2185b);
    Btn(window, "CloseBtn", {295, 510}, {64, 64}, kGrey, o, "OnClosePopup", "×", 28);

    // The tab row; the package tab is the one the title hides.
    GameObject* tabs = Node(window, "TapGrid", {0, 410});
    auto* grid = tabs->AddComponent<Grid>();
    grid->cellWidth = 160;
    pop->grid = grid;
    pop->tapUnit = {Tab(tabs, "Tap_package", eChargeType::package, true, "CHARGE_TAP_PACKAGE", pop),
                    Tab(tabs, "Tap_gold", eChargeType::gold, true, "CHARGE_TAP_GOLD", pop),
                    Tab(tabs, "Tap_gotya", eChargeType::gotya, true, "CHARGE_TAP_GOTYA", pop),
                    Tab(tabs, "Tap_eventPage", eChargeType::eventPage, false, "CHARGE_TAP_EVENT", pop)};
    pop->tapObj = pop->tapUnit[0]->gameObject();

    GameObject* common = Node(window, "CommonGroup", {0, 330});
    pop->commonGroup = common;
    Totals(common);

    GameObject* pages = Node(window, "Tabs", {0, -10});
    GameObject* package = Node(pages, "PackageGroup", {}, false);
    package->AddComponent<ChargePKGroup>();
    PackageView(package, pop);
    GameObject* gold = Node(pages, "GoldGroup", {}, false);
    GoldTab(gold);
    GameObject* gotya = Node(pages, "GotyaGroup", {}, false);
    GotyaTab(gotya, pop);
    GameObject* event = Node(pages, "EventGroup", {}, false);
    event->AddComponent<ChargeGroupUnit>();
    PlaceRegistered(event, kEventPagePath);
    pop->tapGroupArr = {package, gold, gotya, event};

    // Free gold: the video (covered by its completed marker once the day's videos are used)
    // and the four offerwalls.
    GameObject* free = Node(window, "FreeGroup", {0, -462});
    Box(Node(free, "Bg"), "goods_box", {620, 170}, kBand);
    KeyBtn(free, "VideoBtn", {-150, 18}, {280, 76}, kPink, o, "OnVideoAD", "CHARGE_FREE_VIDEO", 26);
    pop->videoCountLabel = Text(Node(free, "VideoCount", {-150, -48}), "", 22, 0x8d6e63);
    GameObject* done = Node(free, "VideoComplete", {-150, 18}, false);
    Box(done, "button", {280, 76}, 0x757575);
    done->AddComponent<Collider>();  // takes the taps meant for the video button below
    Caption(Node(done, "Label"), "CHARGE_VIDEO_DONE", 26, kWhite);
    pop->moveAdCompleteObj = done;
    Caption(Node(free, "OfferwallTitle", {150, 62}), "CHARGE_FREE_OFFERWALL", 22, kInk);
    const char* walls[][2] = {{"TNKBtn", "OnTNK"}, {"AdPopBtn", "OnAdPop"}, {"NASBtn", "OnNAS"}, {"TapJoyBtn", "OnTapJoy"}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 pos{85.f + 130.f * static_cast<float>(i % 2), 12.f - 62.f * static_cast<float>(i / 2)};
        // Each button is named after the wall it opens (button i opens free-charge number i).
        Btn(free, walls[i][0], pos, {124, 56}, 0x26a69a, o, walls[i][1], kFreeChargeWalls[static_cast<size_t>(i)], 20);
    }

    pop->chargeInducePop = InducePop(o);
    return root;
}

ChargeGoodsPop* PlaceChargeGoodsPop(GameObject* parent, GetEventItemRewardPop* rewardPop) {
    TemplateRegistry& templates = Engine::Current().templates();
    if (!templates.Has(kTemplatePath)) return nullptr;
    GameObject* copy = templates.Instantiate(kTemplatePath, parent);
    if (!copy) return nullptr;
    copy->SetActive(false);
    auto* pop = copy->GetComponent<ChargeGoodsPop>();
    if (pop) {
        if (auto* gotya = copy->GetComponentInChildren<ChargeGotyaTap>(true)) gotya->rewardPop = rewardPop;
    }
    return pop;
}

}  // namespace hl::shop
