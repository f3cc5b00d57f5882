// Sale timers and the daily-gold pass: each "Sell_Time" unit at first sight, later and after
// midnight, a sale bought meanwhile, the deadline fixed once, the shop's limited banner; the
// pass's days, its claim and its end, its button and its start popup.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/TemplateRegistry.h"
#include "game/framework/screens/CommonPop.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/rewards/PackageScreens.h"
#include "game/rewards/PassTerms.h"
#include "tests/game/rewards/PackagesFixture.h"

namespace hl::test {
namespace {

// A countdown made as a screen holds one: the offer object, its label and the end method.
struct Countdown {
    EventTimerCheck* timer = nullptr;
    GameObject* offer = nullptr;
    CallRecorder* holder = nullptr;
    std::string Label() const { return timer->timerInfoLabel->text(); }
    bool Ended() const { return !offer->activeSelf(); }
};

class SaleTimers : public PackagesFixture {
protected:
    SaleTimers() : PackagesFixture(true) {}

    // Products of every "Sell_Time" form in the test's catalogue.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PackagesFixture::SetUp());
        nlohmann::json catalogue = Data().GetJsonData("JsonDatas/EN/SellInfoData");
        const std::pair<const char*, const char*> sales[] = {
            {"day1", "DAY_1"}, {"day3", "DAY_3"}, {"hour5", "HOUR_5"}, {"week", "WEEK_2"}, {"bought", "DAY_2"}, {"once", "DAY_2"}};
        for (const auto& [key, time] : sales)
            catalogue[std::string("Test_") + key] = {{"key", key}, {"Sell_Time", time}, {"Items", nlohmann::json::array()}};
        ASSERT_TRUE(WriteContent("JsonDatas/EN/SellInfoData.json", catalogue.dump()));
        RInappManager::Find()->LoadCatalogue();
    }

