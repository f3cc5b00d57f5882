// RInappManager: catalogue look-ups, the store purchase and the grant of a paid product.
#include "game/rewards/RInappManager.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PurchaseService.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/clock/TimeCheckManager.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"
#include "game/rewards/GoodsData.h"
#include "game/rewards/PassTerms.h"
#include "game/rewards/RewardAds.h"

namespace hl {

namespace {

// Two ways lead to one grant. InAppPurchase asks the store, and a success goes through OnPurchased
// and BuyInAppComplete; at start GrantPendingOrders walks the orders the store still holds. Both
// end in GrantPaid, which turns the catalogue entry into rewards and hands GoodsData two
// callbacks: one writes the records, the other hears whether the save held and only then consumes
// the order. The buy event leaves its data key in m_ItemKey, and the reward event takes it out
// again, so the first must be raised before the second. InAppGoodsInfo stands apart from this and
// reads prices from a catalogue copy of its own.
const nlohmann::json kNone;

// Gives a null value when there is no DataManager. The result is then not an object, which makes
// Product try the load again at its next look-up.
nlohmann::json LoadSellInfo() {
    DataManager* data = DataManager::Find();
    if (!data) return nullptr;
    return data->GetJsonData(SaveText::Format(RInappManager::kCataloguePath, {GameLanguageFolder()}));
}

// Returns a reference into the object, or to the shared null when the object is not one or lacks
// the name. Calls can therefore be nested without tests between them: a missing product gives
// null, and so does each field asked of it. The reference lives only as long as the json it points
// into.
const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return kNone;
    auto it = object.find(name);
    return it == object.end() ? kNone : *it;
}

// InAppPurchase switches the overlay on. OnPurchased switches it off for every answer but a
// success, and BuyInAppComplete does so after a success, so a new way out of a purchase must do it
// too.
void SetLoading(bool visible) {
    GameBase* root = GameBase::FindInstance();
    if (LoadingObject* loading = root ? root->loadingObj.get() : nullptr) loading->SetLoading(visible);
}

// Prefers the deadline manager's date, so that days saved here and times compared here share one
// clock. The engine's wall clock serves only while the root or that manager is absent.
DateTime Now() {
    GameBase* root = GameBase::FindInstance();
    if (TimeCheckManager* deadlines = root ? root->timeCheckManager.get() : nullptr) return deadlines->GetCurDate();
    return Engine::Current().wallClock().Now();
}

const char* StatusName(PurchaseResult::Status s) {
    switch (s) {
    case PurchaseResult::Status::Success: return "success";
    case PurchaseResult::Status::Failure: return "failure";
    case PurchaseResult::Status::Cancelled: return "cancelled";
    case PurchaseResult::Status::AlreadyGranted: return "already granted";
    }
    return "unknown";
}

}  // namespace

RInappManager* RInappManager::Find() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindObjectOfType<RInappManager>() : nullptr;
}

std::string RInappManager::ValueText(const nlohmann::json& value) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // Strips one pair of literal quotes kept inside the string: a text of six characters,
        // "4900" with its quotes, becomes 4900. The size test comes first because a lone quote is
        // both front and back, and size minus 2 would wrap around.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        return text;
    }
    // Without this test dump would turn a missing field into the word null, and callers would show
    // or compare that word.
    if (value.is_null()) return "";
    return value.dump();
}

void RInappManager::OnEnable() {
    EventManager::EVENT_INAPP_BUY_COMPLETE.Subscribe(this, &RInappManager::OnBuyComplete);
    EventManager::EVENT_INAPP_REWARD_COMPLETE.Subscribe(this, &RInappManager::OnRewardComplete);
}

void RInappManager::OnDisable() {
    EventManager::EVENT_INAPP_BUY_COMPLETE.Unsubscribe(this, &RInappManager::OnBuyComplete);
    EventManager::EVENT_INAPP_REWARD_COMPLETE.Unsubscribe(this, &RInappManager::OnRewardComplete);
}

