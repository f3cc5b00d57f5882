// ChargeShop: the shop popup's tabs, the free videos, the offerwall, the gold and ticket rows,
// the totals and the induce popup.
#include "game/rewards/ChargeShop.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/ui/ScrollView.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/rewards/AttendanceSupport.h"
#include "game/rewards/RInappManager.h"
#include "game/rewards/RewardAds.h"
#include "game/rewards/RewardPopups.h"

namespace hl::shop {

using namespace attendance;
using CommonDefine::eGoodsType;
using CommonDefine::eSpecialRewardType;

namespace {

// False also when the root or its scene manager is missing, so the popups then leave the icon
// strip alone.
bool OnTitle() {
    GameBase* root = GameBase::FindInstance();
    return root && root->sceneManager && root->sceneManager->curSceneType() == CommonDefine::eScene::Scene_Main;
}

void IconStrip(bool visible) {
    if (AdFacade* ads = FindAdFacade()) ads->iconAdView(visible);
}

// Decides two things: whether a gold row shows its removeADLabel, and whether leaving the shop
// idle may bring up the induce popup.
bool HouseAdsInUse() {
    AdFacade* ads = FindAdFacade();
    return ads && ads->isUseKavoAd();
}

// Reaches the shop popup only while it is subscribed, between its OnOpenPopup and OnClosePopup.
// The handler sets m_IsDoingInChargePop, which OnClosePopup reads.
void Doing() { EventManager::EVENT_DOING_IN_CHARGE_POP.Raise(); }

// One counter serves both the shop and the induce popup, so a video watched in either uses up the
// same daily allowance. Without character data it reads as 0.
int VideoCount() {
    CharacterData* character = Character();
    return character ? character->GetMissionCount(eSpecialRewardType::ChargePopMovAds) : 0;
}

// A number of the tables as the player reads it: the shortest text that reads back the same.
std::string NumberText(float value) {
    char buf[32];
    // to_chars writes no terminating null, so the text is built from the range buf to end. A price
    // of 4.99f gives "4.99", without the stray digits of a widened float.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// A missing sprite is skipped silently, while a picture that can't be set is only logged, so a row
// still appears without its icon.
void SetSprite(Sprite* sprite, const std::string& name) {
    if (sprite && !SetRewardIcon(sprite, name)) Log::Error("ChargeShop: no picture " + name);
}

// The free video's gold: paid, announced and counted.
void PayFreeVideo(const char* gold) {
    // The gold goes through the goods manager as text. Payment and count are guarded separately,
    // so one missing manager doesn't stop the other step.
    if (RGoodsManager* goods = Goods()) goods->SetGoodsValue(eGoodsType::Gold, gold);
    Notice(SaveText::Format(LocalizeText("GET_GOLD"), {gold}));
    if (CharacterData* character = Character())
        character->SaveSpecialRewardMissionCount(eSpecialRewardType::ChargePopMovAds, 1);
}

// The free video's reward, a frame after its end, and the popup's count shown again.
template <class Pop>
Step FreeVideoReward(Pop* pop) {
    // Works for any popup type that has REWARD_VIDEO_AD and SetMovAdInfo. The label is refreshed
    // last because it reads the counter that PayFreeVideo has just raised.
    co_await NextFrame{};
    PayFreeVideo(Pop::REWARD_VIDEO_AD);
    pop->SetMovAdInfo();
}

// A copy of a row template, switched on at the origin of its parent.
template <class Row>
Row* CopyRow(const Ref<Row>& rowTemplate, GameObject* parent) {
    // Null when the template or parent is missing, or when the copy carries no Row component;
    // callers must check before using the result.
    if (!rowTemplate || !parent) return nullptr;
    GameObject* copy = Instantiate(*rowTemplate->gameObject(), parent);
    copy->SetActive(true);
    // Position and scale are set afresh so nothing of the template's own placement remains; the
    // caller's grid lays the rows out afterwards.
    copy->localPosition = {};
    copy->localScale = {1, 1};
    return copy->GetComponent<Row>();
}

}  // namespace

// --- tables

const RowMembers<ChargeData>& ChargeData::RecordMembers() {
    // Built on the first call and shared by all later reads, which is why it can be returned by
    // reference.
    static const auto type = RowMembers<ChargeData>("ChargeData")
                                 .Field("ChargeValue", &ChargeData::ChargeValue)
                                 .Field("Price", &ChargeData::Price)
                                 .Field("BonusValue", &ChargeData::BonusValue)
                                 .Field("InAPPKey", &ChargeData::InAPPKey)
                                 .Field("ADJustKey", &ChargeData::ADJustKey);
    return type;
}

std::vector<ChargeData> ChargeData::ReadTable(const char* pathPattern) {
    // Nothing is cached here: each call reads the table again. The gold and ticket tabs avoid
    // repeated reads by keeping the rows they have built.
    return XmlParser::Read<ChargeData>(SaveText::Format(pathPattern, {Global_Base::GetLanguageFileString_B()}));
}

// --- tabs

ChargeTapUnit::ChargeTapUnit() { RegisterMethod("OnTap", &ChargeTapUnit::OnTap); }

void ChargeTapUnit::SetActiveState(bool active) {
    // Each look is checked on its own, so a button with only a selected look, or with none, still
    // works. With active false, entry 0 is hidden and entry 1 shown.
    if (activeTypeObj.size() > 0) SetShown(activeTypeObj[0], active);
    if (activeTypeObj.size() > 1) SetShown(activeTypeObj[1], !active);
}

void ChargeTapUnit::OnTap() {
    if (chargePop) chargePop->OnSelectChargeTap(chargeType, isUseCommonGroup);
}

// --- gold rows

ChargeGoldUnit::ChargeGoldUnit() { RegisterMethod("OnCharge", &ChargeGoldUnit::OnCharge); }

void ChargeGoldUnit::SetGoldUnit(int index, int value, float /*price*/, int bonus, const std::string& inAppKey) {
    // The key must be set first: the amount, the price and later the purchase are all read back
    // from goodsInfo. The row therefore shows goodsInfo's figures rather than the table's value
    // and price.
    if (goodsInfo) goodsInfo->SetInAppGoodsInfo(inAppKey);
    SetShown(bonusGroup, bonus > 0);
    if (bonus > 0) SetLabel(bonusLabel.get(), SaveText::Format(LocalizeText("CHARGE_BONUS_POINT"), {std::to_string(bonus)}));
    m_ChargeValue = value;
    const int shown = goodsInfo ? goodsInfo->GetChargeValue(0) : 0;
    SetLabel(chargeValue.get(), SaveText::Format("X{0}", {std::to_string(shown)}));
    // The price text is turned into a number and back so that it takes the shortest form; without
    // goodsInfo the row shows 0.
    const std::string price = goodsInfo ? NumberText(SaveText::ToFloat(goodsInfo->GetSellPrice())) : "0";
    SetLabel(priceLabel.get(), SaveText::Format(LocalizeText("MONEY_CHAR"), {price}));
    // Rows count from 0 but pictures from 1: row 0 uses "item_p24_gold1".
    SetSprite(iconSprite.get(), "item_p24_gold" + std::to_string(index + 1));
    SetShown(removeADLabel, HouseAdsInUse());
}

void ChargeGoldUnit::OnCharge() {
    // Raised before the purchase starts, so a purchase the player then abandons still counts as
    // having done something in the shop.
    Doing();
    RInappManager* inApp = RInappManager::Find();
    // The store names the row as the shop does: its amount of gold.
    const std::string title = SaveText::Format(LocalizeText("GOLD_GET_COUNT"), {std::to_string(goodsInfo ? goodsInfo->GetChargeValue(0) : 0)});
    // Only starts the purchase; no gold is added in this class.
    if (inApp && goodsInfo) inApp->InAppPurchase(goodsInfo->GetInAppKey(), title);
}

void ChargeGoldTap::OnEnable() {
    // The rows are built once and kept when the tab is switched off and on. If none could be
    // built, the list stays empty and the next switch-on tries again.
    if (!goldList.empty()) return;
    const std::vector<ChargeData> rows = ChargeData::ReadTable(ChargeData::GOLD_FILE_PATH);
    for (size_t i = 0; i < rows.size(); ++i) {
        ChargeGoldUnit* row = CopyRow(goldUnit, unitRoot.get());
        if (!row) break;
        row->gameObject()->name = "GoldUnit" + std::to_string(i);
        row->SetGoldUnit(static_cast<int>(i), rows[i].ChargeValue, rows[i].Price, rows[i].BonusValue, rows[i].InAPPKey);
        goldList.emplace_back(row);
    }
    // Needed after the loop because CopyRow leaves every copy at its parent's origin, one on top
    // of another.
    if (grid) grid->Reposition();
}

// --- ticket rows

ChargeGotyaUnit::ChargeGotyaUnit() {
    RegisterMethod("OnCharge", &ChargeGotyaUnit::OnCharge);
    // The confirm popup opened by OnCharge finds this method by its text name, so the name here
    // and the one passed there must stay the same.
    RegisterMethod("OnChargeOK", &ChargeGotyaUnit::OnChargeOK);
}

void ChargeGotyaUnit::SetGotyaUnit(int index, int value, float price, int bonus, const std::string& adjustKey,
                                   ChargeGoodsPop* pop) {
    SetSprite(iconSprite.get(), "item_p24_ticket" + std::to_string(index + 1));
    SetLabel(chargeLabel.get(), SaveText::Format("X{0}", {std::to_string(value)}));
    SetLabel(priceLabel.get(), NumberText(price));
    SetShown(bonusObj, bonus > 0);
    // The label above shows the amount without its bonus, while this holds what is granted. With
    // value 10 and bonus 2 the row reads "X10" and grants 12 tickets.
    m_ChargeValue = value + bonus;
    // The cast drops any fraction, since gold is charged in whole units.
    m_PriceValue = static_cast<int>(price);
    m_adjustKey = adjustKey;
    m_ChargeGoodsPop = pop;
    if (bonus > 0) {
        const std::string b = std::to_string(bonus);
        SetLabel(bonusTitleLabel.get(), SaveText::Format(LocalizeText("CHARGE_BONUS_COUNT"), {b}));
        SetLabel(bonusValueLabel.get(), SaveText::Format(LocalizeText("CHARGE_BONUS_VALUE"), {b}));
    }
}

// Checks the gold and asks for confirmation; nothing is paid or granted until the popup's OK calls
// OnChargeOK.
void ChargeGotyaUnit::OnCharge() {
    RGoodsManager* goods = Goods();
    if (!goods) return;
    goods->isShowChargeGold = false;
    // Short of gold: the goods manager's prompt switches this open shop to its gold tab.
    if (!goods->IsCanBuyValue(std::to_string(m_PriceValue), true, m_ChargeGoodsPop.get())) return;
    GameBase* root = GameBase::FindInstance();
    if (!root || !root->popupManager) return;
    // The question names the full number of tickets, bonus included, and the gold price, the same
    // two values OnChargeOK then applies.
    root->popupManager->CreateCommonPopup(
        gameObject(), "OnChargeOK", "", std::string("COMMON_ALERT"),
        LocalizeCount("BUY_GOTYA_ALERT", m_ChargeValue, {std::to_string(m_PriceValue)}),
        "COMMON_OK", "COMMON_CANCEL");
}

void ChargeGotyaUnit::OnChargeOK() {
    Doing();
    RGoodsManager* goods = Goods();
    if (!goods) return;
    // SetGoodsValue takes a change, not a new total. For 12 tickets at 300 gold the two calls pass
    // "12" and "-300".
    goods->SetGoodsValue(eGoodsType::GotyaTicket, std::to_string(m_ChargeValue));
    goods->SetGoodsValue(eGoodsType::Gold, std::to_string(-m_PriceValue));
    const std::string bought = LocalizeCount("TICKET_GET_COUNT", m_ChargeValue);
    if (RewardAds* ads = FindRewardAds()) ads->SendBuy(bought);
    // The exchange is complete by this point, so without a reward popup the purchase stands and
    // only its announcement is left out.
    if (!rewardPop) return;
    // The popup is shared by all ticket rows, so its texts and icon are filled in anew before each
    // opening.
    rewardPop->iconSpriteName = "ticket_0";
    rewardPop->itemDesc = LocalizeText("GOTYA_CHARGE_COMPLETE");
    rewardPop->getItemInfo = bought;
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager) root->popupManager->OpenPopupForce(rewardPop.get(), false);
}

void ChargeGotyaTap::OnEnable() {
    if (!gotyaChargeData.empty()) return;
    const std::vector<ChargeData> rows = ChargeData::ReadTable(ChargeData::GOTYA_FILE_PATH);
    // Set on the template before the loop so that every copy carries it; SetGotyaUnit does not
    // pass the popup on.
    if (gotyaUnit && rewardPop) gotyaUnit->rewardPop = rewardPop;
    for (size_t i = 0; i < rows.size(); ++i) {
        ChargeGotyaUnit* row = CopyRow(gotyaUnit, unitRoot.get());
        if (!row) break;
        row->gameObject()->name = "GotyaUnit" + std::to_string(i);
        row->SetGotyaUnit(static_cast<int>(i), rows[i].ChargeValue, rows[i].Price, rows[i].BonusValue, rows[i].ADJustKey,
                          m_ChargeGoodsPop.get());
        gotyaChargeData.emplace_back(row);
    }
    if (unitGrid) unitGrid->Reposition();
}

// --- intro and totals

void ChargeIntro_Global::OnEnable() {
    // The language text comes from GetLanguageFileString, whereas the tables use
    // GetLanguageFileString_B; the two calls are not interchangeable.
    SetSprite(sprite.get(), SaveText::Format(kSpriteName, {Global_Base::GetLanguageFileString()}));
}

void ChargePopGoodsInfo::OnEnable() {
    EventManager::EVENT_CANBUYVALUE.Subscribe(this, &ChargePopGoodsInfo::OnEventSetGold);
    EventManager::EVENT_CANGOTYAVALUE.Subscribe(this, &ChargePopGoodsInfo::OnEventSetGotyaTicket);
    // The events tell only of later changes, so the current totals are read here, including any
    // change made while this was switched off.
    SetGoodsLabel();
}

void ChargePopGoodsInfo::OnDisable() {
    // Must mirror the subscriptions of OnEnable one for one, or a switched-off panel would go on
    // receiving events and a second switch-on would subscribe it again.
    EventManager::EVENT_CANBUYVALUE.Unsubscribe(this, &ChargePopGoodsInfo::OnEventSetGold);
    EventManager::EVENT_CANGOTYAVALUE.Unsubscribe(this, &ChargePopGoodsInfo::OnEventSetGotyaTicket);
}

void ChargePopGoodsInfo::SetGoodsLabel() {
    RGoodsManager* goods = Goods();
    if (!goods) return;
    SetLabel(goldLabel.get(), goods->canBuyValue());
    SetLabel(gotyaTicketLabel.get(), goods->canGotyaValue());
}

void ChargePopGoodsInfo::OnEventSetGold(const std::string& change, const std::string& total) {
    // The change is only remembered; the label shows the total the event brings, without asking
    // the goods manager again.
    changeGoldVaule = change;
    SetLabel(goldLabel.get(), total);
}

void ChargePopGoodsInfo::OnEventSetGotyaTicket(const std::string& /*change*/, const std::string& total) {
    SetLabel(gotyaTicketLabel.get(), total);
}

// --- the induce popup

ChargeInducePop::ChargeInducePop() {
    RegisterMethod<ChargeInducePop>("OnClosePopup", &ChargeInducePop::OnClosePopup);
    RegisterMethod("OnVideoAD", &ChargeInducePop::OnVideoAD);
    RegisterMethod("OnTNK", &ChargeInducePop::OnTNK);
}

void ChargeInducePop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    // Read at each opening because videos watched in the shop move the same counter.
    SetMovAdInfo();
    if (OnTitle()) IconStrip(false);
}

