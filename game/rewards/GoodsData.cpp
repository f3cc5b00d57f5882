// GoodsData: owned tests, grants and the popups of a reward list.
#include "game/rewards/GoodsData.h"

#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/UIData.h"
#include "game/rewards/RewardAds.h"
#include "game/rewards/RewardPopups.h"

namespace hl {

namespace {

using eGoodsType = CommonDefine::eGoodsType;

// A saved value that was never written reads as this text, not as empty.
constexpr const char* kNeverSaved = "NULL";

// Grants lists of rewards described by rows of a table and shows a popup for each. SetGetDataInfo
// must have loaded the table first, or GrantableRow rejects each index. SetRewardItem takes one
// list at a time: CheckAndSaveData pays gold for items already owned, SetItemData hands out the
// reward, and the batch is committed before the first popup. ShowRewardItemPop then waits on
// isShowPop, which OnCloseRewardPop clears when the player answers. Coupon lists end with a notice
// for each entry that Pay left in m_AlreadyItemList.
struct KeyAndValue {
    std::string key;
    std::string value;
};

// "key/value": the text up to the first "/" and the piece after it.
KeyAndValue SplitKeyAndValue(const std::string& text) {
    const size_t slash = text.find('/');
    // Without a slash the whole text is the key and the value is empty.
    if (slash == std::string::npos) return {text, ""};
    const size_t next = text.find('/', slash + 1);
    // For "A/B/C" the slashes are at 1 and 3, so the value is the one character from 2, "B"; the
    // rest is dropped. Without a second slash the value runs to the end.
    return {text.substr(0, slash), text.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1)};
}

bool IsCurrency(eGoodsType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 3; }

bool IsBoy(CommonDefine::eCharacterType who) {
    return static_cast<int>(who) < static_cast<int>(CommonDefine::eCharacterType::BOY_MAXCOUNT);
}

DataManager* Store() { return DataManager::Find(); }

// A key the reward table names in its rows.
SaveKey<std::string> TableKey(const std::string& name) { return {name, kNeverSaved}; }

// A missing store reads like a key never written, so the owned tests take the item as not owned.
std::string Stored(const std::string& key) {
    DataManager* data = Store();
    return data ? data->Read(TableKey(key)) : kNeverSaved;
}

void QueueForWaitRoom(const std::string& key) {
    DataManager* data = Store();
    if (UIData* ui = data ? data->UIdata.get() : nullptr) ui->SaveRewardPackItem(key);
}

// The parsed names are used without a test, so the row's look fields must already be known to
// parse. Without character data no look counts as owned.
bool OwnsBoyLook(const CanGetDataInfo& row) {
    DataManager* data = Store();
    CharacterData* character = data ? data->characterData.get() : nullptr;
    if (!character) return false;
    return character->IsHaveBoyItem(*ParseEnum<CommonDefine::eCharacterType>(row.LookBoyType),
                                    *ParseEnum<CommonDefine::eBoyLookType>(row.BoyLookType), *DecimalIndex(row.LookIndex));
}

// Ends the list's turn however its step ends, also when its owner goes away mid-list.
struct TurnGuard {
    Ref<GoodsData> owner;
    bool* busy;
    ~TurnGuard() {
        // The flag lies inside the owner, so it may be written only while the owner still exists.
        if (owner) *busy = false;
    }
};

}  // namespace

// Gives null if the root, its data manager or the goods data is missing, so callers must test the
// result.
GoodsData* FindGoodsData() {
    GameBase* root = GameBase::FindInstance();
    DataManager* data = root ? root->dataManager.get() : nullptr;
    return data ? data->goodsData.get() : nullptr;
}

// The popup calls back by this name, so it must match the text set in ShowRewardPop.
GoodsData::GoodsData() { RegisterMethod("OnCloseRewardPop", &GoodsData::OnCloseRewardPop); }

// Replaces the whole list. GrantableRow returns pointers into it, so none may be kept across a
// reload.
void GoodsData::SetGetDataInfo() {
    m_DataInfoList = XmlParser::Read<CanGetDataInfo>(SaveText::Format(kTablePath, {GameLanguageFolder()}));
}