void RInappManager::LoadCatalogue() { m_SellData = LoadSellInfo(); }

// Loads the catalogue on demand while it is not an object. The pointer leads into m_SellData, so
// another LoadCatalogue leaves it dangling; don't keep it across a wait.
const nlohmann::json* RInappManager::Product(const std::string& productId) {
    if (!m_SellData.is_object()) LoadCatalogue();
    const nlohmann::json& product = Member(m_SellData, productId.c_str());
    return product.is_object() ? &product : nullptr;
}

void RInappManager::InAppPurchase(const std::string& productId, const std::string& title) {
    if (!Product(productId)) {
        Log::Error("RInappManager: no product " + productId + " in the catalogue; nothing bought");
        return;
    }
    PurchaseService* store = Engine::Current().GetService<PurchaseService>();
    if (!store) {
        Log::Error("RInappManager: no purchase service; " + productId + " not bought");
        return;
    }
    SetLoading(true);
    // The answer may come after this call has returned, so the callback owns a copy of the product
    // id and tests the manager again before using it.
    store->Purchase(productId, [self = Ref<RInappManager>(this), productId](const PurchaseResult& result) {
        RInappManager* manager = self.get();
        if (!manager) return;
        Log::Info("RInappManager: purchase of " + productId + ": " + StatusName(result.status));
        manager->OnPurchased(productId, result);
    }, title);
}

void RInappManager::Start() {
    LoadCatalogue();
    StartStep(GrantPendingOrders());
}

void RInappManager::OnPurchased(const std::string& productId, const PurchaseResult& result) {
    if (result.status != PurchaseResult::Status::Success) {
        SetLoading(false);
        return;
    }
    // The overlay is still up here; BuyInAppComplete takes it down one frame later.
    StartStep(BuyInAppComplete(productId, PriceOf(productId), result.orderId));
}

int RInappManager::PriceOf(const std::string& productId) {
    const nlohmann::json* product = Product(productId);
    // Rounds instead of cutting, so a float that lands just under a whole price, such as
    // 4899.9996, still gives 4900. A product missing from the catalogue costs 0. The grant uses
    // the price only for the purchase report.
    return product ? static_cast<int>(std::lround(SaveText::ToFloat(ValueText(Member(*product, "SellPrice_AOS"))))) : 0;
}

// The texts are taken by value because the step sleeps for a frame, and the caller's result, with
// its order id, may be gone by then.
Step RInappManager::BuyInAppComplete(std::string productId, int price, std::string orderId) {
    co_await NextFrame{};
    SetLoading(false);
    co_await GrantPaid(std::move(productId), price, std::move(orderId));
}

Step RInappManager::GrantPendingOrders() {
    // The save store and the reward table are read by the next frame.
    co_await NextFrame{};
    PurchaseService* store = Engine::Current().GetService<PurchaseService>();
    if (!store) co_return;
    DataManager* data = DataManager::Find();
    // Granting consumes: the store's list changes under a loop over it.
    const std::vector<PendingOrder> pending = store->PendingOrders();
    for (const PendingOrder& order : pending) {
        // The mark's value is the product id, so any text at all means the grant was saved. Order
        // 17, for example, is looked up as InAppGranted_17.
        if (data && !data->ReadLocal(kGrantedOrder.With({order.orderId})).empty()) {
            // The run ended between the saved grant and the store's end of the order.
            Log::Info("RInappManager: order " + order.orderId + " of " + order.productId + " was granted already");
            ConsumeOrder(order.orderId);
            continue;
        }
        Log::Info("RInappManager: granting order " + order.orderId + " of " + order.productId + ", paid in an earlier run");
        // Started, not awaited: each order runs as its own step and waits inside GrantPaid while
        // the granter is busy. The flag true keeps the boy-ticket popup from opening.
        StartStep(GrantPaid(order.productId, PriceOf(order.productId), order.orderId, true));
    }
}

