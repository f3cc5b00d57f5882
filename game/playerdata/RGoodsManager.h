// RGoodsManager: the four currencies (gold, gacha tickets, album keys, invitation tickets).
// Each count is decimal text under its own save key; every change goes through
// SetGoodsValue, which stores the count, refreshes the display, plays the gain sound and
// raises the currency's event, in the order each currency has. It also answers whether the
// player can pay a gold price and offers the shop when not.
//
// Rules: counts are read from the save store at each use, except the remembered album-key
// count, which is read again after a cloud restore. Main thread only.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/SaveKey.h"

namespace hl {

class ChargeGoodsPop;
class DataManager;
class GoodsDisplay;

class RGoodsManager : public ComponentT<RGoodsManager> {
public:
    using eGoodsType = CommonDefine::eGoodsType;
    using eChargeType = CommonDefine::eChargeType;

    // The counts as decimal texts, as the shop and the displays take them.
    static inline const SaveKey<std::string> CAN_BUY_VALUE{"CanBuyValue", "0"};
    static inline const SaveKey<std::string> CAN_GOTYA_VALUE{"CanGotyaValue", "0"};
    static inline const SaveKey<std::string> CAN_OPEN_KEY_VALUE{"CanOpenKeyValue", "0"};
    static inline const SaveKey<std::string> BOY_TICKET_VALUE{"boyTicketCount", "0"};

    RGoodsManager();

    Ref<ChargeGoodsPop> goodsPop;
    Ref<GoodsDisplay> m_GoodsContentsArr;
    bool isShowChargeGold = true;

    // The one change operation: a signed delta, or the new count for invitation tickets.
    void SetGoodsValue(eGoodsType goodsType, const std::string& value);

    std::string canBuyValue();
    void canBuyValue(const std::string& value);
    std::string canGotyaValue();
    void canGotyaValue(const std::string& value);
    std::string canOpenKeyValue();
    void canOpenKeyValue(const std::string& value);
    std::string boyTicketValue();
    void boyTicketValue(const std::string& value);

    // True when the stored gold pays the price; offers the shop (when asked) when not.
    bool IsCanBuyValue(const std::string& goodsPrice, bool openChargePop, ChargeGoodsPop* _goodsPop);
    // The Yes of the not-enough-gold prompt, called by name.
    void OpenGoldChargePopup();
    void CreateChargeGoldAlertPop();
    // The notice that the player is short of a currency (a localization key): its first
    // button (okCaption) leads to the shop by okMethod on the target; the second
    // (cancelCaption), like the back key, says no by cancelMethod (empty: only closes).
    void OfferShopForShortage(GameObject* target, const std::string& okMethod, const std::string& cancelMethod,
                              const char* message, const char* okCaption, const char* cancelCaption);
    void OpenChargeGoods(eChargeType chargeType);

private:
    void OnSetCanBuyValue(const std::string& value);
    void OnSetCanGotyaValue(const std::string& value);
    void OnSetCanOpenKeyValue(const std::string& value);
    void OnSetBoyTicketValue(const std::string& value);
    // Keeps the text (or "0" when it is below 0) in the field and stores it.
    void StoreClamped(std::string& field, const SaveKey<std::string>& key, const std::string& value);
    DataManager& Data() const;

    std::string m_CanBuyValue = "-1";
    std::string m_CanGotyaValue = "-1";
    std::string m_CanOpenKeyValue = "-1";
    std::string m_BoyTicketValue = "-1";
    int m_CanOpenKeyRestore = 0;  // the restore count when m_CanOpenKeyValue was read
    Ref<ChargeGoodsPop> m_ChargeGoodPop;
};

}  // namespace hl