// Finds a row and checks that its texts parse, so that the grant code can use the parsed values
// directly. A row that fails is logged and skipped, and the rest of the list goes on.
const CanGetDataInfo* GoodsData::GrantableRow(int index) const {
    // The negative test comes first, as the cast would turn -1 into a huge number. A table of
    // three rows accepts 0 to 2.
    if (index < 0 || static_cast<size_t>(index) >= m_DataInfoList.size()) {
        Log::Error("GoodsData: reward row " + std::to_string(index) + " is not in the reward table; skipped");
        return nullptr;
    }
    const CanGetDataInfo& row = m_DataInfoList[static_cast<size_t>(index)];
    const auto fail = [&](const std::string& why) -> const CanGetDataInfo* {
        Log::Error("GoodsData: reward row " + std::to_string(index) + " " + why + "; skipped");
        return nullptr;
    };
    if (!ParseEnum<eGoodsType>(row.CanGetType)) return fail("has the unknown type \"" + row.CanGetType + "\"");
    // Currencies and items without a boy do not need the look fields, so these are not checked for
    // them.
    if (IsCurrency(*ParseEnum<eGoodsType>(row.CanGetType)) || row.LookBoyType.empty()) return &row;
    auto boy = ParseEnum<eCharacterType>(row.LookBoyType);
    if (!boy || !IsBoy(*boy)) return fail("names the unknown boy \"" + row.LookBoyType + "\"");
    if (!ParseEnum<eBoyLookType>(row.BoyLookType)) return fail("names the unknown look type \"" + row.BoyLookType + "\"");
    if (!DecimalIndex(row.LookIndex)) return fail("names the look index \"" + row.LookIndex + "\", no number");
    return &row;
}

Step GoodsData::SetRewardItem(std::vector<RewardItemInfo> list, bool isCoupon, std::function<void()> settle,
                              std::function<void(bool kept)> settled) {
    // The condition is tested again after each wait, because another waiting list may have taken
    // the turn first. Nothing suspends between that last test and setting the flag, so two lists
    // cannot both pass.
    auto idle = [this] { return !m_Busy; };
    while (m_Busy) co_await WaitUntil{idle};
    m_Busy = true;
    TurnGuard turn{this, &m_Busy};

    // The list belongs to one turn; entries left from the last one would be announced again.
    m_AlreadyItemList.clear();
    if (RewardAds* ads = FindRewardAds()) {
        ads->SetAdFree();
        ads->HideADMainIcon();
    }
    // Holds the rewards that passed the row check, so skipped ones get no popup.
    std::vector<RewardItemInfo> granted;
    // The whole list lands in one transaction, with the record it settles: a kill keeps all or none.
    DataManager* store = Store();
    if (store) store->BeginBatch();
    if (settle) settle();
    for (const RewardItemInfo& reward : list) {
        if (!GrantableRow(reward.canGetDataIndex)) continue;
        // The owned test must come before the grant. SetItemData adds the item to the owned list,
        // so in the other order a new item would look already owned and be paid in gold as well.
        CheckAndSaveData(reward);
        SetItemData(reward);
        granted.push_back(reward);
    }
    // False both when the commit fails and when there is no store, and settled is told which way
    // it went.
    const bool kept = store && store->CommitBatch();
    if (settled) settled(kept);
    if (DataManager* data = Store()) data->SaveCloud();
    // Texts handed to a step are named first: they must outlive it (see the compiler rule).
    const std::string noDesc;
    for (const RewardItemInfo& reward : granted) {
        // Set anew for each popup: the last answer left it false, and the next wait would end at
        // once.
        isShowPop = true;
        co_await ShowRewardItemPop(reward.canGetDataIndex, reward.getValue, reward.itemDesc, noDesc);
    }
    // Listeners hear this once the reward popups are answered, but before a coupon's notices about
    // owned items.
    EventManager::EVENT_INAPP_REWARD_COMPLETE.Raise();
    if (!isCoupon) co_return;
    // Copied because the loop below suspends at each popup, while the member could change.
    const std::vector<std::string> already = m_AlreadyItemList;
    const std::string alertTitle = LocalizeText("COMMON_ALERT");
    for (const std::string& entry : already) {
        const KeyAndValue item = SplitKeyAndValue(entry);
        // An entry "HAT/100" puts the translated name of HAT and the amount 100 into the message.
        // The popup itself is built from table row 0, so the owned item is named only here.
        const std::string message = SaveText::Format(LocalizeText("ALREADY_REWARD_ALERT"), {LocalizeText(item.key), item.value});
        isShowPop = true;
        co_await ShowRewardItemPop(0, SaveText::ToInt(item.value), alertTitle, message);
    }
}

