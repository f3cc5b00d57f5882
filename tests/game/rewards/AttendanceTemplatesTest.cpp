// The attendance and mission templates by path: which carry the start flag, and that each
// keeps its popup base work (conditions counted at opening, off the list and gone at closing),
// as the hub's scene will hold them; and the marks the hub's buttons get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/furniture/WidgetKit.h"
#include "game/rewards/AttendanceHub.h"
#include "game/rewards/DailyAttendancePop.h"
#include "game/rewards/DailyMission.h"
#include "game/rewards/SpecialAttendance.h"
#include "game/rewards/SpecialReward.h"
#include "tests/game/rewards/AttendanceFixture.h"

namespace hl::test {
namespace {

using AttendanceTemplates = AttendanceFixture;

TEST_F(AttendanceTemplates, EachOpensAndClosesWithItsBaseWork) {
    struct Case {
        const char* path;
        bool startPopup;
    };
    const std::vector<Case> cases = {
        {"Prefab/Popup/WaitRoom/SpecialAttendPop", true},       {"Prefab/Popup/WaitRoom/SepecialAttendPrizePop", true},
        {"Prefab/Popup/WaitRoom/DailyAttendancePop", true},     {"Prefab/Popup/WaitRoom/SpecialRewardPop", false},
        {"Prefab/Popup/WaitRoom/DailyMissionPop", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto* templ = Template<RPopupController>(c.path);
        ASSERT_NE(templ, nullptr);
        EXPECT_FALSE(templ->gameObject()->activeSelf());
        EXPECT_EQ(templ->isStartPopup, c.startPopup);
        const std::string key = "AttendanceTemplates" + std::to_string(n++);
        templ->m_PrefKey = key;
        templ->m_PopupConditions = {{CommonDefine::eCondition::ShowCount, 1, CommonDefine::eScene::Undefine}};
        const int before = Popups().GetCurPopupCount();
        Ref<RPopupController> copy = Popups().OpenPopupForce(templ, false);
        ASSERT_TRUE(copy);
        g->game().RunFrames(2);
        EXPECT_EQ(Popups().GetCurPopupCount(), before + 1);
        EXPECT_EQ(Saved("ShowCount" + key), "1");
        copy->OnClosePopup();
        g->game().RunFrames(2);
        EXPECT_FALSE(copy);
        EXPECT_EQ(Popups().GetCurPopupCount(), before);
        EXPECT_EQ(Shown(), 0);
    }
}

TEST_F(AttendanceTemplates, TheHubsButtonsGetAMarkEachAndTheOutSidePlaceItsMissionPopup) {
    GameObject* daily = art::Node(holder, "DailyMissionBtn");
    GameObject* reward = art::Node(holder, "RewardBtn");
    DailyMissionPop* templ = AddAttendanceToWaitRoom({holder, daily, reward});
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->gameObject()->parent(), holder);
    for (GameObject* b : {daily, reward}) {
        ASSERT_NE(b->Find("NewMark"), nullptr);
        EXPECT_FALSE(b->Find("NewMark")->activeSelf());
    }
    EXPECT_NE(daily->GetComponentInChildren<WaitRoomDailyMissionChecker>(), nullptr);
    EXPECT_NE(reward->GetComponentInChildren<WaitRoomSpecialMissionChecker>(), nullptr);
    // Without the objects nothing is added.
    EXPECT_EQ(AddAttendanceToWaitRoom({}), nullptr);
}

}  // namespace
}  // namespace hl::test