void ChargeInducePop::OnClosePopup() {
    RPopupController::OnClosePopup();
    if (OnTitle()) IconStrip(true);
}

void ChargeInducePop::SetMovAdInfo() {
    SetLabel(videoCountLabel.get(), SaveText::Format(LocalizeText("INDUCE_FREE_AD"),
                                                     {std::to_string(VideoCount()), std::to_string(MAX_VIDEO_COUNT)}));
}

void ChargeInducePop::OnVideoAD() {
    // True from a count of 5. At 4 the fifth video may still start; at 5 the player gets the
    // notice instead.
    if (VideoCount() > MAX_VIDEO_COUNT - 1) {
        Notice(LocalizeText("FREE_AD_ALERT"));
        return;
    }
    ShowVideoThroughFields<ChargeInducePop>(this, &ChargeInducePop::videoCompleteEvent, &ChargeInducePop::VideoCompleteEvent,
                                            &ChargeInducePop::videoCancelEvent, &ChargeInducePop::VideoCancelEvent);
}

void ChargeInducePop::VideoCompleteEvent() {
    // Both callbacks are dropped before the reward step starts, so the finished video leaves
    // nothing behind that could fire again through these fields.
    ClearVideoCallbacks();
    StartStep(FreeVideoReward(this));
}

void ChargeInducePop::OnTNK() {
    if (AdFacade* ads = FindAdFacade()) ads->FreeCharge(3);
}

