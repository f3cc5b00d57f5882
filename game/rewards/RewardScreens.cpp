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
    Btn(window, "OkBtn", pos, {240, 84}, kPink, pop, "OnClosePopup", "")->gameObject()->AddComponent<LocalizedCaption>("COMMON_OK");
}

Sprite* Icon(GameObject* parent) { return Node(parent, "Icon")->AddComponent<Sprite>(); }

ItemRewardPop* BuildItemRewardPop(GameObject* templates) {
    ItemRewardPop* pop = nullptr;
    GameObject* window = PopupShell(templates, "ItemRewardPop", pop, "card_titled", 520);
    pop->titleLabel = Text(Node(window, "Title", {0, 210}), "", 34, 0xc2185b);
    GameObject* goods = Node(window, "GoodsGroup", {0, 55});
    Box(Node(goods, "Bg"), "circle", {190, 190}, 0xfff3e0);
    pop->goodsIconSprite = Icon(goods);
    GameObject* look = Node(window, "LookItemGroup", {0, 55});
    Box(Node(look, "Bg"), "goods_box", {210, 210}, kBand);
    pop->lookIconSprite = Icon(look);
    pop->goodsGroup = goods;
    pop->lookItemGroup = look;
    pop->itemRewardLabel = Text(Node(window, "RewardLabel", {0, -95}), "", 28, kInk);
    pop->itemRewardLabel->SetMaxWidth(520);
    OkButton(window, pop->gameObject(), {0, -195});
    return pop;
}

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

// A change that rises a little below its total and fades out.
ChangeGoodsContents* ChangeEffect(GameObject* goods, const char* name, float x) {
    GameObject* o = Node(goods, name, {x, -58}, false);
    auto* effect = o->AddComponent<ChangeGoodsContents>();
    effect->changeValueLabel = Text(o, "", 26, 0xc2185b);
    auto* rise = o->AddComponent<TweenPosition>();
    rise->from = {x, -58};
    rise->to = {x, -40};
    rise->duration = 0.5f;
    auto* fade = o->AddComponent<TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->delay = 0.6f;
    fade->duration = 0.4f;
    for (Tweener* t : {static_cast<Tweener*>(rise), static_cast<Tweener*>(fade)}) {
        t->SetEnabled(false);
        effect->effectTweeners.push_back(t);
    }
    return effect;
}

}  // namespace

void BuildRewardPopups(GameObject* templates, GoodsData& goods) {
    goods.rewardPop = BuildItemRewardPop(templates);
    goods.basicRewardPop = BuildGetEventItemRewardPop(templates);
}

void AttachGoodsContents(TopBarManager& bar, RGoodsManager& goods) {
    GameObject* group = bar.goodsObj.get();
    GameObject* gold = group ? group->Find("GoldValue") : nullptr;
    GameObject* tickets = group ? group->Find("GotyaValue") : nullptr;
    if (!gold || !tickets) {
        Log::Error("RewardScreens: the top bar has no currency labels");
        return;
    }
    auto* counter = group->AddComponent<GoodsContents>();
    counter->goldLabel = gold->GetComponent<Label>();
    counter->gotyaTicketLabel = tickets->GetComponent<Label>();
    counter->effectObjs = {ChangeEffect(group, "GoldChange", gold->localPosition.x),
                           ChangeEffect(group, "GotyaChange", tickets->localPosition.x)};
    goods.m_GoodsContentsArr = counter;
}

}  // namespace hl