// Gives gold in place of an item already owned and notes it as "StringKey/gold" for the coupon
// notices. SplitKeyAndValue takes that apart at the first slash, so the string key must not hold
// one.
void GoodsData::Pay(const CanGetDataInfo& row, int gold) {
    GameBase* root = GameBase::FindInstance();
    if (RGoodsManager* goods = root ? root->goodsManager.get() : nullptr)
        goods->SetGoodsValue(eGoodsType::Gold, std::to_string(gold));
    m_AlreadyItemList.push_back(row.StringKey + "/" + std::to_string(gold));
}

// Handles three kinds of row, the first match winning: a boy's look, an item stored as one value
// under a key, and an item kept in an owned list. For the first and third it only tests and pays;
// the second is also stored here. The reward's value serves as the gold amount for an owned item.
void GoodsData::CheckAndSaveData(const RewardItemInfo& reward) {
    const CanGetDataInfo* found = GrantableRow(reward.canGetDataIndex);
    if (!found) return;
    const CanGetDataInfo& row = *found;
    if (!row.LookBoyType.empty()) {
        if (OwnsBoyLook(row)) Pay(row, reward.getValue);
    } else if (!row.SaveKeyAndValue.empty()) {
        const KeyAndValue rule = SplitKeyAndValue(row.SaveKeyAndValue);
        // With the rule "K/1", the first grant finds another text under K and writes "1". The next
        // finds "1" and pays gold instead, if the amount is at least 1.
        if (Stored(rule.key) != rule.value) {
            if (DataManager* data = Store()) data->Write(TableKey(rule.key), rule.value);
        } else if (reward.getValue >= 1) {
            Pay(row, reward.getValue);
        }
    } else if (!row.AddKeyAndValue.empty()) {
        // AddKeyAndValue only selects this branch; the list's key and the item's entry come from
        // CheckHaveValue.
        const KeyAndValue rule = SplitKeyAndValue(row.CheckHaveValue);
        const std::string stored = Stored(rule.key);
        if (!stored.empty() && IsContainString(SaveText::SplitList(stored), rule.value)) Pay(row, reward.getValue);
    }
}

void GoodsData::SetItemData(const RewardItemInfo& reward) { SetReward(reward.canGetDataIndex, reward.getValue); }

// Chooses the grant by the row's kind, currencies first. The parsed values are used without a test
// because GrantableRow has just checked them.
void GoodsData::SetReward(int index, int value) {
    const CanGetDataInfo* found = GrantableRow(index);
    if (!found) return;
    const CanGetDataInfo& row = *found;
    const eGoodsType type = *ParseEnum<eGoodsType>(row.CanGetType);
    if (IsCurrency(type)) {
        SetGoodsReward(type, value);
    } else if (!row.LookBoyType.empty()) {
        SetBoyLookReward(*ParseEnum<eCharacterType>(row.LookBoyType), *ParseEnum<eBoyLookType>(row.BoyLookType),
                         *DecimalIndex(row.LookIndex), row.CheckWaitRoomKey);
    } else {
        SetGirlLookItemReward(row.SaveKeyAndValue, row.AddKeyAndValue, row.CheckHaveValue, row.CheckWaitRoomKey);
    }
}

void GoodsData::SetGoodsReward(eGoodsType type, int value) {
    GameBase* root = GameBase::FindInstance();
    if (RGoodsManager* goods = root ? root->goodsManager.get() : nullptr) goods->SetGoodsValue(type, std::to_string(value));
}

