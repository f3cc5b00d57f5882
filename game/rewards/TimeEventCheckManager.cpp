// TimeEventCheckManager: event rewards paid straight into the currencies, one popup each.
#include "game/rewards/TimeEventCheckManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/SystemLanguage.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/RewardPopups.h"

namespace hl {

namespace {

using eGoodsType = CommonDefine::eGoodsType;

// The amount is handed over as decimal text, so 500 goes in as "500". Without a root object or a
// goods manager the call does nothing and reports nothing.
void AddGoods(eGoodsType type, int amount) {
    GameBase* root = GameBase::FindInstance();
    if (RGoodsManager* goods = root ? root->goodsManager.get() : nullptr)
        goods->SetGoodsValue(type, std::to_string(amount));
}

}  // namespace

void TimeEventCheckManager::OnEnable() {
    // The singleton is looked up only when the field is still empty, so a manager assigned
    // beforehand is kept. OnDisable unsubscribes from this same reference.
    if (!timeEventManager) timeEventManager = TimeEventManager::Instance();
    if (timeEventManager) timeEventManager->OnHasEvent.Subscribe(this, &TimeEventCheckManager::OnHasEvent);
}

void TimeEventCheckManager::OnDisable() {
    if (timeEventManager) timeEventManager->OnHasEvent.Unsubscribe(this, &TimeEventCheckManager::OnHasEvent);
}

// Runs inside TimeEventManager's reward run, which reads the flag as soon as the listeners return.
// With gold 500 and an unknown kind 7 in one event, the gold is paid, kind 7 is logged, and the
// flag is still set.
void TimeEventCheckManager::OnHasEvent(const DataServerEvent& event, bool& granted) {
    for (const DataServerEvent::Reward& reward : event.compList) {
        GetTImeEventReward(reward, event.evtName);
        // SaveCloud is asked for after each reward and not once at the end, so an event with three
        // rewards asks three times, a skipped one included.
        if (DataManager* data = DataManager::Find()) data->SaveCloud();
    }
    granted = true;
}

void TimeEventCheckManager::GetTImeEventReward(const DataServerEvent::Reward& reward, const std::string&) {
    if (reward.compCnt <= 0) {
        Log::Error("TimeEventCheckManager: reward kind " + std::to_string(reward.compIdx) + " with the amount " +
                   std::to_string(reward.compCnt) + "; skipped");
        return;
    }
    // The amount is at least 1 from here on, so the three pay methods don't test it again.
    switch (reward.compIdx) {
        case EVENT_GOLD: GetGold(reward.compCnt, reward.compDesc); return;
        case EVENT_GOTYA: GetGotya(reward.compCnt, reward.compDesc); return;
        case EVENT_ALBUM_KEY: GetAlbumKey(reward.compCnt, reward.compDesc); return;
        default:
            Log::Error("TimeEventCheckManager: unknown reward kind " + std::to_string(reward.compIdx) + "; skipped");
    }
}

// The currency is changed before the popup is asked for; if OpenRewardPop gives up for want of a
// popup manager or template, the payment stands.
void TimeEventCheckManager::GetGold(int amount, const std::string&) {
    AddGoods(eGoodsType::Gold, amount);
    OpenRewardPop("image_gold_2", RewardDescription(), "GOLD_GET_COUNT", amount, "effect_gold");
}

void TimeEventCheckManager::GetGotya(int amount, const std::string&) {
    AddGoods(eGoodsType::GotyaTicket, amount);
    OpenRewardPop("ticket_0", RewardDescription(), "TICKET_GET_COUNT", amount, "effect_openmarble");
}

void TimeEventCheckManager::GetAlbumKey(int amount, const std::string&) {
    AddGoods(eGoodsType::AlbumKey, amount);
    OpenRewardPop("image_key_1", RewardDescription(), "ALBUM_GET_COUNT", amount, "");
}

// Without a Device service the English text is used.
std::string TimeEventCheckManager::RewardDescription() {
    Device* device = Engine::Current().GetService<Device>();
    const bool traditional = device && SystemLanguageFromCode(device->Language()) == SystemLanguage::ChineseTraditional;
    return traditional ? "已獲得獎勵" : "Received a reward.";
}

void TimeEventCheckManager::OpenRewardPop(const std::string& spriteName, const std::string& desc,
                                          const std::string& localizeKey, int amount, const std::string& soundName) {
    GameBase* root = GameBase::FindInstance();
    RPopupManager* popups = root ? root->popupManager.get() : nullptr;
    GetEventItemRewardPop* source = rewardPop.get();
    if (!popups || !source) {
        Log::Error("TimeEventCheckManager: no reward popup to show " + localizeKey);
        return;
    }
    // The holder is made once, at the first popup, and switched off before a copy is put under it,
    // so the filled templates stay out of view.
    if (!m_QueueRoot) {
        m_QueueRoot = gameObject()->CreateChild("EventRewardPops");
        m_QueueRoot->SetActive(false);
    }
    // The queue copies a template only when its turn comes, so each reward has its own.
    const auto& comps = source->gameObject()->components();
    // Finds the template component's position on its own object. The clone is read at the same
    // position: a component third in the source has index 2 in both. This relies on CloneTree
    // keeping the component order.
    size_t index = 0;
    while (index < comps.size() && comps[index].get() != source) ++index;
    GameObject* filled = m_QueueRoot->AddChild(source->gameObject()->CloneTree());
    auto* pop = dynamic_cast<GetEventItemRewardPop*>(filled->components()[index].get());
    // A clone whose component at that position has another type is left under the holder and
    // queues nothing.
    if (!pop) return;
    pop->iconSpriteName = spriteName;
    pop->itemDesc = desc;
    pop->getItemInfo = LocalizeCount(localizeKey, amount);
    pop->audioSound = soundName;
    // Update finds the copy through this entry and destroys it; a copy not entered here would stay
    // under the holder.
    m_Queued.push_back(pop);
    popups->AddPopup(pop, false);
}

// Sweeps the filled copies each frame: one still in the popup queue's wait list is kept, any other
// is destroyed and its entry removed.
void TimeEventCheckManager::Update() {
    if (m_Queued.empty()) return;
    GameBase* root = GameBase::FindInstance();
    RPopupManager* popups = root ? root->popupManager.get() : nullptr;
    std::erase_if(m_Queued, [&](const Ref<GetEventItemRewardPop>& pop) {
        // The copy was already destroyed elsewhere, so only its entry goes.
        if (!pop) return true;
        // Without a popup manager no copy counts as waiting, and all of them are destroyed in this
        // sweep.
        const bool waiting = popups && std::find(popups->m_WaitPopupList.begin(), popups->m_WaitPopupList.end(),
                                                 Ref<RPopupController>(pop.get())) != popups->m_WaitPopupList.end();
        if (waiting) return false;
        Destroy(pop->gameObject());
        return true;
    });
}

}  // namespace hl
