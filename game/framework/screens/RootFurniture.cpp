// RootFurniture: widget trees and field values of the root object's shared screen pieces.
//
// Depths: top bar 500, popups from 1000 up (the manager counts them), loading overlay 4000,
// page fade 5000 (over everything, but it takes no taps).
#include "game/framework/screens/RootFurniture.h"

#include <cmath>

#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenScale.h"
#include "game/framework/furniture/CommonParticleManager.h"
#include "game/framework/screens/CommonPop.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/screens/PermissionPop.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/furniture/TopBarManager.h"

namespace hl {

namespace {

using namespace art;

// PopupShell fills pop through its reference parameter, so it has to run before anything here
// reads pop. Button taps are addressed to the popup's own object by handler name; the compiler
// does not check these strings, so a renamed handler must be changed here too.
void BuildCommonPop(GameObject* templates, RPopupManager& manager) {
    CommonPop* pop = nullptr;
    GameObject* window = PopupShell(templates, "CommonPop", pop, "card_titled", 440);
    GameObject* o = pop->gameObject();
    pop->titleLabel = Text(Node(window, "Title", {0, 170}), "", 34, 0xc2185b);
    pop->mentLabel = Text(Node(window, "Ment", {0, 35}), "", 28, kInk);
    pop->mentLabel->SetMaxWidth(520);
    GameObject* btns = Node(window, "Btns", {0, -140});
    auto* grid = btns->AddComponent<Grid>();
    // The buttons are given no position because the grid places them. A 240 x 84 button in a 260 x
    // 90 cell leaves gaps of 20 and 6 units.
    grid->cellWidth = 260;
    grid->cellHeight = 90;
    pop->btnGrid = grid;
    pop->okLabel = Btn(btns, "OkBtn", {}, {240, 84}, kPink, o, "OnOK", "");
    pop->cancelLabel = Btn(btns, "CancelBtn", {}, {240, 84}, kGrey, o, "OnCancel", "");
    // Btn answers the label, which sits on a child of the button, so parent() is the button object
    // itself. The order is OK first, then cancel.
    pop->btns = {pop->okLabel->gameObject()->parent(), pop->cancelLabel->gameObject()->parent()};
    pop->closeBtn = Btn(window, "CloseBtn", {262, 182}, {64, 64}, kGrey, o, "OnClose", "×", 28)->gameObject()->parent();
    manager.commonPopupObj = pop;
}

void BuildPermissionPop(GameObject* templates, RPopupManager& manager) {
    PermissionPop* pop = nullptr;
    GameObject* window = PopupShell(templates, "PermissionPop", pop, "card", 380);
    GameObject* o = pop->gameObject();
    pop->contantsLabel = Text(Node(window, "Contants", {0, 50}), "", 28, kInk);
    pop->contantsLabel->SetMaxWidth(520);
    GameObject* btns = Node(window, "Btns", {0, -110});
    auto* grid = btns->AddComponent<Grid>();
    grid->cellWidth = 260;
    // The caption goes on the label's object, where the text is, not on the button. The text stays
    // empty here because the caption carries its key instead.
    Btn(btns, "OkBtn", {}, {240, 84}, kPink, o, "OnOK", "")->gameObject()->AddComponent<LocalizedCaption>("COMMON_OK");
    Btn(btns, "CancelBtn", {}, {240, 84}, kGrey, o, "OnCancel", "")
        ->gameObject()
        ->AddComponent<LocalizedCaption>("COMMON_CANCEL");
    manager.permissionPopupObj = pop;
}

void BuildPopupTween(GameObject& rootObj, RPopupManager& manager) {
    GameObject* o = Node(&rootObj, "PopupTween", {}, false);
    auto* scale = o->AddComponent<TweenScale>();
    // Scale and alpha both run for 0.2 seconds, so a popup reaches full size and full opacity
    // together.
    scale->from = {0.85f, 0.85f};
    scale->to = {1, 1};
    scale->duration = 0.2f;
    scale->animationCurve = TweenCurve::EaseOut();
    auto* alpha = o->AddComponent<TweenAlpha>();
    alpha->from = 0;
    alpha->to = 1;
    alpha->duration = 0.2f;
    // Both tweens are switched off because the manager only needs them as settings to refer to.
    // The casts give the list one element type, since the two pointers are of different classes.
    for (Tweener* t : {static_cast<Tweener*>(scale), static_cast<Tweener*>(alpha)}) t->SetEnabled(false);
    manager.tweenScale = scale;
    manager.TweenAlpha = alpha;
}

// The bar's centre is at 590 and it is 100 high, so it covers 540 to 640, the top edge of a
// 1280-high screen centred on 0. Its buttons address the root object, so their handlers must be on
// a component there.
void BuildTopBar(GameObject& rootObj, TopBarManager& bar) {
    GameObject* o = Node(&rootObj, "TopBar", {0, 590}, false);
    o->AddComponent<Panel>()->depth = 500;
    Box(Node(o, "Bg"), "white", {720, 100}, kBand, 0.95f);
    Btn(o, "BackBtn", {-305, 0}, {90, 70}, kPink, &rootObj, "OnBackPage", "<", 36);
    GameObject* goods = Node(o, "Goods");
    // Each pill carries its currency's picture: gold coins, prize-draw tickets.
    auto icon = [&](const char* name, float x, const char* picture) {
        Node(goods, name, {x, 0})->AddComponent<Sprite>(kAtlas, picture)->SetSize(40, 40);
    };
    // The value is centred at -28 and limited to 84 units, so it spans -70 to 14: clear of the
    // icon, which ends at -76, and of the charge button, which begins at 36. A wider limit would
    // run into them.
    Box(Node(goods, "GoldBg", {-20, 0}), "goods_box", {200, 56}, kWhite);
    icon("GoldIcon", -96, "topbar_gold");
    Text(Node(goods, "GoldValue", {-28, 0}), "0", 26, kInk)->SetMaxWidth(84);
    Btn(goods, "GoldChargeBtn", {60, 0}, {48, 48}, kPink, &rootObj, "OnGoldChargeBtn", "+", 30);
    // The second pill repeats the first one moved right by 235 (-20 becomes 215, 60 becomes 295).
    // Move all four of its pieces together to keep the spacing.
    Box(Node(goods, "GotyaBg", {215, 0}), "goods_box", {200, 56}, kWhite);
    icon("GotyaIcon", 139, "topbar_gotya");
    Text(Node(goods, "GotyaValue", {207, 0}), "0", 26, kInk)->SetMaxWidth(84);
    Btn(goods, "GotyaChargeBtn", {295, 0}, {48, 48}, kPink, &rootObj, "OnGotyaChargeBtn", "+", 30);
    Label* inapp = Text(Node(goods, "InappLabel", {60, -40}), "", 18, 0xc2185b);
    inapp->gameObject()->AddComponent<LocalizedCaption>("TOPBAR_SHOP");
    GameObject* free = Node(o, "FreeCharge", {300, -95});
    Btn(free, "TapJoyBtn", {}, {100, 60}, 0xffb300, &rootObj, "OnTapJoy", "", 22)
        ->gameObject()
        ->AddComponent<LocalizedCaption>("TOPBAR_FREE");
    // Goods and free charge are children of the bar, so they disappear with it; the separate
    // pointers let the manager reach each one alone.
    bar.m_TopBarObj = o;
    bar.goodsObj = goods;
    bar.freeChargeObj = free;
    bar.m_Inapp_Label = inapp;
}

void BuildLoading(GameObject& rootObj, LoadingObject& loading) {
    GameObject* o = Node(&rootObj, "Loading", {}, false);
    o->AddComponent<Panel>()->depth = 4000;
    Dim(o, 0.5f);
    for (int i = 0; i < 8; ++i) {
        // The step is an eighth of a turn in radians, so eight dots close the circle: dot 0 is at
        // (50, 0) and dot 2 at about (0, 50). Opacity climbs from 0.3 to 0.93. A different dot
        // count needs a new angle step, and an opacity step that keeps the last dot at or below 1.
        float a = static_cast<float>(i) * 0.785398f;
        Box(Node(o, "Dot", {std::cos(a) * 50, std::sin(a) * 50}), "circle", {18, 18}, kWhite, 0.3f + i * 0.09f);
    }
    loading.objRoot = o;
}

void BuildPageEffect(GameObject& rootObj, RPageEffectManager& effects) {
    GameObject* o = Node(&rootObj, "PageEffect", {}, false);
    o->AddComponent<Panel>()->depth = 5000;
    // The black box is on the same object as the tweens, so their alpha acts on the full-screen
    // cover.
    Box(o, "white", {720, 1280}, 0x000000);
    auto* fadeIn = o->AddComponent<TweenAlpha>();
    // The names speak of the page, not the cover: fading in takes the black from 1 to 0, and
    // fading out brings it back.
    fadeIn->from = 1;
    fadeIn->to = 0;
    fadeIn->duration = 0.4f;
    auto* fadeOut = o->AddComponent<TweenAlpha>();
    fadeOut->from = 0;
    fadeOut->to = 1;
    fadeOut->duration = 0.4f;
    // Both tweens sit on one object and drive the same alpha in opposite directions, so the fade
    // out gets a group number of its own.
    fadeOut->tweenGroup = 1;
    // Either fade reports its end to the same root handler.
    for (TweenAlpha* t : {fadeIn, fadeOut}) t->onFinishedNotices.push_back({&rootObj, "OnEndEffect"});
    // Index 0 is the fade in and index 1 the fade out.
    effects.effectTweener = {fadeIn, fadeOut};
    effects.effectRoot = o;
}

void BuildCommonParticles(GameObject& rootObj, CommonParticleManager& particles) {
    GameObject* o = Node(&rootObj, "CommonParticles");
    for (const char* name : {"ChangeLook", "DateSceneChangeLook", "InviteBoy"}) {
        auto* p = Node(o, name)->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->duration = 1.5f;
        // The array follows the order of the name list, so a new effect belongs at the end;
        // inserting one earlier shifts the index of those after it.
        particles.commonParticleArr.push_back(p);
    }
}

}  // namespace

// The popup, top bar, loading, page effect and particle members of root are dereferenced
// unchecked, so they must be set before this call.
void BuildRootFurniture(GameObject& rootObj, GameBase& root) {
    RegisterArt();
    // One object both parents the copies and is counted as the open popups.
    GameObject* popupRoot = root.popupRoot ? root.popupRoot.get() : rootObj.CreateChild("PopupRoot");
    root.popupRoot = popupRoot;
    RPopupManager& popups = *root.popupManager;
    popups.popupRoot = popupRoot;
    // The templates get a parent of their own, because anything under the popup root would be
    // counted as an open popup.
    GameObject* templates = Node(&rootObj, "PopupTemplates");
    BuildCommonPop(templates, popups);
    BuildPermissionPop(templates, popups);
    BuildPopupTween(rootObj, popups);
    BuildTopBar(rootObj, *root.topBarManager);
    BuildLoading(rootObj, *root.loadingObj);
    BuildPageEffect(rootObj, *root.pageEffectManager);
    BuildCommonParticles(rootObj, *root.commonParticleManager);
}

}  // namespace hl
