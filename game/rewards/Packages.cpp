// Packages: the package buttons, the package popup with its tabs and box, the one-week popup.
#include "game/rewards/Packages.h"

#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/InviteBoy.h"
#include "game/rewards/AttendanceSupport.h"

namespace hl {

using namespace attendance;
using CommonDefine::eCharacterType;
using CommonDefine::eGirlNormalLookType;
using CommonDefine::eNormalLookParts;

namespace {

// "MONEY_CHAR" (or the key given) with the catalogue price read as a number and written back.
std::string PriceText(const char* key, const std::string& price) {
    return SaveText::Format(LocalizeText(key), {SaveText::FloatText(SaveText::ToFloat(price))});
}

}  // namespace

// Rewinds each tween before playing it, so one that already ran to its end plays again from the
// start; empty references are skipped.
void ReplayTweens(const std::vector<Ref<Tweener>>& tweens) {
    for (const Ref<Tweener>& t : tweens)
        if (Tweener* tween = t.get()) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
}

// ---- the package button

ChargePKUnit::ChargePKUnit() { RegisterMethod("OnSelectPK", &ChargePKUnit::OnSelectPK); }

// Without an inappGoodsInfo the method ends at once: the price labels and the bought mark then
// stay as the scene built them.
void ChargePKUnit::Start() {
    InAppGoodsInfo* info = inappGoodsInfo.get();
    if (!info) return;
    // Must come before the price reads: they take no product id and answer for the one set here.
    info->SetInAppGoodsInfo(inAppID);
    if (Label* origin = originPriceLabel.get()) origin->SetText(PriceText("MONEY_CHAR", info->GetOriginPrice()));
    if (Label* sell = sellPriceLabel.get())
        sell->SetText(PriceText(isUsePriceStringFormat ? "BUY_MONEY_CHAR" : "MONEY_CHAR", info->GetSellPrice()));
    if (isBuyOnceItem) CheckBuyOnce();
}

// Purchases are looked up by data key, so the product id is translated first. With no manager or
// no mark nothing changes.
void ChargePKUnit::CheckBuyOnce() {
    RInappManager* inApp = RInappManager::Find();
    GameObject* mark = buyCompleteObj.get();
    if (!inApp || !mark) return;
    mark->SetActive(inApp->GetIsBuyCompleteItem(inApp->GetDataKeyByInAppKey(inAppID)));
}

// The event is raised before the check, so a refused tap counts as use of the shop too. A refusal
// shows its alert and never reaches InAppPurchase.
void ChargePKUnit::OnSelectPK() {
    // The open shop marks itself used.
    if (EventManager::EVENT_DOING_IN_CHARGE_POP.Count() > 0) EventManager::EVENT_DOING_IN_CHARGE_POP.Raise();
    if (!IsCanBuyPK()) {
        CantBuyPKAlert();
        return;
    }
    if (RInappManager* inApp = RInappManager::Find())
        inApp->InAppPurchase(inAppID, nameKey.empty() ? std::string() : LocalizeText(nameKey));
}

// Shows the object at index and hides the others. Empty slots are skipped, so an index whose slot
// is empty, or one outside the list, leaves none shown.
void ChargePKUnit::ShowState(int index) {
    for (size_t i = 0; i < buyStateOBj.size(); ++i)
        if (GameObject* o = buyStateOBj[i].get()) o->SetActive(static_cast<int>(i) == index);
}

// ---- the premium heroine set

void PK_RabbitSet::OnEnable() {
    RInappManager* inApp = RInappManager::Find();
    // Read anew on each enable, because a purchase completed while the row was off did not reach
    // OnBuyComplete. No manager counts as not bought.
    const bool bought = inApp && inApp->GetIsBuyCompleteItem(inApp->GetDataKeyByInAppKey(inAppID));
    SetBuyState(bought ? eItemBuyState::BuyComplete : eItemBuyState::CanBuyItem);
    EventManager::EVENT_INAPP_BUY_COMPLETE.Subscribe(this, &PK_RabbitSet::OnBuyComplete);
}

void PK_RabbitSet::OnDisable() { EventManager::EVENT_INAPP_BUY_COMPLETE.Unsubscribe(this, &PK_RabbitSet::OnBuyComplete); }

void PK_RabbitSet::OnBuyComplete(const std::string& dataKey) {
    RInappManager* inApp = RInappManager::Find();
    // The event carries the data key of whichever product was bought, so it is compared with this
    // row's own key.
    if (inApp && dataKey == inApp->GetDataKeyByInAppKey(inAppID)) SetBuyState(eItemBuyState::BuyComplete);
}

void PK_RabbitSet::SetBuyState(eItemBuyState state) {
    if (state == eItemBuyState::BuyComplete)
        if (Label* label = getCompleteStateLabel.get()) label->SetText(LocalizeText("BUY_COMPLETE"));
    ShowState(static_cast<int>(state));
}

// Tests ownership of the look itself, not the purchase record that OnEnable reads, so a set gained
// another way is refused too. Without character data the purchase is let through.
bool PK_RabbitSet::IsCanBuyPK() {
    CharacterData* looks = Character();
    return !looks || !looks->IsHaveGirlNormalItem(eGirlNormalLookType::Premium, eNormalLookParts::Set);
}

void PK_RabbitSet::CantBuyPKAlert() { Notice(LocalizeText("RABBIT_PACK_ALERT")); }

// ---- boy tickets

void PKBoyTicketUnit::Awake() { ReplayTweens(unitTweener); }

bool PKBoyTicketUnit::IsCanBuyPK() {
    // One locked boy is enough: with boy_1 to boy_5 unlocked and boy_6 locked the answer is true.
    // Only when the whole range is unlocked is the purchase refused.
    for (int b = EnumValue(eCharacterType::boy_1); b <= EnumValue(eCharacterType::boy_6); ++b)
        if (!InviteBoyManager::IsUnlocked(static_cast<eCharacterType>(b))) return true;
    return false;
}

void PKBoyTicketUnit::CantBuyPKAlert() { Notice(LocalizeText("BOY_TICKET_PACK_ALERT")); }

// Replays at each enable, such as a return to its tab, whereas the boy ticket row replays in
// Awake.
void PKLimitedDayGoldUnit::OnEnable() { ReplayTweens(unitTweener); }

// ---- the tabs

void PKSelectTapUnit::SetActiveState(bool active) {
    // Slot 0 is the selected face and slot 1 the unselected one; a missing face is skipped.
    if (activeTypeObj.size() > 0 && activeTypeObj[0]) activeTypeObj[0]->SetActive(active);
    if (activeTypeObj.size() > 1 && activeTypeObj[1]) activeTypeObj[1]->SetActive(!active);
}

// ---- the package popup

PackagePop::PackagePop() {
    // Buttons and the sale countdown call these methods by name, so each string must match the one
    // bound in PackageScreens.
    RegisterMethod("OnSelectTapBtn", &PackagePop::OnSelectTapBtn);
    RegisterMethod("OnCheckBoxTap", &PackagePop::OnCheckBoxTap);
    RegisterMethod("OnEndLimitedEvent", &PackagePop::OnEndLimitedEvent);
    RegisterMethod("OnClosePopup", &PackagePop::OnClosePopup);
}

void PackagePop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    DataManager* data = DataManager::Find();
    if (Toggle* box = checkBox.get()) box->SetValue(data && data->Read(kIsShowPK), false);
    // Tab i and page i belong together by index. The start flag should sit on one tab only, or
    // several pages would open on top of each other.
    for (size_t i = 0; i < selectTapGroup.size(); ++i) {
        PKSelectTapUnit* tab = selectTapGroup[i].get();
        const bool start = tab && tab->isStartPop;
        if (tab) tab->SetActiveState(start);
        if (i < tapGroup.size() && tapGroup[i]) tapGroup[i]->SetActive(start);
    }
}

