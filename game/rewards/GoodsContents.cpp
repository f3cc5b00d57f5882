// GoodsContents: the counter's totals and the flash of each change.
#include "game/rewards/GoodsContents.h"

#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"

namespace hl {

// Shows the totals of two currencies and flashes each change beside them. Switching the counter on
// runs InitContent, which writes the stored totals and hides the flashes. A change arrives in one
// of the OnEventSet methods, which writes the new total and passes the change to
// ChangeValueEffect; that switches on the currency's effect object and has it play.
void ChangeGoodsContents::SetChangeEffect(const std::string& change) {
    // Only the plus sign is added: "60" becomes "+60", while "-300" already carries its sign and
    // "0" stays bare.
    if (changeValueLabel) changeValueLabel->SetText((SaveText::ToInt(change) > 0 ? "+" : "") + change);
    for (const Ref<Tweener>& tween : effectTweeners) {
        if (!tween) continue;
        // Rewound first, so a change that comes in the middle of a flash plays from the start
        // again.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void GoodsContents::InitContent() {
    GameBase* root = GameBase::FindInstance();
    RGoodsManager* goods = root ? root->goodsManager.get() : nullptr;
    // Without the managers the labels keep their present text, but the flashes are still hidden
    // below.
    if (goods && DataManager::Find()) {
        if (goldLabel) goldLabel->SetText(goods->canBuyValue());
        if (gotyaTicketLabel) gotyaTicketLabel->SetText(goods->canGotyaValue());
    }
    for (const Ref<ChangeGoodsContents>& effect : effectObjs)
        if (effect) effect->gameObject()->SetActive(false);
}

void GoodsContents::OnEventSetGold(const std::string& change, const std::string& total) {
    GoodsDisplay::OnEventSetGold(change, total);
    if (goldLabel) goldLabel->SetText(total);
    changeGoldVaule = change;
    ChangeValueEffect(CommonDefine::eGoodsType::Gold, change);
}

void GoodsContents::OnEventSetGotyaTicket(const std::string& change, const std::string& total) {
    GoodsDisplay::OnEventSetGotyaTicket(change, total);
    if (gotyaTicketLabel) gotyaTicketLabel->SetText(total);
    ChangeValueEffect(CommonDefine::eGoodsType::GotyaTicket, change);
}

// The currency's enum value is its slot. A value outside the list, or an empty slot, shows no
// flash; a negative one turns into a huge size_t and fails the same test.
void GoodsContents::ChangeValueEffect(CommonDefine::eGoodsType type, const std::string& change) {
    const size_t slot = static_cast<size_t>(type);
    ChangeGoodsContents* effect = slot < effectObjs.size() ? effectObjs[slot].get() : nullptr;
    if (!effect) return;
    // InitContent leaves the effect off, so it is switched on before its tweens are started.
    effect->gameObject()->SetActive(true);
    effect->SetChangeEffect(change);
}

// Changes the label alone: no flash is played and the stored total stays as it is.
void GoodsContents::SetGoldCount(int count) {
    if (goldLabel) goldLabel->SetText(std::to_string(count));
}

void GoodsContents::SetGotyaTicketCount(int count) {
    if (gotyaTicketLabel) gotyaTicketLabel->SetText(std::to_string(count));
}

void GoodsContents::AddEvent() {
    EventManager::EVENT_CANBUYVALUE.Subscribe(this, &GoodsContents::OnEventSetGold);
    EventManager::EVENT_CANGOTYAVALUE.Subscribe(this, &GoodsContents::OnEventSetGotyaTicket);
}

void GoodsContents::RemoveEvent() {
    EventManager::EVENT_CANBUYVALUE.Unsubscribe(this, &GoodsContents::OnEventSetGold);
    EventManager::EVENT_CANGOTYAVALUE.Unsubscribe(this, &GoodsContents::OnEventSetGotyaTicket);
}

}  // namespace hl
