// Scenario: a new player comes to the hub on seven server days in a row, with the bundles
// downloaded from the local web services. Each visit, the hub offers the attendance popups of
// its list as the scene starts; the player taps through each of them and on
// the third day watches the calendar's video. Then the daily mission and the special missions
// are opened from the hub's buttons. Screenshots of the calendar, the prize popup (plain and
// doubled), the greeting and both mission popups, in English and in Traditional Chinese.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TemplateRegistry.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/ScenePopupManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/AttendanceHub.h"
#include "game/rewards/DailyAttendancePop.h"
#include "game/rewards/DailyMission.h"
#include "game/rewards/SpecialAttendance.h"
#include "game/rewards/SpecialReward.h"
#include "tests/support/HubStartPopups.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

using CommonDefine::eScene;

struct AttendanceLanguage {
    const char* device;
    const char* tag;
    const char* dayOne;    // the first cell's day label
    const char* greeting;  // the start of the reward line of the greeting
};

class AttendanceScenario : public ServedGame, public ::testing::WithParamInterface<AttendanceLanguage> {
protected:
    void SetUp() override {
        ASSERT_TRUE(BootServed(false, GetParam().device, /*hubStartPopups=*/true));
        ASSERT_TRUE(ReachScene("Scene_Permission"));
        ASSERT_TRUE(LoadBundles());
        root = GameBase::FindInstance();
        // The package popup, offered after the daily greeting, is the packages' scenario's.
        DataManager::Get().SaveCurData(kPackageBoxKey, "True");
        DataManager::Get().SaveCurData(kPackageBoxDayKey, kFarAheadDay);
    }

