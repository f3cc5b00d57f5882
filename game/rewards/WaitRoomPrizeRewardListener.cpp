// WaitRoomPrizeRewardListener: the start-up path, the live path and the three look grants.
#include "game/rewards/WaitRoomPrizeRewardListener.h"

#include <algorithm>
#include <utility>
#include <nlohmann/json.hpp>

#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/InviteBoy.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/LookPopups.h"
#include "game/looks/WardrobeSupport.h"
#include "game/rewards/AttendanceSupport.h"

namespace hl {

using namespace attendance;
using CommonDefine::eBoyLookType;
using CommonDefine::eCharacterType;
using CommonDefine::eCouplePoseType;
using CommonDefine::eGirlLookType;
using CommonDefine::eGirlNormalLookType;
using CommonDefine::eNormalLookParts;

namespace {
constexpr int kCoupleLookIndex = 1;
constexpr eCharacterType kCoupleBoy = eCharacterType::boy_2;
}  // namespace

WaitRoomPrizeRewardListener::WaitRoomPrizeRewardListener() {
    // These names are the callbacks passed to Grant and sent back as messages. A name changed here
    // must be changed in the Grant calls too, or the chain of rewards stops after a popup.
    RegisterMethod("InitRewardItemCheck", &WaitRoomPrizeRewardListener::InitRewardItemCheck);
    RegisterMethod("ShowEvent", &WaitRoomPrizeRewardListener::ShowEvent);
}

void WaitRoomPrizeRewardListener::OnEnable() {
    EventManager::EVENT_INAPP_BUY_COMPLETE.Subscribe(this, &WaitRoomPrizeRewardListener::EventInappBuyComplete);
    EventManager::EVENT_INAPP_REWARD_COMPLETE.Subscribe(this, &WaitRoomPrizeRewardListener::EventInappRewardComplete);
}

void WaitRoomPrizeRewardListener::OnDisable() {
    EventManager::EVENT_INAPP_BUY_COMPLETE.Unsubscribe(this, &WaitRoomPrizeRewardListener::EventInappBuyComplete);
    EventManager::EVENT_INAPP_REWARD_COMPLETE.Unsubscribe(this, &WaitRoomPrizeRewardListener::EventInappRewardComplete);
}

// ---- the start-up path

void WaitRoomPrizeRewardListener::CheckInit() {
    // Works on a copy of the pending list. The stored list is emptied only when
    // InitRewardItemCheck has got through the copy.
    UIData* ui = Ui();
    checkInitRewardList = ui ? ui->GetRewardPack() : std::vector<std::string>();
    InitRewardItemCheck();
}

// One step of the start-up chain: it handles the first entry and returns, and the popup's message
// calls it again for the next. With two new looks pending it runs three times; the third call
// finds the list empty, clears the stored list and looks at the boy tickets.
void WaitRoomPrizeRewardListener::InitRewardItemCheck() {
    if (!checkInitRewardList.empty()) {
        ShowSaveCompleteObj(checkInitRewardList.front());
        return;
    }
    checkInitRewardList.clear();
    if (UIData* ui = Ui()) ui->RemoveRewardAllPackItem();
    RGoodsManager* goods = Goods();
    if (goods && SaveText::ToInt(goods->boyTicketValue()) > 0) CheckBoyTicket();
}

void WaitRoomPrizeRewardListener::ShowSaveCompleteObj(const std::string& key) {
    // Named first: the key is the entry about to be removed.
    const std::string item = key;
    // Removed before the grant, because a refused grant calls InitRewardItemCheck from inside;
    // with the key still in front, that call would take the same entry again without end.
    if (!checkInitRewardList.empty()) checkInitRewardList.erase(checkInitRewardList.begin());
    // This tests whether the optional holds a value, not whether that value is true. An unknown
    // key has no value, so the chain is moved on here. On false the grant has already moved it on,
    // and on true the popup's callback will.
    if (!Grant(item, "InitRewardItemCheck")) InitRewardItemCheck();
}

void WaitRoomPrizeRewardListener::CheckBoyTicket() {
    // With every boy unlocked the ticket popup would hold the player with nothing to choose.
    if (!InviteTicketPop_CharacterManager::CanUseTicket()) return;
    // The hub's start popups may have shown or queued it already: one is enough.
    GameBase* root = GameBase::FindInstance();
    if (RPopupManager* popups = root ? root->popupManager.get() : nullptr) {
        // Both lists are searched, since the popup may be on screen or still waiting its turn.
        for (const auto* list : {&popups->m_ShowPopupList, &popups->m_WaitPopupList})
            for (const Ref<RPopupController>& pop : *list)
                if (pop && pop->gameObject()->GetComponent<InviteTicketPop_CharacterManager>()) return;
    }
    if (WaitRoomSceneManager* hub = WaitRoomSceneManager::FindInstance()) hub->OnInviteTicket();
}

// ---- the live path

void WaitRoomPrizeRewardListener::EventInappBuyComplete(const std::string& dataKey) { m_CurItemKey = dataKey; }

// Finishes the purchase named last by EventInappBuyComplete. With a list of A and B, ShowEvent has
// named A; this call drops A from the list, grants it and has ShowEvent name B, either through the
// popup's message or directly.
void WaitRoomPrizeRewardListener::EventInappRewardComplete() {
    // The key belongs to one purchase: a later reward list (a coupon's) must not finish it
    // again, whose owned test would empty the pending list the coupon just added to.
    const std::string key = std::exchange(m_CurItemKey, std::string());
    // The front entry is the one ShowEvent named, so it goes whether or not its grant succeeds;
    // otherwise ShowEvent would name it again.
    if (!m_CurItemKeyList.empty()) m_CurItemKeyList.erase(m_CurItemKeyList.begin());
    if (UIData* ui = Ui(); ui && !key.empty()) ui->RemoveRewardPackItem(key);
    const std::optional<bool> granted = Grant(key, "ShowEvent");
    // Without a granted look no popup will send "ShowEvent", so the next key is named here. Both
    // an unknown key and a refused grant come this way.
    if (!granted || !*granted) ShowEvent();
}

// Only names the next key; its grant waits for the next EVENT_INAPP_REWARD_COMPLETE.
void WaitRoomPrizeRewardListener::ShowEvent() {
    if (!m_CurItemKeyList.empty()) EventInappBuyComplete(m_CurItemKeyList.front());
}

// The list is copied before the stored one is emptied, so the keys live on in m_CurItemKeyList
// alone from then on.
void WaitRoomPrizeRewardListener::CheckPackReward() {
    UIData* ui = Ui();
    m_CurItemKeyList = ui ? ui->GetRewardPack() : std::vector<std::string>();
    ShowEvent();
    if (ui) ui->RemoveRewardAllPackItem();
}

// ---- the grants

std::optional<bool> WaitRoomPrizeRewardListener::Grant(const std::string& key, const std::string& callback) {
    // There are three results: true when the look was granted and the callback passed on, false
    // when it was owned already or there is no character data, and no value when the key is none
    // of the three.
    if (key == kRabbitKey) return DoRewardRabbitItem(callback);
    if (key == kFairyKey) return DeReawrdFairyItem(callback);
    if (key == kCoupleKey) return DeReawrdCoupleLook(callback);
    return std::nullopt;
}

// Reads the value at series, then piece, in the table of the current language. A missing data
// manager, series or piece gives 0.
float WaitRoomPrizeRewardListener::GetLookAttractionValue(eGirlNormalLookType type, eNormalLookParts part) {
    DataManager* data = DataManager::Find();
    if (!data) return 0;
    const nlohmann::json table = data->GetJsonData(SaveText::Format(LOOK_ITEM_FILE_PATH, {GameLanguageFolder()}));
    const std::string series(EnumName(type)), piece(EnumName(part));
    // Each level is tested before it is indexed: the table is const, and nlohmann's operator[] on
    // a const object must not be given a missing key.
    if (!table.is_object() || !table.contains(series) || !table[series].is_object() || !table[series].contains(piece))
        return 0;
    return SaveText::ToFloat(wardrobe::Member(table[series][piece], ATTRACTION_VALUE));
}

bool WaitRoomPrizeRewardListener::DoRewardRabbitItem(const std::string& callback) {
    return RewardGirlSet(eGirlNormalLookType::Premium, "ITEM_Premium_Set", callback);
}

bool WaitRoomPrizeRewardListener::DeReawrdFairyItem(const std::string& callback) {
    return RewardGirlSet(eGirlNormalLookType::Fairy, "ITEM_Fairy_Set", callback);
}

// Grants a whole set and opens its popup. A set already owned adds no attraction and no mission
// count; the start-up chain is moved on instead, whatever callback was given.
bool WaitRoomPrizeRewardListener::RewardGirlSet(eGirlNormalLookType type, const char* nameKey, const std::string& callback) {
    CharacterData* looks = Character();
    if (!looks || looks->IsHaveGirlLookItem(type, eNormalLookParts::Set)) {
        InitRewardItemCheck();
        return false;
    }
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(type, eNormalLookParts::Set, true);
    const float attraction = GetLookAttractionValue(type, eNormalLookParts::Set);
    looks->SetGirlAttractionValue(attraction, true);
    // A set counts as its four parts for the heroine-look mission.
    looks->SaveGirlItemCount(4);
    CreateChangeLookPop(LocalizeText(nameKey), SaveText::Format(LocalizeText("ATTRACTION_ALERT"), {SaveText::FloatText(attraction)}),
                        100, eCharacterType::Undefine, ChangeLookPop::eShowType::girl, callback);
    // True even when no popup could be made, because CreateChangeLookPop then sends the callback
    // itself.
    return true;
}

bool WaitRoomPrizeRewardListener::DeReawrdCoupleLook(const std::string& callback) {
    CharacterData* looks = Character();
    if (!looks || looks->IsHaveBoyItem(kCoupleBoy, eBoyLookType::CoupleLook, kCoupleLookIndex)) {
        InitRewardItemCheck();
        return false;
    }
    // Ownership is recorded before the select events are raised, so their listeners already find
    // the look owned.
    looks->SetBoyHaveItem(kCoupleBoy, eBoyLookType::CoupleLook, kCoupleLookIndex);
    // The boy who wore the couple look so far goes back to his own last look.
    const eCharacterType previous = looks->GetCoupleLookBoy();
    // The previous boy has to be read and changed back before SaveCoupleLookBoy replaces him
    // further down. Nobody, or the same boy, needs no change back.
    if (previous != eCharacterType::Undefine && previous != kCoupleBoy) looks->SetBoyPrevLook(previous, true);
    EventManager::EVENT_SELECT_COUPLE_BOY.Raise(kCoupleBoy);
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(kCoupleBoy, eBoyLookType::CoupleLook, kCoupleLookIndex);
    looks->SaveCoupleLookBoy(kCoupleBoy);
    // Joins the boy's enum name and the look's index, "boy_2" and 1 giving "boy_2_1", which must
    // be the name of an eGirlCoupleLookType value; any other name is saved as Undefine.
    const std::string coupleName = std::string(EnumName(kCoupleBoy)) + "_" + std::to_string(kCoupleLookIndex);
    looks->SaveGirlCoupleLook(ParseEnumOr<CharacterData::eGirlCoupleLookType>(coupleName, CharacterData::eGirlCoupleLookType::Undefine));
    EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::CoupleLook, eCouplePoseType::NowPose);
    EventManager::EVENT_GIRL_WEAR_ITEM.Raise();
    // A couple look dresses both of them, so it counts one item for the boys and one for the
    // heroine, unlike the four of a full girl set.
    looks->SaveBoysItemCount(1);
    looks->SaveGirlItemCount(1);
    CreateChangeLookPop(LocalizeText("ITEM_boy_2_CoupleLook_1"), "", 100, kCoupleBoy, ChangeLookPop::eShowType::couple, callback);
    return true;
}

void WaitRoomPrizeRewardListener::CreateChangeLookPop(const std::string& name, const std::string& attraction, int reward,
                                                      eCharacterType boy, ChangeLookPop::eShowType type,
                                                      const std::string& callback) {
    ChangeLookPop* pop = wardrobe::FillChangeLook(changeLookPopObj.get(), name, attraction, reward, boy, type);
    // FillChangeLook returns null when it can't provide a popup.
    if (!pop) {
        // Without the popup the next step still comes, so the list is worked through.
        gameObject()->SendMessage(callback);
        return;
    }
    // The target and the method name are set before the popup opens, so it already knows whom to
    // call back; this message is what carries the reward chain to its next step.
    pop->sendMsgObject = gameObject();
    pop->sendMsgMethodName = callback;
    wardrobe::OpenNow(pop);
}

}  // namespace hl
