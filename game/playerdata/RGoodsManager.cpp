// RGoodsManager: currency changes, the gold check and the way to the currency shop.
#include "game/playerdata/RGoodsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/screens/ChargeGoodsPop.h"
#include "game/framework/furniture/GoodsDisplay.h"

namespace hl {

// Keeps the player's currencies in the save store and leads a player short of gold to the currency
// shop. SetGoodsValue sends an amount to the handler for its currency; the handlers work out the
// new count, store it through the setters and, except for boy tickets, raise an event with the
// change and the total. IsCanBuyValue compares a price with the stored gold and can open a prompt.
// The popup calls OpenGoldChargePopup by name, which is why the constructor registers it.
RGoodsManager::RGoodsManager() { RegisterMethod("OpenGoldChargePopup", &RGoodsManager::OpenGoldChargePopup); }

DataManager& RGoodsManager::Data() const { return DataManager::Get(); }

// The value is a signed change for gold, gotya tickets and album keys, but a new count for boy
// tickets.
void RGoodsManager::SetGoodsValue(eGoodsType goodsType, const std::string& value) {
    Log::Info("SetGoodsValue : " + SaveText::Name(goodsType) + " " + value);
    switch (goodsType) {
    case eGoodsType::Gold: OnSetCanBuyValue(value); break;
    case eGoodsType::GotyaTicket: OnSetCanGotyaValue(value); break;
    case eGoodsType::AlbumKey: OnSetCanOpenKeyValue(value); break;
    case eGoodsType::BoyTicket: OnSetBoyTicketValue(value); break;
    default: break;  // Look, LikePoint and the rest are no currencies
    }
}

void RGoodsManager::StoreClamped(std::string& field, const SaveKey<std::string>& key, const std::string& value) {
    // A negative count is stored as "0"; otherwise the text is kept exactly as given. The field
    // and the saved value are set from the same text, so they agree after the call.
    field = SaveText::ToInt(value) < 0 ? "0" : value;
    Data().Write(key, field);
}

std::string RGoodsManager::canBuyValue() { return Data().Read(CAN_BUY_VALUE); }
void RGoodsManager::canBuyValue(const std::string& value) { StoreClamped(m_CanBuyValue, CAN_BUY_VALUE, value); }

std::string RGoodsManager::canGotyaValue() {
    m_CanGotyaValue = Data().Read(CAN_GOTYA_VALUE);
    return m_CanGotyaValue;
}
void RGoodsManager::canGotyaValue(const std::string& value) { StoreClamped(m_CanGotyaValue, CAN_GOTYA_VALUE, value); }

std::string RGoodsManager::canOpenKeyValue() {
    DataManager& d = Data();
    // A restore rewrote the stored count, so the remembered one is stale.
    if (m_CanOpenKeyRestore != d.restoreCount()) m_CanOpenKeyValue = "-1";
    // "-1" marks the remembered count as unknown. A count of zero or more is answered from memory
    // without reading the store; otherwise it is read and stamped with the current restore count.
    if (SaveText::ToInt(m_CanOpenKeyValue) >= 0) return m_CanOpenKeyValue;
    m_CanOpenKeyValue = d.Read(CAN_OPEN_KEY_VALUE);
    m_CanOpenKeyRestore = d.restoreCount();
    return m_CanOpenKeyValue;
}
void RGoodsManager::canOpenKeyValue(const std::string& value) {
    m_CanOpenKeyValue = value;
    // Stamping the current restore count keeps the getter from discarding the value just set.
    m_CanOpenKeyRestore = Data().restoreCount();
    Data().Write(CAN_OPEN_KEY_VALUE, value);
}

std::string RGoodsManager::boyTicketValue() { return Data().Read(BOY_TICKET_VALUE); }
void RGoodsManager::boyTicketValue(const std::string& value) { StoreClamped(m_BoyTicketValue, BOY_TICKET_VALUE, value); }

void RGoodsManager::OnSetCanBuyValue(const std::string& value) {
    // Adds the signed change to the stored gold, and the setter clamps the sum: 500 with "-700"
    // gives -200, stored as "0".
    canBuyValue(std::to_string(SaveText::ToInt(canBuyValue()) + SaveText::ToInt(value)));
    if (SaveText::ToInt(value) > 0) Host().PlaySFX("effect_getsd");
    // Read back after the write, so the display and the event get the clamped total. In the case
    // above they receive "-700" and "0", so the change need not equal the difference between
    // balances.
    const std::string total = canBuyValue();
    if (auto* display = m_GoodsContentsArr.get()) display->OnEventSetGold(value, total);
    EventManager::EVENT_CANBUYVALUE.Raise(value, total);
}

void RGoodsManager::OnSetCanGotyaValue(const std::string& value) {
    canGotyaValue(std::to_string(SaveText::ToInt(canGotyaValue()) + SaveText::ToInt(value)));
    const std::string total = canGotyaValue();
    // The display is optional; the event below is raised with or without one.
    if (auto* display = m_GoodsContentsArr.get()) display->OnEventSetGotyaTicket(value, total);
    if (SaveText::ToInt(value) > 0) Host().PlaySFX("effect_openmarble");
    EventManager::EVENT_CANGOTYAVALUE.Raise(value, total);
}

void RGoodsManager::OnSetCanOpenKeyValue(const std::string& value) {
    const std::string total = std::to_string(SaveText::ToInt(canOpenKeyValue()) + SaveText::ToInt(value));
    canOpenKeyValue(total);
    EventManager::EVENT_CANOPENKEYVALUE.Raise(value, total);
}

void RGoodsManager::OnSetBoyTicketValue(const std::string& value) {
    // Replaces the count instead of adding to it. Passing through ToInt turns the text into a
    // plain number before it is stored.
    boyTicketValue(std::to_string(SaveText::ToInt(value)));
    Log::Info("=====================boyTicValue : " + value);
}

// A price equal to the gold is affordable: 100 gold against "100" answers true. Nothing is
// deducted here; the caller does that through SetGoodsValue.
bool RGoodsManager::IsCanBuyValue(const std::string& goodsPrice, bool openChargePop, ChargeGoodsPop* _goodsPop) {
    const int price = SaveText::ToInt(goodsPrice);
    const int gold = SaveText::ToInt(canBuyValue());
    // A null popup leaves the one from an earlier check remembered.
    if (_goodsPop) m_ChargeGoodPop = _goodsPop;
    // When no prompt is opened the flag is set, which makes OpenGoldChargePopup take the way that
    // opens the shop.
    if (gold < price && openChargePop) CreateChargeGoldAlertPop();
    else isShowChargeGold = true;
    return gold >= price;
}

void RGoodsManager::CreateChargeGoldAlertPop() {
    // The target has to be this object, since the OK method is looked up there by name. The empty
    // cancel method means No runs nothing here.
    OfferShopForShortage(gameObject(), "OpenGoldChargePopup", "", "CHARGE_GOLD_POP_CONFIRM", "COMMON_YES", "COMMON_NO");
}

void RGoodsManager::OfferShopForShortage(GameObject* target, const std::string& okMethod, const std::string& cancelMethod,
                                         const char* message, const char* okCaption, const char* cancelCaption) {
    CommonPopupRequest r;
    r.target = target;
    r.okMethod = okMethod;
    r.cancelMethod = cancelMethod;
    r.title = Host().Localize("COMMON_ALERT");
    r.message = Host().Localize(message);
    // Captions go on as keys, unlike the title and message, which are localized before the request
    // is sent.
    r.okCaption = okCaption;
    r.cancelCaption = cancelCaption;
    Host().OpenCommonPopup(r);
}

void RGoodsManager::OpenGoldChargePopup() {
    // A prompt from inside the open shop switches its tab; once that shop has closed (a No
    // there left the flag cleared), the Yes of a later prompt opens the shop as offered.
    if (!isShowChargeGold && m_ChargeGoodPop) m_ChargeGoodPop->SetActive(eChargeType::gold);
    else OpenChargeGoods(eChargeType::gold);
    // Set again after either branch, so the tab switch applies once and a later call opens the
    // shop unless the flag has been cleared in between.
    isShowChargeGold = true;
}

void RGoodsManager::OpenChargeGoods(eChargeType chargeType) {
    ChargeGoodsPop* pop = goodsPop.get();
    if (!pop) {
        Log::Error("RGoodsManager: no currency shop popup in the scene data");
        return;
    }
    // The tab is chosen on the template before opening, because the host opens a copy of it;
    // setting it afterwards would not reach the popup on screen. The choice also stays on the
    // template until the next call overwrites it.
    pop->selectChargeType = chargeType;
    Host().OpenPopupForce(*pop);
}

}  // namespace hl