    Countdown Make(const std::string& productId) {
        Countdown c;
        auto made = GameObject::Create("Sale_" + productId);
        made->SetActive(false);
        GameObject* o = holder->AddChild(std::move(made));
        c.holder = o->AddComponent<CallRecorder>();
        c.offer = o->AddChild(GameObject::Create("Offer"));
        c.timer = o->AddComponent<EventTimerCheck>();
        c.timer->INAPP_KEY = productId;
        c.timer->timerInfoLabel = c.offer->AddComponent<Label>();
        c.timer->timeInfoLabelLocalizeKey = "PACKAGE_LIMITED_TIME";
        c.timer->eventEndCallObj = o;
        c.timer->eventEndCallFunc = "OnEnd";
        c.timer->curObj = c.offer;
        c.timer->isUseTimeChecker = true;
        o->SetActive(true);
        return c;
    }
};

TEST_F(SaleTimers, EachSellTimeUnitCountsDownAndEndsAfterItsLastDay) {
    struct Check {
        int day, hour, minute;
        const char* label;  // nullptr: the offer has ended
    };
    struct Case {
        const char* product;
        int firstHour;
        std::vector<Check> checks;
    };
    const Case cases[] = {
        {"Test_day1", 23, {{0, 23, 30, "Sale days left: 1 · hours: 0"}, {1, 0, 1, nullptr}}},
        {"Test_day3", 10, {{0, 10, 0, "Sale days left: 3 · hours: 0"}, {2, 9, 0, "Sale days left: 1 · hours: 1"}, {2, 23, 0, "Sale days left: 1 · hours: 0"}, {3, 0, 1, nullptr}}},
        // Past its hour the offer stays to midnight, and no time below zero is shown.
        {"Test_hour5", 10, {{0, 10, 0, "Sale days left: 1 · hours: 5"}, {0, 14, 30, "Sale days left: 1 · hours: 0"}, {0, 20, 0, "Sale days left: 1 · hours: 0"}, {1, 0, 1, nullptr}}},
        // Any other unit: the deadline is the moment of first sight.
        {"Test_week", 10, {{0, 10, 0, "Sale days left: 1 · hours: 0"}, {0, 23, 59, "Sale days left: 1 · hours: 0"}, {1, 0, 1, nullptr}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        At(1, c.firstHour);
        Countdown sale = Make(c.product);
        const DateTime first = Now();
        EXPECT_FALSE(sale.Ended());
        for (const Check& check : c.checks) {
            SCOPED_TRACE(check.day * 100 + check.hour);
            // Days count from the day of first sight.
            const DateTime target = AddMinutes(AddHours(AddDays(DateOf(first), check.day), check.hour), check.minute);
            Wall().Advance(std::chrono::duration_cast<std::chrono::microseconds>(target - Now()));
            sale.timer->SetCheckEnable();
            if (check.label) {
                EXPECT_FALSE(sale.Ended());
                EXPECT_EQ(sale.Label(), check.label);
                EXPECT_TRUE(sale.holder->calls.empty());
            } else {
                EXPECT_TRUE(sale.Ended());
                EXPECT_EQ(sale.holder->calls, std::vector<std::string>{"OnEnd"});
            }
        }
        // A new screen of the same offer ends at its first check.
        Countdown again = Make(c.product);
        EXPECT_TRUE(again.Ended());
    }
}

TEST_F(SaleTimers, TheDeadlineIsFixedOnceAtFirstSight) {
    At(1, 10);
    EXPECT_EQ(Make("Test_once").Label(), "Sale days left: 2 · hours: 0");
    const std::string deadline = Saved("once");
    EXPECT_EQ(deadline, FormatDateText(AddDays(Now(), 1)));
    At(1, 0, 0);
    Countdown second = Make("Test_once");
    EXPECT_EQ(Saved("once"), deadline);
    EXPECT_EQ(second.Label(), "Sale days left: 1 · hours: 10");

    // Before the server time is known nothing is stored and nothing ends.
    LoseServerTime();
    Countdown unknown = Make("Test_day1");
    EXPECT_EQ(Saved("day1"), "<absent>");
    EXPECT_FALSE(unknown.Ended());
}

TEST_F(SaleTimers, ASaleBoughtMeanwhileEndsAtOnceAndStaysEnded) {
    Countdown sale = Make("Test_bought");
    EventManager::EVENT_INAPP_BUY_COMPLETE.Raise(std::string("other"));
    EXPECT_FALSE(sale.Ended());
    Save("buy_bought", "true");
    EventManager::EVENT_INAPP_BUY_COMPLETE.Raise(std::string("bought"));
    EXPECT_TRUE(sale.Ended());
    EXPECT_EQ(sale.holder->calls, std::vector<std::string>{"OnEnd"});
    Countdown reopened = Make("Test_bought");
    EXPECT_TRUE(reopened.Ended());
    EXPECT_EQ(reopened.holder->calls, std::vector<std::string>{"OnEnd"});
}

TEST_F(SaleTimers, TheCountdownChecksAgainEveryMinute) {
    At(1, 23, 59);
    Countdown sale = Make("Test_day1");
    EXPECT_FALSE(sale.Ended());
    At(2, 0, 1);
    EXPECT_FALSE(sale.Ended());
    g->game().Advance(61, 0.5);
    EXPECT_TRUE(sale.Ended());
}

TEST_F(SaleTimers, TheShopsLimitedBannerGoesOnceBoughtOrPast) {
    GameObject* group = g->engine().templates().Instantiate(kChargePKGroupTemplatePath, holder);
    ASSERT_NE(group, nullptr);
    group->SetActive(true);
    g->game().RunFrames(1);
    GameObject* banner = group->Find("LimitedBanner/LimitedGoldPK");
    GameObject* list = group->Find("List");
    // No countdown stored the deadline: the banner shows.
    EXPECT_TRUE(banner->activeSelf());
    Save("buy_limitedGold", "true");
    EventManager::EVENT_INAPP_BUY_COMPLETE.Raise(std::string("limitedGold"));
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(list->localPosition, (Vec2{0, 160}));

    // A deadline past (stored by a countdown) hides a fresh banner when it is switched on.
    Save("buy_limitedGold", "false");
    Save("limitedGold", FormatDateText(AddDays(Now(), -1)));
    GameObject* fresh = g->engine().templates().Instantiate(kChargePKGroupTemplatePath, holder);
    fresh->SetActive(true);
    EXPECT_FALSE(fresh->Find("LimitedBanner/LimitedGoldPK")->activeSelf());
}

class DailyGoldPass : public PackagesFixture {
protected:
    EverydayGoldEvent* Widget() { return g->engine().FindObjectOfType<EverydayGoldEvent>(); }
    bool WidgetShown() { return Widget()->eventObj->activeSelf(); }
    bool BadgeShown() { return Widget()->goldGetAlertGroup->activeSelf(); }
    std::string DDay() { return Widget()->timerLabel->text(); }
    bool PopupOffered() {
        auto* pop = Template<EveryDayGoldPKPop>(SlotPath(eWaitRoomPopType::EverydayPKPop).c_str());
        return pop && pop->isStartPopup && pop->CheckMenuallyConditionCheck();
    }
    [[nodiscard]] bool Claim() {
        return PassedSteps([&] {
            ASSERT_TRUE(g->game().Tap(PathOf(Widget()->eventObj.get())));
            g->game().RunFrames(2);
        });
    }
    // The day n of the pass (1 = the day of purchase), at 9:00, entering the hub anew.
    [[nodiscard]] bool PassDay(int n) {
        return PassedSteps([&] {
            At(n - 1 - elapsedDays, 9);
            elapsedDays = n - 1;
            ASSERT_TRUE(Visit());
        });
    }
    int elapsedDays = 0;
};

TEST_F(DailyGoldPass, RunsSixteenDaysWithOneClaimADay) {
    EXPECT_FALSE(WidgetShown());
    EXPECT_FALSE(PopupOffered());
    At(1, 9);
    Buy(EverydayGoldEvent::kPassProductId);
    EXPECT_EQ(Saved("buy_everyGold"), "true");
    EXPECT_EQ(Saved("ItemDay_everyGold"), FormatDateText(Now()));
    EXPECT_EQ(Saved("everyGold"), FormatDateText(AddDays(DateOf(Now()), 15)));
    // The grant's start event shows the widget at once.
    EXPECT_TRUE(WidgetShown());
    EXPECT_TRUE(BadgeShown());
    // Sixteen days, today the first: fifteen more after it.
    EXPECT_EQ(DDay(), "D-15");
    EXPECT_TRUE(PopupOffered());
    // It pays nothing at once, so it says what was bought and where it pays.
    ASSERT_NE(Front<CommonPop>(), nullptr);
    EXPECT_EQ(LastNotice().title, "INAPP_REWARD_TITLE");
    EXPECT_EQ(LastMessage(), PassText("INAPP_BOUGHT_everyGold"));
    ASSERT_TRUE(CloseNotice());

    const int gold = Gold();
    ASSERT_TRUE(Claim());
    EXPECT_EQ(Gold(), gold + 5000);
    EXPECT_EQ(LastMessage(), "You received today's 5000 gold!");
    EXPECT_FALSE(BadgeShown());
    ASSERT_TRUE(CloseNotice());
    ASSERT_TRUE(Claim());
    EXPECT_EQ(Gold(), gold + 5000);
    ASSERT_TRUE(PassDay(1));
    EXPECT_FALSE(BadgeShown());

    ASSERT_TRUE(PassDay(2));
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(DDay(), "D-14");
    ASSERT_TRUE(PassDay(15));
    EXPECT_EQ(DDay(), "D-1");
    ASSERT_TRUE(PassDay(16));
    EXPECT_TRUE(WidgetShown());
    EXPECT_EQ(DDay(), "D-Day");
    EXPECT_TRUE(PopupOffered());
    ASSERT_TRUE(PassDay(17));
    GameObject* shareBox = holder->AddChild(GameObject::Create("ShareBox"));
    Widget()->shareBox = shareBox;
    Widget()->SetCheckBuyState();
    EXPECT_FALSE(WidgetShown());
    EXPECT_EQ(shareBox->localPosition, (Vec2{287, -300}));
    EXPECT_FALSE(PopupOffered());
}

// The start popup shows every day of the pass; what it says follows today's claim.
TEST_F(DailyGoldPass, ThePopupSaysWhereTodaysGoldWaitsUntilItIsClaimed) {
    Buy(EverydayGoldEvent::kPassProductId);
    ASSERT_TRUE(CloseNotice());
    auto desc = [&] {
        auto* pop = OpenNow<EveryDayGoldPKPop>(SlotPath(eWaitRoomPopType::EverydayPKPop).c_str());
        const std::string text = pop && pop->descLabel ? pop->descLabel->text() : std::string("no popup");
        if (pop) pop->OnClosePopup();
        g->game().RunFrames(2);
        return text;
    };
    EXPECT_EQ(desc(), PassText("EVERY_GOLD_POP_DESC"));
    ASSERT_TRUE(Claim());
    ASSERT_TRUE(CloseNotice());
    EXPECT_EQ(desc(), PassText("EVERY_GOLD_POP_CLAIMED"));
    ASSERT_TRUE(PassDay(2));
    EXPECT_EQ(desc(), PassText("EVERY_GOLD_POP_DESC"));
    // Neither names a place the player never sees.
    for (const char* key : {"EVERY_GOLD_POP_DESC", "EVERY_GOLD_POP_CLAIMED", "INAPP_BOUGHT_everyGold"})
        EXPECT_EQ(LocalizeText(key).find("wait room"), std::string::npos) << key;
}

TEST_F(DailyGoldPass, NothingIsClaimedBeforeTheServerTimeIsKnown) {
    Buy(EverydayGoldEvent::kPassProductId);
    LoseServerTime();
    Widget()->DoShowEvent();
    EXPECT_FALSE(BadgeShown());
    const int gold = Gold();
    ASSERT_TRUE(Claim());
    EXPECT_EQ(Gold(), gold);
}

TEST_F(DailyGoldPass, ThePassButtonShowsItsBoughtState) {
    PackagePop* pop = OpenPackages();
    ASSERT_TRUE(TapFront("Window/Tabs/GotyaTap"));
    auto* pass = Row<PK_EverydayGold>(pop, "Window/Pages/GotyaTapPage/EverydayGoldPK");
    ASSERT_NE(pass, nullptr);
    GameObject* buy = pass->buyStateOBj[static_cast<size_t>(PK_EverydayGold::eItemBuyState::CanBuyItem)].get();
    GameObject* bought = pass->buyStateOBj[static_cast<size_t>(PK_EverydayGold::eItemBuyState::BuyComplete)].get();
    EXPECT_TRUE(buy->activeSelf());
    EXPECT_FALSE(bought->activeSelf());
    ASSERT_TRUE(TapFront("Window/Pages/GotyaTapPage/EverydayGoldPK/BuyBtn"));
    g->game().RunFrames(3);
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_TRUE(bought->activeSelf());
    EXPECT_EQ(Saved("everyGold"), FormatDateText(AddDays(DateOf(Now()), 15)));
}

// The pass's days and daily gold are said once: every text about it names them as
// placeholders, and what the player reads carries the terms the pass runs on.
TEST_F(DailyGoldPass, EveryTextOfThePassNamesTheTermsItRunsOn) {
    const std::string days = std::to_string(kPassDays), gold = std::to_string(kPassDailyGold);
    std::ifstream csv(SourceContentDir() / "Localization.csv");
    std::vector<std::string> rows;
    for (std::string line; std::getline(csv, line);)
        for (const char* key : {"EVERY_GOLD_GET_ALERT", "PK_DESC_EVERYGOLD", "EVERY_GOLD_POP_DESC", "EVERY_GOLD_POP_CLAIMED",
                                "INAPP_BOUGHT_everyGold"})
            if (line.rfind(std::string(key) + ",", 0) == 0) rows.push_back(line);
    ASSERT_EQ(rows.size(), 5u);
    for (const std::string& row : rows) {
        EXPECT_NE(row.find("{1}"), std::string::npos) << row;
        EXPECT_EQ(row.find(gold), std::string::npos) << row;
        EXPECT_EQ(row.find(days), std::string::npos) << row;
    }
    PackagePop* pop = OpenPackages();
    ASSERT_TRUE(TapFront("Window/Tabs/GotyaTap"));
    ASSERT_NE(pop, nullptr);
    GameObject* desc = pop->gameObject()->Find("Window/Pages/GotyaTapPage/EverydayGoldPK/Desc");
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->GetComponent<Label>()->text(), gold + " gold every day for " + days + " days");
    EXPECT_EQ(PassText("INAPP_BOUGHT_everyGold").find("{"), std::string::npos);
}

}  // namespace
}  // namespace hl::test