// --- the shop popup

ChargeGoodsPop::ChargeGoodsPop() {
    RegisterMethod<ChargeGoodsPop>("OnClosePopup", &ChargeGoodsPop::OnClosePopup);
    RegisterMethod("OnVideoAD", &ChargeGoodsPop::OnVideoAD);
    RegisterMethod("OnTNK", &ChargeGoodsPop::OnTNK);
    RegisterMethod("OnAdPop", &ChargeGoodsPop::OnAdPop);
    RegisterMethod("OnNAS", &ChargeGoodsPop::OnNAS);
    RegisterMethod("OnTapJoy", &ChargeGoodsPop::OnTapJoy);
    // Replaces the base class's package tab as the starting one. A caller that wants another tab
    // sets selectChargeType before the popup opens.
    selectChargeType = eChargeType::gold;
}

void ChargeGoodsPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    EventManager::EVENT_DOING_IN_CHARGE_POP.Subscribe(this, &ChargeGoodsPop::EventDoingInChargePop);
    m_Subscribed = true;
    const bool title = OnTitle();
    if (title) IconStrip(false);
    // Comes before SetMovAdInfo so that on a new day the label and the completed marker are drawn
    // from the reset counter, not from yesterday's.
    InitOneDayEvent();
    SetActive(selectChargeType);
    SetMovAdInfo();
    if (title) {
        // No packages on the title.
        SetShown(tapObj, false);
        // Closes the gap left by the hidden tab button.
        if (grid) grid->Reposition();
    }
}

