// RewardScreens: widget trees of the reward popups and the top bar's counter.
#include "game/rewards/RewardScreens.h"

#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenPosition.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/GoodsContents.h"
#include "game/rewards/GoodsData.h"
#include "game/rewards/RewardPopups.h"

namespace hl {

namespace {

using namespace art;

// The popup's own close, answered by the copy that is shown.
void OkButton(GameObject* window, GameObject* pop, Vec2 pos) {
    // The click is sent by method name to the popup, not to the window, so each popup has to
    // register "OnClosePopup" in its constructor.
    Btn(window, "OkBtn", pos, {240, 84}, kPink, pop, "OnClosePopup", "")->gameObject()->AddComponent<LocalizedCaption>("COMMON_OK");
}

// The sprite starts without a picture; SetRewardIcon gives it one when the popup opens.
Sprite* Icon(GameObject* parent) { return Node(parent, "Icon")->AddComponent<Sprite>(); }

ItemRewardPop* BuildItemRewardPop(GameObject* templates) {
    // PopupShell sets this pointer through its argument, so the widgets can be hung on it only
    // after that call.
    ItemRewardPop* pop = nullptr;
    // The window is 580 high; its title band covers the top 100.
    GameObject* window = PopupShell(templates, "ItemRewardPop", pop, "card_titled", 580);
    // Measured from the window's centre, the top edge is at 580 / 2 = 290 and the band reaches
    // down to 190, which puts its middle at 240.
    pop->titleLabel = Text(Node(window, "Title", {0, 240}), "", 34, 0xc2185b);
    GameObject* goods = Node(window, "GoodsGroup", {0, 65});
    Box(Node(goods, "Bg"), "circle", {180, 180}, 0xfff3e0);
    pop->goodsIconSprite = Icon(goods);
    // Both groups stand on the same spot because SetReward shows exactly one of them, chosen by
    // isGoods.
    GameObject* look = Node(window, "LookItemGroup", {0, 65});
    Box(Node(look, "Bg"), "goods_box", {190, 190}, kBand);
    pop->lookIconSprite = Icon(look);
    pop->goodsGroup = goods;
    pop->lookItemGroup = look;
    pop->itemRewardLabel = Text(Node(window, "RewardLabel", {0, -90}), "", 28, kInk);
    // The sentence can carry any item name, so its width is limited to stay inside the window.
    pop->itemRewardLabel->SetMaxWidth(520);
    OkButton(window, pop->gameObject(), {0, -205});
    return pop;
}

// The plain popup has one icon group and no title, hence the lower window of 480 and the single
// IconSprite.
GetEventItemRewardPop* BuildGetEventItemRewardPop(GameObject* templates) {
    GetEventItemRewardPop* pop = nullptr;
    GameObject* window = PopupShell(templates, "GetEventItemRewardPop", pop, "card", 480);
    GameObject* iconGroup = Node(window, "IconGroup", {0, 95});
    Box(Node(iconGroup, "Bg"), "circle", {180, 180}, 0xfff3e0);
    pop->IconSprite = Icon(iconGroup);
    pop->itemDescLabel = Text(Node(window, "DescLabel", {0, -35}), "", 30, kInk);
    pop->itemDescLabel->SetMaxWidth(520);
    pop->itemGetInfoLabel = Text(Node(window, "GetInfoLabel", {0, -90}), "", 26, 0xc2185b);
    OkButton(window, pop->gameObject(), {0, -175});
    return pop;
}

// A change on a small white pill just below the bar: it rises a little and fades out.
ChangeGoodsContents* ChangeEffect(GameObject* goods, const char* name, float x) {
    GameObject* o = Node(goods, name, {x, -80}, false);
    auto* effect = o->AddComponent<ChangeGoodsContents>();
    GameObject* pill = Node(o, "Bg");
    Box(pill, "goods_box", {130, 38}, kWhite);
    GameObject* text = Node(o, "Value");
    effect->changeValueLabel = Text(text, "", 26, 0xc2185b);
    // The pill rises 10 units in the first 0.4 seconds, rests until 0.8, then fades for 0.4
    // seconds and is gone at 1.2.
    auto* rise = o->AddComponent<TweenPosition>();
    rise->from = {x, -80};
    rise->to = {x, -70};
    rise->duration = 0.4f;
    effect->effectTweeners.push_back(rise);
    // Background and number are separate objects, so each needs its own fade; with the rise that
    // makes three entries in effectTweeners.
    for (GameObject* part : {pill, text}) {
        auto* fade = part->AddComponent<TweenAlpha>();
        fade->from = 1;
        fade->to = 0;
        fade->delay = 0.8f;
        fade->duration = 0.4f;
        effect->effectTweeners.push_back(fade);
    }
    // All three are left off so that building the bar plays no flash; whoever shows a change has
    // to switch them on through effectTweeners.
    for (const Ref<Tweener>& t : effect->effectTweeners) t->SetEnabled(false);
    return effect;
}

}  // namespace

// InstallRewards hands basicRewardPop on to the shop and the timed events, so this has to run
// before those are set up.
void BuildRewardPopups(GameObject* templates, GoodsData& goods) {
    goods.rewardPop = BuildItemRewardPop(templates);
    goods.basicRewardPop = BuildGetEventItemRewardPop(templates);
}

void AttachGoodsContents(TopBarManager& bar, RGoodsManager& goods) {
    GameObject* group = bar.goodsObj.get();
    GameObject* gold = group ? group->Find("GoldValue") : nullptr;
    GameObject* tickets = group ? group->Find("GotyaValue") : nullptr;
    // Both labels are looked up before anything is added, so a bar lacking one of them gets no
    // half-wired counter and m_GoodsContentsArr keeps its value.
    if (!gold || !tickets) {
        Log::Error("RewardScreens: the top bar has no currency labels");
        return;
    }
    auto* counter = group->AddComponent<GoodsContents>();
    counter->goldLabel = gold->GetComponent<Label>();
    counter->gotyaTicketLabel = tickets->GetComponent<Label>();
    // Gold is entry 0 and tickets entry 1. Each effect takes the x of its own label, so the flash
    // appears under the number that changed.
    counter->effectObjs = {ChangeEffect(group, "GoldChange", gold->localPosition.x),
                           ChangeEffect(group, "GotyaChange", tickets->localPosition.x)};
    goods.m_GoodsContentsArr = counter;
}

}  // namespace hl
