// RInappManager: the product catalogue "JsonDatas/{0}/SellInfoData" (products by store id)
// and the granting of bought products: the local records "buy_{0}", the pending list
// "rewardPack", the house ads switched off, the Immediate goods through GoodsData and
// EVENT_INAPP_BUY_COMPLETE with the product's data key; the daily-gold pass's first day is
// kept once as its "ItemDay_{0}". After a "BoyTicketPK" grant outside
// the wait room it opens the boy-ticket popup once the reward popups are closed.
//
// Rules:
// - A component of the root object, held by the ad facade as inAppManager.
// - InAppPurchase asks the engine's purchase service and grants only on its success, once
//   per order: a failure, a cancel or an order reported again hides the loading overlay and
//   grants nothing; a product the catalogue lacks is refused before the store is asked.
// - A paid order stays pending with the store until its grant is saved: the records, the
//   goods and the order's device-only mark "InAppGranted_{0}" land in one transaction, and
//   only then is the order consumed (its mark dropped). A grant the store could not keep
//   leaves the order pending. At start every pending order is granted as it would have been
//   when bought (without the boy-ticket popup: the wait room offers the ticket at its start);
//   one whose mark is saved was granted already and is only consumed.
// - A product without Immediate goods raises EVENT_INAPP_BUY_COMPLETE before its
//   EVENT_INAPP_REWARD_COMPLETE, so listeners of the second know the key of this product.
// - Catalogue values are read as text (strings, or the literal text of numbers and booleans).
// - Main thread only.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/SaveKey.h"
#include "game/rewards/CanGetDataInfo.h"

namespace hl {

class RPopupController;
struct PurchaseResult;

class RInappManager : public ComponentT<RInappManager> {
public:
#define HL_ENUM_RInappGetType(X) X(Immediate, 0) X(LimitedDay, 1)
    HL_DEFINE_ENUM(eGetType, HL_ENUM_RInappGetType)

    static constexpr const char* kCataloguePath = "JsonDatas/{0}/SellInfoData";
    static constexpr const char* kBoyTicketPackKey = "BoyTicketPK";
    // The text that tells a product paying nothing at once: the header and its data key, or
    // the plain one for a product without a text of its own.
    static constexpr const char* kBoughtTextHeader = "INAPP_BOUGHT_";
    static constexpr const char* kBoughtText = "INAPP_BOUGHT";
    static inline const SaveKeyPattern<bool> kBuyComplete{"buy_{0}", false, BoolSpelling::Lower};
    static inline const SaveKeyPattern<std::string> kItemDay{"ItemDay_{0}", ""};
    static inline const SaveKey<bool> kBuyRemoveAD{"BuyRemoveAD", false};
    // Device-only: the order whose grant the save holds (its product as the value).
    static inline const SaveKeyPattern<std::string> kGrantedOrder{"InAppGranted_{0}", ""};

    nlohmann::json m_SellData;
    // The invited-boy screens' ticket popup; empty until they give it.
    Ref<RPopupController> boyTicketPop;
    std::string m_ItemKey;

    // The live one of the root, or nullptr.
    static RInappManager* Find();

    void LoadCatalogue();
    // The product's catalogue entry; nullptr when the catalogue lacks it.
    const nlohmann::json* Product(const std::string& productId);
    // Buys through the store and grants on its success; title is the product's name as the
    // shop shows it, for a store that asks the player.
    void InAppPurchase(const std::string& productId, const std::string& title = {});
    // The grant of a paid product; orderId, when given, is consumed once the grant is saved.
    Step BuyInAppComplete(std::string productId, int price, std::string orderId = {});
    std::string GetDataKeyByInAppKey(const std::string& productId);
    std::string GetSellTime(const std::string& productId);
    bool GetIsBuyCompleteItem(const std::string& dataKey) const;
    void SaveBuyCompleteItem(const std::string& dataKey);
    // Time left until the date (negative once it is past), on the server-corrected clock.
    TimeSpan GetRemainLimitedTimeSpan(DateTime date) const;
    // Time since the date.
    TimeSpan GetRemainDailyTime(DateTime date) const;
    void SaveItemDay(const std::string& key, DateTime date, bool onlyOnce);
    std::string GetItemDay(const std::string& key) const;
    void SetHaveRemoveADItem(bool flag);
    bool IsHaveRemoveADItem() const;
    // The reward of an Immediate item; nothing for other kinds.
    std::optional<RewardItemInfo> SetItems(const std::string& dataKey, const nlohmann::json& item) const;

    // A catalogue value as text: a string without its quotes, a number or boolean as written.
    static std::string ValueText(const nlohmann::json& value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnBuyComplete(const std::string& key);
    void OnRewardComplete();
    // The store's answer for a product.
    void OnPurchased(const std::string& productId, const PurchaseResult& result);
    int PriceOf(const std::string& productId);
    // The grant itself, in this frame unless another reward list has the turn. An order of an
    // earlier run is granted before the pictures are loaded: it opens no ticket popup.
    Step GrantPaid(std::string productId, int price, std::string orderId, bool earlierRun = false);
    // The orders a run ended before granting.
    Step GrantPendingOrders();
    // The grant of the order is saved: the store may forget it.
    static void ConsumeOrder(const std::string& orderId);
    // pass: the daily-gold pass, whose text names its terms (PassTerms).
    static void TellBoughtWithoutGoods(const std::string& dataKey, bool pass);
};

HL_ENUM_INFO(RInappManager::eGetType, HL_ENUM_RInappGetType)

// The catalogue reader a shop row or package button carries for one product.
class InAppGoodsInfo : public ComponentT<InAppGoodsInfo> {
public:
    nlohmann::json inAppJsonObj;
    std::string inAppKey;
    int rewardItemIndex = 0;

    void SetInAppGoodsInfo(const std::string& productId);
    int GetChargeValue(int index) const;
    std::string GetOriginPrice() const;
    std::string GetSellPrice() const;
    bool IsRemoveADItem() const;
    const std::string& GetInAppKey() const { return inAppKey; }

private:
    const nlohmann::json& Field(const char* name) const;
};

}  // namespace hl
