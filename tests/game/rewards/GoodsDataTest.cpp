// The reward granter: the owned test and the grant of each kind of row, the popups one after
// the other, the end event, the coupon's already-owned alerts, rows it cannot grant and lists
// that arrive while another one still shows its popups.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/ads/KavoADLib.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace hl::test {
namespace {

// Rows of the sample reward table.
enum Row { kGold = 0, kTickets = 1, kAlbumKeys = 2, kBoyTicket = 3, kSetRule = 4, kListRule = 5, kBoyLook = 6, kNoRule = 7 };

// The couple look is owned once this key holds "true" in lower case, while PremiumSetReward holds
// "True". The seeds below must keep each spelling.
constexpr const char* kCoupleLookKey = "HaveBoyLook_boy_2_CoupleLook_1";
// One comma-separated list of look indexes shared by several items, so owning the sample row means
// that its index 1 stands in the list, as in "0,1".
constexpr const char* kSpecialLooks = "GirlHaveSpecialLookIndexList";

// One grant of a single table row: what is saved beforehand, then what the grant must leave in the
// saved data, the gold total and the popup.
struct RowCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold just letters,
    // digits and underscores.
    const char* name;
    int row;
    int value;
    std::vector<std::pair<std::string, std::string>> before;
    std::pair<std::string, std::string> after;  // a key and what it holds afterwards
    int gold;                                   // the gold total afterwards
    // The queue of looks to hand over in the wait room; "absent" means that the key was never
    // written.
    std::string rewardPack;
    // Expected entries in the already-owned list. An owned item counts here when it pays gold
    // instead, so the owned set with value 0 leaves the list empty.
    size_t alreadyOwned;
    // True when the popup shows its goods group, false when it shows its look group. The test
    // expects exactly one of the two to be active.
    bool goodsIcon;
};

// Lets a failing case print its name; without this overload GoogleTest would dump the struct's
// bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RewardRowTest : public RewardsTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RewardRowTest, OwnedTestAndGrant) {
    const RowCase& c = GetParam();
    // Ownership is read from the saved data during the grant, so the seeds have to be stored
    // first.
    for (const auto& [key, value] : c.before) data().SaveCurData(key, value);
    Grant({{c.row, c.value, "Title"}});
    EXPECT_EQ(Stored(c.after.first), c.after.second);
    EXPECT_EQ(Gold(), c.gold);
    EXPECT_EQ(Stored("rewardPack"), c.rewardPack);
    EXPECT_EQ(goods().m_AlreadyItemList.size(), c.alreadyOwned);
    // The checks below dereference the front popup, so the test stops here if none opened.
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->goodsGroup->activeSelf(), c.goodsIcon);
    EXPECT_EQ(Front()->lookItemGroup->activeSelf(), !c.goodsIcon);
    EXPECT_EQ(Front()->iconSpriteName, goods().m_DataInfoList[static_cast<size_t>(c.row)].IconName);
}