// An early exit here consumes nothing, so an order with an id stays pending and is tried again at
// the next start. The events, the records and the saved flags use the product's data key; the
// store and the order mark use its product id.
Step RInappManager::GrantPaid(std::string productId, int price, std::string orderId, bool earlierRun) {
    const nlohmann::json* product = Product(productId);
    if (!product) {
        Log::Error("RInappManager: no product " + productId + " in the catalogue; nothing granted");
        co_return;
    }
    Ref<GoodsData> goods = FindGoodsData();
    if (!goods) {
        Log::Error("RInappManager: no reward granter; " + productId + " is not granted");
        co_return;
    }
    // The records must land with the goods, and the purchase events follow them in this frame.
    auto idle = [goods] { return !goods || !goods->IsBusy(); };
    while (goods && goods->IsBusy()) co_await WaitUntil{idle};
    // The wait also ends when the granter has gone, so it must be tested again before use.
    if (!goods) co_return;
    // The catalogue may have been read again while this grant waited.
    product = Product(productId);
    if (!product) co_return;
    const std::string key = ValueText(Member(*product, "key"));
    RewardAds* ads = FindRewardAds();
    // An account already free of ads is left alone, so granting an order a second time does not
    // set it again.
    if (ads && !ads->GetAdFree() && SaveText::ToBool(ValueText(Member(*product, "IsRemoveAD")))) ads->SetAdFree();

    std::vector<RewardItemInfo> rewards;
    const nlohmann::json& items = Member(*product, "Items");
    // Items that are not Immediate give no reward here. A product with one Immediate and one
    // LimitedDay item yields a list of one; a product with only LimitedDay items yields an empty
    // list and takes the path without popups.
    if (items.is_array())
        for (const nlohmann::json& item : items)
            if (auto reward = SetItems(key, item)) rewards.push_back(*reward);
    // Must be read before the list is moved into SetRewardItem below, after which its emptiness
    // says nothing about the product.
    const bool withPopups = !rewards.empty();
    // These writes belong together in the callback. If the order mark were saved apart from the
    // goods, a run ending in between would either lose the goods or grant them twice.
    auto records = [self = Ref<RInappManager>(this), productId, key, orderId] {
        RInappManager* manager = self.get();
        if (!manager) return;
        manager->SaveBuyCompleteItem(key);
        // The pass's first day, for its widget's days-left label.
        if (productId == CharacterData::EVERY_GOLD_PRODUCT_ID) manager->SaveItemDay(key, Now(), true);
        DataManager* data = DataManager::Find();
        if (UIData* ui = data ? data->UIdata.get() : nullptr) ui->SaveRewardPackItem(key);
        if (data && !orderId.empty()) data->WriteLocal(kGrantedOrder.With({orderId}), productId);
    };
    // Before the pictures are loaded the ticket popup would show empty cells.
    auto forgetTicketPopup = [self = Ref<RInappManager>(this), earlierRun] {
        // Works only after the buy event has been raised, since OnBuyComplete sets m_ItemKey from
        // that event and would undo an earlier clearing.
        if (RInappManager* manager = self.get(); manager && earlierRun) manager->m_ItemKey.clear();
    };
    // Runs once the outcome of the save is known. The order may be consumed only when the save was
    // kept, because consuming it ends the chance of another grant.
    auto settled = [productId, key, orderId, withPopups, forgetTicketPopup](bool kept) {
        if (kept) {
            ConsumeOrder(orderId);
        } else if (!orderId.empty()) {
            // The store told the player already; the next start grants the order again.
            Log::Error("RInappManager: the grant of order " + orderId + " of " + productId +
                       " was not saved; the order stays pending");
        }
        // Without popups the reward list ends at once: its listeners must know this key first.
        if (withPopups) return;
        EventManager::EVENT_INAPP_BUY_COMPLETE.Raise(key);
        forgetTicketPopup();
        TellBoughtWithoutGoods(key, productId == CharacterData::EVERY_GOLD_PRODUCT_ID);
    };
    StartStep(goods->SetRewardItem(std::move(rewards), false, std::move(records), std::move(settled)));
    // With popups the reward list ends only after the player has closed them, so raising the buy
    // event right after the start is early enough.
    if (withPopups) {
        EventManager::EVENT_INAPP_BUY_COMPLETE.Raise(key);
        forgetTicketPopup();
    }
    if (ads) ads->SendInappPurchase(productId, price, 1, "KRW");
}