void ChargeGoodsPop::OnClosePopup() {
    RPopupController::OnClosePopup();
    // The flag keeps a close without a matching open, or a second close, from unsubscribing a
    // handler that is not subscribed.
    if (m_Subscribed) EventManager::EVENT_DOING_IN_CHARGE_POP.Unsubscribe(this, &ChargeGoodsPop::EventDoingInChargePop);
    m_Subscribed = false;
    if (OnTitle()) IconStrip(true);
    // Offered only when nothing was done in the shop and house ads are in use. It follows the
    // return of the icon strip, which the induce popup hides again on the title.
    if (!m_IsDoingInChargePop && HouseAdsInUse() && chargeInducePop) {
        GameBase* root = GameBase::FindInstance();
        if (root && root->popupManager) root->popupManager->OpenPopupForce(chargeInducePop.get(), false);
    }
}

void ChargeGoodsPop::SetActive(eChargeType chargeType) {
    // The base class records the choice in selectChargeType, so the popup keeps its last tab.
    hl::ChargeGoodsPop::SetActive(chargeType);
    const int selected = static_cast<int>(chargeType);
    for (size_t i = 0; i < tapGroupArr.size(); ++i) {
        // Value and position must agree: for a type of value 1, group 1 is shown and the others
        // are hidden. A value beyond the groups hides them all.
        const bool on = static_cast<int>(i) == selected;
        if (i < tapUnit.size() && tapUnit[i]) tapUnit[i]->SetActiveState(on);
        SetShown(tapGroupArr[i], on);
        // The selected tab's own flag decides here, overriding what OnSelectChargeTap set just
        // before; that earlier value lasts only for a tab without a button.
        if (on && i < tapUnit.size() && tapUnit[i]) SetShown(commonGroup, tapUnit[i]->isUseCommonGroup);
    }
    // A tab that scrolls shows from its top; its buttons have settled on being switched on.
    if (selected >= 0 && static_cast<size_t>(selected) < tapGroupArr.size() && tapGroupArr[static_cast<size_t>(selected)])
        if (auto* view = tapGroupArr[static_cast<size_t>(selected)]->GetComponentInChildren<ScrollView>()) view->ResetPosition();
}

