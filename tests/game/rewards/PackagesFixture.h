// PackagesFixture: the hub on the manual clock (AttendanceFixture) with the package screens at
// hand: the package popup opened from its slot template, its rows by name, purchases through
// the purchase stand-in, the pass widget and a recorder of method calls by name.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/StandInPurchases.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/LookPopups.h"
#include "game/rewards/Packages.h"
#include "game/rewards/RewardPopups.h"
#include "game/rewards/SaleTimers.h"
#include "tests/game/rewards/AttendanceFixture.h"

namespace hl::test {

// Records the calls it hears by name.
class CallRecorder : public ComponentT<CallRecorder> {
public:
    CallRecorder() { RegisterMethod("OnEnd", &CallRecorder::OnEnd); }
    void OnEnd() { calls.push_back("OnEnd"); }
    std::vector<std::string> calls;
};

class PackagesFixture : public AttendanceFixture {
protected:
    using eWaitRoomPopType = WaitRoomSceneManager::eWaitRoomPopType;

    explicit PackagesFixture(bool ownContent = false, std::string language = "en")
        : AttendanceFixture(ownContent, std::move(language)) {}

    static std::string SlotPath(eWaitRoomPopType slot) { return WaitRoomSceneManager::SlotTemplatePath(slot); }
    // The package popup opened at once from its slot template, as the package button opens it.
    PackagePop* OpenPackages() {
        PackagePop* pop = OpenNow<PackagePop>(SlotPath(eWaitRoomPopType::PackagePop).c_str());
        g->game().RunFrames(2);
        return pop;
    }
    template <class Unit>
    Unit* Row(PackagePop* pop, const std::string& path) {
        GameObject* o = pop ? pop->gameObject()->Find(path) : nullptr;
        return o ? o->GetComponent<Unit>() : nullptr;
    }
    static bool Shown(const GameObject* o) { return o && o->activeSelf(); }

    // --- purchases
    StandInPurchases& Store() { return *g->services().purchases; }
    // Buys through the catalogue and lets the grant run.
    void Buy(const std::string& productId) {
        RInappManager::Find()->InAppPurchase(productId);
        g->game().RunFrames(4);
    }
    // Closes every reward popup of a grant.
    void CloseRewardPopups() {
        for (int i = 0; i < 8; ++i) {
            auto* reward = Front<ItemRewardPop>();
            if (!reward) return;
            reward->OnClosePopup();
            g->game().RunFrames(2);
        }
    }

    // --- time
    // To hour:minute of the day `days` after today.
    void At(int days, int hour, int minute = 0) {
        const DateTime target = AddMinutes(AddHours(AddDays(DateOf(Now()), days), hour), minute);
        Wall().Advance(std::chrono::duration_cast<std::chrono::microseconds>(target - Now()));
    }

    std::string LastMessage() { return Notices() ? LastNotice().message : std::string("no notice"); }
};

}  // namespace hl::test