// A product that pays nothing at once (the daily-gold pass) still thanks the player and says
// what was bought and where it pays, as the reward popups do for the others.
void RInappManager::TellBoughtWithoutGoods(const std::string& dataKey, bool pass) {
    GameBase* root = GameBase::FindInstance();
    if (!root || !root->popupManager) return;
    const std::string textKey = std::string(kBoughtTextHeader) + dataKey;
    // For the pass, {0} becomes 16 and {1} becomes 5000. A key without a text comes back as
    // itself, and having no placeholders it passes through the formatting unchanged, so the
    // comparison below works for both branches.
    std::string text = pass ? PassText(textKey) : LocalizeText(textKey);
    // Without a text of its own the popup would thank the player for nothing named.
    if (text == textKey) text = LocalizeText(kBoughtText);
    root->popupManager->CreateCommonPopup(nullptr, "", "", "INAPP_REWARD_TITLE", text, "COMMON_OK", "", false);
}

void RInappManager::ConsumeOrder(const std::string& orderId) {
    // A grant made without an order id has nothing pending at the store and no mark to drop.
    if (orderId.empty()) return;
    PurchaseService* store = Engine::Current().GetService<PurchaseService>();
    // A mark kept by a failed consume still stops a second grant at the next start.
    if (!store || !store->Consume(orderId)) return;
    // The mark goes last. Dropped before the store had let go of the order, it would leave a
    // pending order that looks ungranted, and the next start would pay it again.
    if (DataManager* data = DataManager::Find()) data->DeleteLocalData(kGrantedOrder.With({orderId}).name);
}

std::optional<RewardItemInfo> RInappManager::SetItems(const std::string&, const nlohmann::json& item) const {
    // Compares the catalogue text with the enum's own name, so the spelling must match exactly. A
    // missing or unknown type counts as not Immediate.
    if (ValueText(Member(item, "GetType")) != EnumName(eGetType::Immediate)) return std::nullopt;
    RewardItemInfo reward;
    reward.canGetDataIndex = SaveText::ToInt(ValueText(Member(item, "CanGetDataIndex")));
    reward.getValue = SaveText::ToInt(ValueText(Member(item, "GetValue")));
    reward.itemDesc = LocalizeText("INAPP_REWARD_TITLE");
    return reward;
}

void RInappManager::OnBuyComplete(const std::string& key) { m_ItemKey = key; }

// Takes the key and empties it in one step, whatever product it names, and goes on only for the
// boy-ticket pack.
void RInappManager::OnRewardComplete() {
    // The key belongs to one grant: a later list (a coupon) must not open the ticket popup again.
    const std::string key = std::exchange(m_ItemKey, std::string());
    if (key != kBoyTicketPackKey) return;
    GameBase* root = GameBase::FindInstance();
    RSceneManager* scenes = root ? root->sceneManager.get() : nullptr;
    RSceneController* scene = scenes ? scenes->curScene.get() : nullptr;
    // In the wait room its own ticket popup takes over at its next start.
    if (scene && scene->curSceneType() == CommonDefine::eScene::Scene_WaitRoom) return;
    RPopupController* pop = boyTicketPop.get();
    // With every boy unlocked the popup would hold the player with nothing to choose.
    if (pop && root->popupManager && pop->CheckMenuallyConditionCheck()) root->popupManager->OpenPopupForce(pop, pop->isUseParticleCam);
}