void ChargeGoodsPop::OnSelectChargeTap(eChargeType chargeType, bool useCommonGroup) {
    SetShown(commonGroup, useCommonGroup);
    SetActive(chargeType);
}

void ChargeGoodsPop::InitOneDayEvent() {
    TimeCheckManager* deadlines = Deadlines();
    // Without the deadline manager the counter is left as it is. Otherwise the new day record is
    // saved before the reset, so a second opening on the same day returns here and keeps the
    // count.
    if (!deadlines || !deadlines->IsPastLimitedDayCheck(kVideoDayKey, true)) return;
    deadlines->SaveLimitedDay(kVideoDayKey, eTimerType::Day, 1, false);
    if (CharacterData* character = Character()) character->ResetRewardMissionCount(eSpecialRewardType::ChargePopMovAds);
}

void ChargeGoodsPop::SetMovAdInfo() {
    // Read once so that the label and the marker agree. At 4 the marker is hidden; at 5 it
    // appears.
    const int count = VideoCount();
    SetLabel(videoCountLabel.get(), SaveText::Format(LocalizeText("REWARD_COUNT_TYPE2"),
                                                     {std::to_string(count), std::to_string(MAX_VIDEO_COUNT)}));
    SetShown(moveAdCompleteObj, count > MAX_VIDEO_COUNT - 1);
}

