// TimeEventCheckManager: the game's listener of TimeEventManager. It pays each reward of an
// event in gold, gacha tickets or album keys and queues a reward popup for each.
//
// Rules:
// - A component of the root object, listening while it is on, so events that arrive after
//   the title was left are still paid.
// - An unknown reward kind and an amount of 0 or less are skipped with an error line; the
//   event counts as granted all the same, so it is confirmed and never paid twice.
// - Each reward queues a filled copy of the popup template of its own: waiting in the popup
//   queue, it keeps its own icon, texts and sound. The copy is dropped once the queue has
//   made the popup from it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/rewards/TimeEventManager.h"

namespace hl {

class GetEventItemRewardPop;

class TimeEventCheckManager : public ComponentT<TimeEventCheckManager> {
public:
    static constexpr int EVENT_GOLD = 0;
    static constexpr int EVENT_GOTYA = 1;
    static constexpr int EVENT_ALBUM_KEY = 2;

    Ref<GetEventItemRewardPop> rewardPop;
    Ref<TimeEventManager> timeEventManager;

    void OnHasEvent(const DataServerEvent& event, bool& granted);
    void GetTImeEventReward(const DataServerEvent::Reward& reward, const std::string& eventName);
    void GetGold(int amount, const std::string& desc);
    void GetGotya(int amount, const std::string& desc);
    void GetAlbumKey(int amount, const std::string& desc);
    void OpenRewardPop(const std::string& spriteName, const std::string& desc, const std::string& localizeKey,
                       int amount, const std::string& soundName);
    // "已獲得獎勵" on a device set to Traditional Chinese, else "Received a reward.".
    static std::string RewardDescription();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Filled templates waiting in the popup queue.
    std::vector<Ref<GetEventItemRewardPop>> m_Queued;
    Ref<GameObject> m_QueueRoot;
};

}  // namespace hl