std::string RInappManager::GetDataKeyByInAppKey(const std::string& productId) {
    const nlohmann::json* product = Product(productId);
    return product ? ValueText(Member(*product, "key")) : std::string();
}

std::string RInappManager::GetSellTime(const std::string& productId) {
    const nlohmann::json* product = Product(productId);
    return product ? ValueText(Member(*product, "Sell_Time")) : std::string();
}

// Asks by data key, not product id; GetDataKeyByInAppKey translates. Without a DataManager the
// answer is not bought.
bool RInappManager::GetIsBuyCompleteItem(const std::string& dataKey) const {
    DataManager* data = DataManager::Find();
    return data && data->Read(kBuyComplete.With({dataKey}));
}

void RInappManager::SaveBuyCompleteItem(const std::string& dataKey) {
    if (DataManager* data = DataManager::Find()) data->Write(kBuyComplete.With({dataKey}), true);
}

TimeSpan RInappManager::GetRemainLimitedTimeSpan(DateTime date) const { return date - Now(); }

// The opposite sign of GetRemainLimitedTimeSpan: for a date one hour ago this gives plus one hour
// and the other minus one hour.
TimeSpan RInappManager::GetRemainDailyTime(DateTime date) const { return Now() - date; }

void RInappManager::SaveItemDay(const std::string& key, DateTime date, bool onlyOnce) {
    // Keeps the first day: a product saved on the 1st and again on the 3rd with onlyOnce still
    // reads the 1st. Without onlyOnce the later date replaces it.
    if (onlyOnce && !GetItemDay(key).empty()) return;
    if (DataManager* data = DataManager::Find()) data->Write(kItemDay.With({key}), FormatDateText(date));
    NoteClockDate(kItemDay.With({key}).name);
}

std::string RInappManager::GetItemDay(const std::string& key) const {
    DataManager* data = DataManager::Find();
    return data ? data->Read(kItemDay.With({key})) : std::string();
}

void RInappManager::SetHaveRemoveADItem(bool flag) {
    // The flag can only be set here; passing false leaves a saved true as it is.
    if (!flag) return;
    if (DataManager* data = DataManager::Find()) data->Write(kBuyRemoveAD, true);
}

bool RInappManager::IsHaveRemoveADItem() const {
    DataManager* data = DataManager::Find();
    return data && data->Read(kBuyRemoveAD);
}

// Fetches the catalogue afresh into this component, so a later reload by the manager does not
// reach it. Must be called before the getters, which otherwise find no product.
void InAppGoodsInfo::SetInAppGoodsInfo(const std::string& productId) {
    inAppJsonObj = LoadSellInfo();
    inAppKey = productId;
}

const nlohmann::json& InAppGoodsInfo::Field(const char* name) const { return Member(Member(inAppJsonObj, inAppKey.c_str()), name); }

int InAppGoodsInfo::GetChargeValue(int index) const {
    const nlohmann::json& items = Field("Items");
    // A negative index is refused before the cast, which would turn -1 into a huge number. With
    // two items, indexes 0 and 1 are read and 2 gives 0.
    if (!items.is_array() || index < 0 || static_cast<size_t>(index) >= items.size()) return 0;
    return SaveText::ToInt(RInappManager::ValueText(Member(items[static_cast<size_t>(index)], "GetValue")));
}

// The price stays text as the catalogue writes it, and is empty when the product or the field is
// missing.
std::string InAppGoodsInfo::GetOriginPrice() const { return RInappManager::ValueText(Field("OriginPrice_AOS")); }

std::string InAppGoodsInfo::GetSellPrice() const { return RInappManager::ValueText(Field("SellPrice_AOS")); }

bool InAppGoodsInfo::IsRemoveADItem() const { return SaveText::ToBool(RInappManager::ValueText(Field("IsRemoveAD"))); }

}  // namespace hl