    // A new entry to the hub, which offers the attendance popups of slots 3, 4 and 8 of its list.
    [[nodiscard]] bool VisitHub() {
        return PassedSteps([&] {
            if (GameObject* old = game->Find("Scene_WaitRoom")) art::Node(old, "Visited");
            ASSERT_TRUE(root->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
            ASSERT_TRUE(game->RunUntil([&] {
                GameObject* hub = game->Find("Scene_WaitRoom");
                return SceneReady(game->engine(), "Scene_WaitRoom") && hub && !hub->Find("Visited");
            }));
            hub = game->Find("Scene_WaitRoom");
            game->RunFrames(1);
        });
    }
    // To nine in the morning of the next server day.
    void NextDay() {
        RConditionManager& clock = *root->conditionManager;
        const DateTime target = AddHours(AddDays(DateOf(clock.Now()), 1), 9);
        game->wallClock().Advance(std::chrono::duration_cast<std::chrono::microseconds>(target - clock.Now()));
    }

    RPopupController* Front() { return root->popupManager->CurPopup(); }
    std::string FrontName() { return Front() ? Front()->gameObject()->name : "none"; }
    // Taps a button of the front popup once its opening animation has ended.
    [[nodiscard]] bool Tap(const std::string& button) {
        return PassedSteps([&] {
            game->RunFrames(30);
            ASSERT_NE(Front(), nullptr);
            GameObject* b = Front()->gameObject()->Find(button);
            ASSERT_NE(b, nullptr) << button;
            std::string path;
            for (GameObject* o = b; o; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
            ASSERT_TRUE(game->Tap(path)) << path;
            game->RunFrames(2);
        });
    }
    void ShotOf(const std::string& name) { Shot(name + "_" + GetParam().tag + ".png", 40); }
    int Count(const std::string& key) { return std::stoi(DataManager::Get().GetData(key, "0")); }

    GameBase* root = nullptr;
    GameObject* hub = nullptr;
};

TEST_P(AttendanceScenario, SevenServerDaysOnTheHub) {
    NextDay();  // the first visit at nine, so no visit runs over midnight
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        if (day > 1) NextDay();
        ASSERT_TRUE(VisitHub());
        ASSERT_EQ(FrontName(), "SpecialAttendPop");
        if (day == 1) {
            auto* cell = Front()->gameObject()->GetComponent<SpecialAttendancePop>()->unitRoot->GetChild(0);
            EXPECT_EQ(cell->GetComponent<SpecialAttendanceUnit>()->dayLabel->text(), GetParam().dayOne);
            ShotOf("attendance_calendar");
        }
        if (day == 3) {
            // The video: the prize once more, the thanks, and the prize popup doubled.
            ASSERT_TRUE(Tap("Window/VideoBtn"));
            ASSERT_TRUE(game->RunUntil([&] { return FrontName() == "CommonPop"; }, 15));
            ASSERT_TRUE(Tap("Window/Btns/OkBtn"));
            ASSERT_EQ(FrontName(), "SepecialAttendPrizePop");
            EXPECT_EQ(Front()->gameObject()->GetComponent<SpecialAttendPrizePop>()->prizeValueLabel->text(), "X400");
            ShotOf("attendance_prize_doubled");
        } else {
            ASSERT_TRUE(Tap("Window/OkBtn"));
        }
        if (day <= 6) {
            ASSERT_EQ(FrontName(), "SepecialAttendPrizePop");
            if (day == 1) ShotOf("attendance_prize");
            ASSERT_TRUE(Tap("Window/OkBtn"));
        }
        if (day >= 6) {
            ASSERT_EQ(FrontName(), "DailyAttendancePop");
            auto* greeting = Front()->gameObject()->GetComponent<DailyAttendancePop>();
            EXPECT_EQ(greeting->rewardLabel->text().rfind(GetParam().greeting, 0), 0u) << greeting->rewardLabel->text();
            if (day == 6) ShotOf("attendance_daily_greeting");
            ASSERT_TRUE(Tap("Window/OkBtn"));
        }
        if (day == 7) {
            // The seventh day's boy ticket: its popup asks at once which boy it unlocks.
            ASSERT_EQ(FrontName(), "InviteTicketUsePop");
            ASSERT_TRUE(Tap("Window/Characters/Cell_boy_2/Btn_UseInviteTicket"));
            ASSERT_TRUE(Tap("Window/UseBtn"));
        }
        EXPECT_EQ(Front(), nullptr) << FrontName();
    }
    RGoodsManager& goods = *root->goodsManager;
    // 100 + 200 twice + 300 from the calendar, 300 twice from the greeting.
    EXPECT_EQ(goods.canBuyValue(), "1400");
    EXPECT_EQ(goods.canGotyaValue(), "5");
    EXPECT_EQ(goods.canOpenKeyValue(), "1");
    EXPECT_EQ(goods.boyTicketValue(), "0");  // spent at once on boy_2
    EXPECT_EQ(DataManager::Get().GetData("boy_2_isInvite", ""), "true");
    EXPECT_EQ(Count("SpecialAttendDayCheck"), 6);
    EXPECT_EQ(Count("MissionMovAds"), 1);

    // The hub's two mission buttons.
    GameObject* dailyBtn = art::Node(hub, "DailyMissionBtn");
    GameObject* rewardBtn = art::Node(hub, "RewardBtn");
    DailyMissionPop* mission = AddAttendanceToWaitRoom({hub, dailyBtn, rewardBtn});
    ASSERT_NE(mission, nullptr);
    EXPECT_TRUE(rewardBtn->Find("NewMark")->activeSelf());  // the watched video's step waits
    root->popupManager->OpenPopupForce(mission, false);
    ShotOf("daily_mission");
    ASSERT_TRUE(Tap("Window/CloseBtn"));
    auto* missions = game->engine().templates().Instantiate(SpecialRewardPop::kTemplatePath, hub);
    root->popupManager->OpenPopupForce(missions->GetComponent<SpecialRewardPop>(), false);
    ShotOf("special_missions");
    ASSERT_TRUE(Tap("Window/Missions/3_MovAds (Clone)/Mission/GetBtn"));
    ASSERT_EQ(FrontName(), "CommonPop");
    ASSERT_TRUE(Tap("Window/Btns/OkBtn"));
    ASSERT_TRUE(Tap("Window/CloseBtn"));
    EXPECT_FALSE(rewardBtn->Find("NewMark")->activeSelf());
    EXPECT_EQ(goods.canBuyValue(), "1450");
}

INSTANTIATE_TEST_SUITE_P(Languages, AttendanceScenario,
                         ::testing::Values(AttendanceLanguage{"en", "en", "Day 1", "You received Gold x300."},
                                           AttendanceLanguage{"zh-TW", "tw", "第1天", "獲得了金幣 x300。"}),
                         [](const ::testing::TestParamInfo<AttendanceLanguage>& i) { return std::string(i.param.tag); });

}  // namespace
}  // namespace hl::test