void PackagePop::OnSelectTapBtn(int tab) {
    for (size_t i = 0; i < tapGroup.size(); ++i) {
        const bool on = static_cast<int>(i) == tab;
        if (tapGroup[i]) tapGroup[i]->SetActive(on);
        if (i < selectTapGroup.size() && selectTapGroup[i]) selectTapGroup[i]->SetActiveState(on);
    }
}

// Only an automatic opening can be held back. Opened by hand, the popup skips IsDontShowPop and
// therefore its clearing of an expired box as well.
bool PackagePop::CheckMenuallyConditionCheck() { return !isAutoOpen || !IsDontShowPop(); }

bool PackagePop::IsDontShowPop() {
    DataManager* data = DataManager::Find();
    TimeCheckManager* deadlines = Deadlines();
    // Despite the key's name, a stored true means the popup is held back.
    if (!data || !data->Read(kIsShowPK)) return false;
    // Before the server time is known no day can pass: the box holds.
    if (!ServerTimeKnown() || !deadlines) return true;
    // A box ticked while no deadline could be stored counts as past, or it would hold for good.
    if (!deadlines->IsPastLimitedDayCheck(PACK_SHOW_DAY, true)) return true;
    // The day is over: this clears the stored flag and the drawn box, so later calls end at the
    // first test.
    OnDontShowTodayCheck(false);
    return false;
}

void PackagePop::OnDontShowTodayCheck(bool ticked) {
    DataManager* data = DataManager::Find();
    if (!data) return;
    data->Write(kIsShowPK, ticked);
    // Each tick stores a new one-day deadline. Unticking leaves the old one in place, which is
    // harmless because it is read only while the flag is set.
    if (ticked)
        if (TimeCheckManager* deadlines = Deadlines()) deadlines->SaveLimitedDay(PACK_SHOW_DAY, eTimerType::Day, 1, true);
    if (Toggle* box = checkBox.get()) box->SetValue(ticked, false);
}

void PackagePop::OnCheckBoxTap() {
    Toggle* box = checkBox.get();
    // Passes the opposite of what the box shows now; a missing box counts as unticked.
    OnDontShowTodayCheck(!(box && box->value()));
}

void PackagePop::OnEndLimitedEvent() {
    const auto limited = static_cast<size_t>(eTapGroup::LimitedTap), story = static_cast<size_t>(eTapGroup::StoryTap);
    // Moving the start flag makes later openings begin on the story tab, since OnOpenPopup reads
    // it again each time.
    if (story < selectTapGroup.size() && selectTapGroup[story]) selectTapGroup[story]->isStartPop = true;
    if (limited < selectTapGroup.size() && selectTapGroup[limited]) {
        selectTapGroup[limited]->isStartPop = false;
        selectTapGroup[limited]->gameObject()->SetActive(false);
    }
    OnSelectTapBtn(static_cast<int>(eTapGroup::StoryTap));
    // Comes last, so the row is laid out with the limited tab already hidden.
    if (Grid* grid = taPGrid.get()) grid->Reposition();
}

OneWeekEventPop::OneWeekEventPop() { RegisterMethod("OnClosePopup", &OneWeekEventPop::OnClosePopup); }

}  // namespace hl