void ChargeGoodsPop::OnVideoAD() {
    ShowVideoThroughFields<ChargeGoodsPop>(this, &ChargeGoodsPop::videoCompleteEvent, &ChargeGoodsPop::VideoCompleteEvent,
                                           &ChargeGoodsPop::videoCancelEvent, &ChargeGoodsPop::VideoCancelEvent);
    // Raised once the video has been asked for, so one that is cancelled also keeps the induce
    // popup away.
    Doing();
}

void ChargeGoodsPop::VideoCompleteEvent() {
    ClearVideoCallbacks();
    StartStep(FreeVideoReward(this));
    Doing();
}

// The shared path of the four offerwall buttons. Opening a wall counts as doing something, whether
// or not the player earns anything there.
void ChargeGoodsPop::OpenOfferwall(int type) {
    if (AdFacade* ads = FindAdFacade()) ads->FreeCharge(type);
    Doing();
}

// The numbers 0 to 3 are the types FreeCharge expects, so a new button needs a type known to it.
void ChargeGoodsPop::OnTNK() { OpenOfferwall(0); }
void ChargeGoodsPop::OnAdPop() { OpenOfferwall(1); }
void ChargeGoodsPop::OnNAS() { OpenOfferwall(2); }
void ChargeGoodsPop::OnTapJoy() { OpenOfferwall(3); }

}  // namespace hl::shop