// Tickets and album keys differ from the boy ticket in how they count: 1 saved key plus 2 granted
// gives 3, but 4 saved boy tickets and 1 granted gives 1. The set rule queues RabbitPK even when
// the set is owned, whereas an owned boy look queues nothing. A new boy look is queued without its
// ownership key being written.
INSTANTIATE_TEST_SUITE_P(
    Rows, RewardRowTest,
    ::testing::Values(
        RowCase{"Gold", kGold, 300, {}, {"CanBuyValue", "300"}, 300, "absent", 0, true},
        RowCase{"Tickets", kTickets, 5, {}, {"CanGotyaValue", "5"}, 0, "absent", 0, true},
        RowCase{"AlbumKeys", kAlbumKeys, 2, {{"CanOpenKeyValue", "1"}}, {"CanOpenKeyValue", "3"}, 0, "absent", 0, true},
        RowCase{"BoyTicketReplacesTheCount", kBoyTicket, 1, {{"boyTicketCount", "4"}}, {"boyTicketCount", "1"}, 0, "absent", 0, true},
        RowCase{"SetRuleNewIsStored", kSetRule, 3000, {}, {"PremiumSetReward", "True"}, 0, "RabbitPK", 0, false},
        RowCase{"SetRuleOwnedPaysGold", kSetRule, 3000, {{"PremiumSetReward", "True"}}, {"PremiumSetReward", "True"}, 3000,
                "RabbitPK", 1, false},
        RowCase{"SetRuleOwnedWithoutValuePaysNothing", kSetRule, 0, {{"PremiumSetReward", "True"}},
                {"PremiumSetReward", "True"}, 0, "RabbitPK", 0, false},
        RowCase{"ListRuleNeverSavedJoinsTheList", kListRule, 500, {}, {kSpecialLooks, "1"}, 0, "absent", 0, false},
        RowCase{"ListRuleEmptyListJoins", kListRule, 500, {{kSpecialLooks, ""}}, {kSpecialLooks, "1"}, 0, "absent", 0, false},
        RowCase{"ListRuleAppendsToOtherItems", kListRule, 500, {{kSpecialLooks, "0"}}, {kSpecialLooks, "0,1"}, 0, "absent", 0,
                false},
        RowCase{"ListRuleOwnedPaysGold", kListRule, 500, {{kSpecialLooks, "0,1"}}, {kSpecialLooks, "0,1"}, 500, "absent", 1,
                false},
        RowCase{"BoyLookNewIsQueuedNotStored", kBoyLook, 2000, {}, {kCoupleLookKey, "absent"}, 0, "Couple_boy_2", 0, false},
        RowCase{"BoyLookOwnedPaysGold", kBoyLook, 2000, {{kCoupleLookKey, "true"}}, {kCoupleLookKey, "true"}, 2000, "absent",
                1, false},
        RowCase{"NoRuleQueuesItsWaitRoomKey", kNoRule, 1000, {}, {"rewardPack", "FairyCoupon"}, 0, "FairyCoupon", 0, false}),
    [](const ::testing::TestParamInfo<RowCase>& i) { return std::string(i.param.name); });

// The first grant adds index 1 to the list and pays nothing; the second finds it there and pays
// 700, so the total is 700 and not 1400. The first popup must be closed in between, or the second
// list would still be waiting.
TEST_F(RewardsTest, AListedItemIsOwnedTheNextTime) {
    Grant({{kListRule, 700, ""}});
    ASSERT_TRUE(CloseFront());
    Grant({{kListRule, 700, ""}});
    EXPECT_EQ(Stored(kSpecialLooks), "1");
    EXPECT_EQ(Gold(), 700);
}

TEST_F(RewardsTest, PopupsOpenOneAfterTheOtherThenTheEnd) {
    InAppTrace trace;
    // The handle is kept to show that the run lasts until the last popup closes.
    StepHandle run = Grant({{kGold, 300, "Thanks"}, {kSetRule, 3000, "Thanks"}});
    // Everything is granted and saved before the first popup shows.
    EXPECT_EQ(Gold(), 300);
    EXPECT_EQ(Stored("PremiumSetReward"), "True");
    EXPECT_TRUE(booted->lib().GetAdFree());
    ASSERT_EQ(ShownPopups(), 1);
    EXPECT_EQ(Front()->titleLabel->text(), "Thanks");
    EXPECT_EQ(FrontText(), "You received 300 Gold!");
    // Frames alone must not move the list on: the next popup and the end event wait for a close.
    game().RunFrames(10);
    EXPECT_TRUE(trace.events.empty());
    ASSERT_TRUE(CloseFront());
    ASSERT_EQ(ShownPopups(), 1);
    EXPECT_EQ(FrontText(), "You received Premium Set!");
    EXPECT_TRUE(trace.events.empty());
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(ShownPopups(), 0);
    EXPECT_EQ(trace.events, std::vector<std::string>{"reward"});
    EXPECT_FALSE(run.IsRunning());
}

TEST_F(RewardsTest, AnEmptyListEndsAtOnceWithTheHouseAdsOff) {
    InAppTrace trace;
    // Switched on beforehand so that finding it off later proves the grant hid it.
    booted->lib().mMainIcon->SetActive(true);
    Grant({});
    EXPECT_EQ(trace.events, std::vector<std::string>{"reward"});
    EXPECT_EQ(ShownPopups(), 0);
    EXPECT_TRUE(booted->lib().GetAdFree());
    EXPECT_FALSE(booted->lib().mMainIcon->activeSelf());
}