void GoodsData::SetBoyLookReward(eCharacterType boy, eBoyLookType lookType, int lookIndex, const std::string& waitRoomKey) {
    DataManager* data = Store();
    CharacterData* character = data ? data->characterData.get() : nullptr;
    // An owned look is not queued again; its gold was already paid by CheckAndSaveData.
    if (character && character->IsHaveBoyItem(boy, lookType, lookIndex)) return;
    // The wait room stores the look when it finishes the package.
    QueueForWaitRoom(waitRoomKey);
}

void GoodsData::SetGirlLookItemReward(const std::string& saveKeyAndValue, const std::string& addKeyAndValue,
                                      const std::string& checkHaveValue, const std::string& waitRoomKey) {
    // A set-rule item was stored by the owned test.
    if (saveKeyAndValue.empty() && !addKeyAndValue.empty()) {
        const KeyAndValue rule = SplitKeyAndValue(checkHaveValue);
        std::string stored = Stored(rule.key);
        // The marker for a value never saved must not become an entry: the first item "5" is to
        // give a list of "5" alone.
        if (stored == kNeverSaved) stored.clear();
        // The item joins the owned list, so the next owned test finds it.
        if (!IsContainString(SaveText::SplitList(stored), rule.value))
            if (DataManager* data = Store()) data->Write(TableKey(rule.key), SaveText::AppendToList(stored, rule.value));
    }
    // Reached by both kinds of item, whether stored here or earlier by the owned test.
    if (!waitRoomKey.empty()) QueueForWaitRoom(waitRoomKey);
}

// The caller must set isShowPop to true first, or the wait ends at once. An unusable row returns
// without a popup, so the list moves on. The row pointer is used only before the wait, as the
// table could be reloaded during it.
Step GoodsData::ShowRewardItemPop(int index, int value, const std::string& title, const std::string& desc) {
    const CanGetDataInfo* row = GrantableRow(index);
    if (!row) co_return;
    const bool isGoods = IsCurrency(*ParseEnum<eGoodsType>(row->CanGetType));
    // A currency's name is built with its amount, an item's name is translated as it is.
    const std::string name =
        isGoods ? LocalizeCount(row->StringKey, value) : LocalizeText(row->StringKey);
    Ref<ItemRewardPop> shown = ShowRewardPop(*row, title, name, isGoods, desc);
    // A popup that could not open, or was taken away unanswered, ends the wait too.
    auto answered = [this, shown] { return !isShowPop || !shown; };
    co_await WaitUntil{answered};
}

// Fills the popup's fields before opening it, so they are in place when it appears. Null means
// nothing was opened, and the waiting step takes that as answered.
ItemRewardPop* GoodsData::ShowRewardPop(const CanGetDataInfo& row, const std::string& title, const std::string& name,
                                        bool isGoods, const std::string& desc) {
    ItemRewardPop* pop = rewardPop.get();
    GameBase* root = GameBase::FindInstance();
    RPopupManager* popups = root ? root->popupManager.get() : nullptr;
    if (!pop || !popups) {
        Log::Error("GoodsData: no reward popup to show " + row.StringKey);
        return nullptr;
    }
    pop->iconSpriteName = row.IconName;
    pop->rewardItemName = name;
    pop->couponDescTitle = title;
    pop->itemRewardDesc = desc;
    pop->isGoods = isGoods;
    // The answer comes back as a call by name on this object, which must therefore carry the
    // method registered in the constructor.
    pop->sendMsgObject = gameObject();
    pop->sendMsgMethodName = "OnCloseRewardPop";
    return static_cast<ItemRewardPop*>(popups->OpenPopupForce(pop, pop->isUseParticleCam));
}

// Ends the wait in ShowRewardItemPop, and the list goes on to its next popup.
void GoodsData::OnCloseRewardPop() { isShowPop = false; }

// Compares whole entries, so "1" is not found in a list that holds only "11".
bool GoodsData::IsContainString(const std::vector<std::string>& list, const std::string& text) {
    for (const std::string& item : list)
        if (item == text) return true;
    return false;
}

}  // namespace hl
