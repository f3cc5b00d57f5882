// The whole game booted to its first screen, with helpers to grant reward lists, answer the
// reward popups and trace the purchase events.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/GoodsData.h"
#include "game/rewards/RInappManager.h"
#include "game/rewards/RewardPopups.h"
#include "tests/support/BootedGame.h"

namespace hl::test {

// The two purchase events in the order they were raised.
struct InAppTrace {
    // The events are static and keep this object's address, so a trace must stay in place while
    // subscribed. The destructor takes back both subscriptions, and copying is barred because a
    // copy would never have been subscribed.
    InAppTrace() {
        EventManager::EVENT_INAPP_BUY_COMPLETE.Subscribe(this, &InAppTrace::Bought);
        EventManager::EVENT_INAPP_REWARD_COMPLETE.Subscribe(this, &InAppTrace::Rewarded);
    }
    ~InAppTrace() {
        EventManager::EVENT_INAPP_BUY_COMPLETE.Unsubscribe(this, &InAppTrace::Bought);
        EventManager::EVENT_INAPP_REWARD_COMPLETE.Unsubscribe(this, &InAppTrace::Rewarded);
    }
    InAppTrace(const InAppTrace&) = delete;
    InAppTrace& operator=(const InAppTrace&) = delete;
    void Bought(const std::string& key) { events.push_back("buy " + key); }
    void Rewarded() { events.push_back("reward"); }
    std::vector<std::string> events;
};

// Has no behaviour of its own; it only gives Grant a component to run the reward steps on.
class StepHost : public ComponentT<StepHost> {};

// The game boots in the constructor, but its first screen is reached in SetUp. A derived fixture
// can therefore put another game into booted and call SetUp again, which also renews holder, a
// pointer that dies with the old game.
class RewardsTest : public ::testing::Test {
protected:
    explicit RewardsTest(std::string language = "en") {
        BootOptions o;
        o.language = std::move(language);
        booted = std::make_unique<BootedGame>(o);
    }
    void SetUp() override {
        ASSERT_TRUE(booted->RunUntilScene("Scene_Permission"));
        holder = root()->gameObject()->AddComponent<StepHost>();
        ASSERT_NE(root()->dataManager->goodsData.get(), nullptr);
        ASSERT_FALSE(goods().m_DataInfoList.empty());
    }

    TestGame& game() { return booted->game(); }
    GameBase* root() { return booted->root(); }
    GoodsData& goods() { return *root()->dataManager->goodsData; }
    RInappManager& inApp() { return *RInappManager::Find(); }
    DataManager& data() { return *root()->dataManager; }
    // The fallback text tells a key that was never stored from one stored empty.
    std::string Stored(const std::string& key) { return data().GetData(key, "absent"); }
    int Gold() { return SaveText::ToInt(root()->goodsManager->canBuyValue()); }
    int Tickets() { return SaveText::ToInt(root()->goodsManager->canGotyaValue()); }

    StepHandle Grant(std::vector<RewardItemInfo> list, bool coupon = false) {
        return holder->StartStep(goods().SetRewardItem(std::move(list), coupon));
    }
    int ShownPopups() { return static_cast<int>(root()->popupManager->m_ShowPopupList.size()); }
    // Null means either no popup at all or a front popup of another kind; ShownPopups tells the
    // two apart.
    ItemRewardPop* Front() {
        RPopupController* pop = root()->popupManager->CurPopup();
        return pop ? pop->gameObject()->GetComponent<ItemRewardPop>() : nullptr;
    }
    // Taps the front reward popup's OK and lets the next frames run.
    [[nodiscard]] bool CloseFront() {
        // ASSERT needs a function returning void, so the steps sit in a lambda and a failure comes
        // back as a bool the caller must check.
        return PassedSteps([&] {
            ASSERT_NE(Front(), nullptr);
            Front()->OnClosePopup();
            game().RunFrames(2);
        });
    }
    // Tests tap by path from the scene root.
    static std::string PathOf(GameObject* o) {
        std::string path;
        // Climbs from the object to the root, putting each parent in front: Ok, then Window/Ok,
        // then Root/Window/Ok. A null object gives an empty path.
        for (; o; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
        return path;
    }
    std::string FrontText() { return Front() ? Front()->itemRewardLabel->text() : "no popup"; }

    std::unique_ptr<BootedGame> booted;
    StepHost* holder = nullptr;
};

}  // namespace hl::test