TEST_F(RewardsTest, ACouponAlertsEachOwnedItemAfterTheEnd) {
    InAppTrace trace;
    data().SaveCurData("PremiumSetReward", "True");
    data().SaveCurData(kCoupleLookKey, "true");
    // The second argument marks the list as a coupon, which adds the alerts. Both looks are owned,
    // so the gold is 3000 + 100 + 2000 = 5100.
    Grant({{kSetRule, 3000, "Coupon"}, {kGold, 100, "Coupon"}, {kBoyLook, 2000, "Coupon"}}, true);
    EXPECT_EQ(Gold(), 5100);
    // One close for each row's own popup; the fourth popup is the first alert.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(CloseFront());
    EXPECT_EQ(trace.events, std::vector<std::string>{"reward"});
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->titleLabel->text(), "Notice");
    EXPECT_EQ(FrontText(), "You already have Premium Set, so you receive 3000 gold instead.");
    // The alert shows the gold row's icon and name.
    EXPECT_EQ(Front()->iconSpriteName, "image_gold_2");
    EXPECT_EQ(Front()->rewardItemName, "3000 Gold");
    EXPECT_TRUE(Front()->goodsGroup->activeSelf());
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(FrontText(), "You already have Couple Look with Him, so you receive 2000 gold instead.");
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(ShownPopups(), 0);
    EXPECT_EQ(Gold(), 5100);  // the alerts pay nothing more
}

// The same owned set as in the coupon test, but without the coupon flag: the gold is still paid
// and the run ends after the single popup.
TEST_F(RewardsTest, APurchaseShowsNoAlertForWhatWasOwned) {
    data().SaveCurData("PremiumSetReward", "True");
    Grant({{kSetRule, 3000, ""}});
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(ShownPopups(), 0);
    EXPECT_EQ(Gold(), 3000);
}

TEST_F(RewardsTest, RowsTheGameCannotGrantAreSkippedWithAnErrorLine) {
    CanGetDataInfo unknownType;
    unknownType.CanGetType = "Sparkle";
    // This and the next two rows copy a valid boy look and spoil one field each, so each is
    // refused for that field alone.
    CanGetDataInfo unknownBoy = goods().m_DataInfoList[kBoyLook];
    unknownBoy.LookBoyType = "npc_3";
    CanGetDataInfo unknownLook = goods().m_DataInfoList[kBoyLook];
    unknownLook.BoyLookType = "FancyLook";
    CanGetDataInfo badIndex = goods().m_DataInfoList[kBoyLook];
    // Starts with a digit on purpose: a parser that stopped at the first letter would accept it as
    // 1.
    badIndex.LookIndex = "1a";
    // Taken before the rows are added, so first to first + 3 address them in the order of the loop
    // below.
    const int first = static_cast<int>(goods().m_DataInfoList.size());
    for (const CanGetDataInfo& row : {unknownType, unknownBoy, unknownLook, badIndex}) goods().m_DataInfoList.push_back(row);
    game().log().Clear();
    // The gold row stands between bad ones to show that a skipped row does not end the list. Six
    // of the seven rows are refused: -1, 99 and the four added.
    Grant({{-1, 5, ""}, {99, 5, ""}, {first, 5, ""}, {first + 1, 5, ""}, {kGold, 40, ""}, {first + 2, 5, ""},
           {first + 3, 5, ""}});
    EXPECT_EQ(Gold(), 40);
    EXPECT_EQ(Stored("rewardPack"), "absent");
    EXPECT_EQ(game().log().Count("skipped"), 6);
    EXPECT_TRUE(game().log().Contains("reward row 99 is not in the reward table"));
    EXPECT_TRUE(game().log().Contains("the unknown type \"Sparkle\""));
    EXPECT_TRUE(game().log().Contains("the unknown boy \"npc_3\""));
    EXPECT_TRUE(game().log().Contains("the unknown look type \"FancyLook\""));
    EXPECT_TRUE(game().log().Contains("the look index \"1a\""));
    // Only the gold shows its popup.
    EXPECT_EQ(FrontText(), "You received 40 Gold!");
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(ShownPopups(), 0);
}

TEST_F(RewardsTest, ASecondListWaitsUntilTheFirstClosedItsLastPopup) {
    InAppTrace trace;
    data().SaveCurData("PremiumSetReward", "True");
    // The owned set pays its 3000 at once, and the coupon flag gives this list an alert after its
    // popup, so the second list has two closes to wait for.
    Grant({{kSetRule, 3000, ""}}, true);
    Grant({{kGold, 50, ""}});
    // The second list has not started: one popup, and its gold not paid yet.
    EXPECT_EQ(ShownPopups(), 1);
    EXPECT_EQ(Gold(), 3000);
    ASSERT_TRUE(CloseFront());
    // The first list's alert comes before the second list starts.
    EXPECT_EQ(trace.events, std::vector<std::string>{"reward"});
    EXPECT_EQ(FrontText(), "You already have Premium Set, so you receive 3000 gold instead.");
    EXPECT_EQ(Gold(), 3000);
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(Gold(), 3050);
    EXPECT_EQ(FrontText(), "You received 50 Gold!");
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(trace.events, (std::vector<std::string>{"reward", "reward"}));
    EXPECT_EQ(ShownPopups(), 0);
}

// The step runs on a host of its own, which is destroyed while the first popup is open. The 10
// gold is already paid and the popup stays, but the next list must not wait for a run that can no
// longer finish: 10 + 20 = 30.
TEST_F(RewardsTest, AListWhoseOwnerGoesAwayLetsTheNextOneRun) {
    auto* owner = root()->gameObject()->CreateChild("Shop")->AddComponent<StepHost>();
    owner->StartStep(goods().SetRewardItem({{kGold, 10, ""}}, false));
    Destroy(owner->gameObject());
    game().RunFrames(2);
    ASSERT_TRUE(CloseFront());
    Grant({{kGold, 20, ""}});
    EXPECT_EQ(Gold(), 30);
    EXPECT_EQ(FrontText(), "You received 20 Gold!");
}

// The back key has to count as a close for the waiting list too, or the tickets popup would not
// follow.
TEST_F(RewardsTest, TheBackKeyClosesAPopupAndTheListGoesOn) {
    Grant({{kGold, 10, ""}, {kTickets, 2, ""}});
    game().PressBack();
    game().RunFrames(2);
    EXPECT_EQ(FrontText(), "You received 2 Gotya tickets!");
}

// The texts are written into the template before opening, and the opened copy must carry them into
// its labels.
TEST_F(RewardsTest, TheEventPopupShowsWhatItsOpenerFilledIn) {
    GetEventItemRewardPop* tmpl = goods().basicRewardPop.get();
    ASSERT_NE(tmpl, nullptr);
    tmpl->iconSpriteName = "ticket_0";
    tmpl->itemDesc = "Received a reward.";
    tmpl->getItemInfo = "X3";
    tmpl->audioSound = "effect_openmarble";
    RPopupController* copy = root()->popupManager->OpenPopupForce(tmpl, false);
    ASSERT_NE(copy, nullptr);
    auto* pop = copy->gameObject()->GetComponent<GetEventItemRewardPop>();
    EXPECT_EQ(pop->itemDescLabel->text(), "Received a reward.");
    EXPECT_EQ(pop->itemGetInfoLabel->text(), "X3");
    // No bundles are loaded in this game: the icon is the copy shipped with the game.
    EXPECT_EQ(pop->IconSprite->spriteName(), "ticket_0");
    EXPECT_NE(pop->IconSprite->picture(), nullptr);
    ASSERT_TRUE(game().Tap(PathOf(copy->gameObject()->Find("Window/OkBtn"))));
    game().RunFrames(2);
    EXPECT_EQ(ShownPopups(), 0);
}

class RewardsInChinese : public RewardsTest {
protected:
    // TEST_F builds the fixture without arguments, so the language is fixed here, in a class of
    // its own.
    RewardsInChinese() : RewardsTest("zh-TW") {}
};

TEST_F(RewardsInChinese, NamesComeFromTheTraditionalChineseTexts) {
    // The second row has value 0 and no owned rule: it still gets its popup, and its text carries
    // the name without an amount.
    Grant({{kGold, 300, ""}, {kNoRule, 0, ""}});
    EXPECT_EQ(FrontText(), "妳獲得了300金幣！");
    ASSERT_TRUE(CloseFront());
    EXPECT_EQ(FrontText(), "妳獲得了精靈套裝！");
}

}  // namespace
}  // namespace hl::test
