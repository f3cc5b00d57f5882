// The shop's event page on its own: the landing page paid once, the channel button asked
// first (OK, cancel, back key, a second tap), the address by language, and the event share
// with and without the storage permission, paying only for its own first post.
#include <gtest/gtest.h>

#include "engine/platform/StandInServices.h"
#include "game/ads/SocialRewards.h"
#include "game/ads/SocialScreens.h"
#include "game/ads/SocialShare.h"
#include "game/framework/screens/CommonPop.h"
#include "game/framework/screens/PermissionPop.h"
#include "game/framework/sharing/TwitterManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "tests/game/rewards/AttendanceFixture.h"

namespace hl::test {
namespace {

// Each test works on its own instance of the page, built from its template under holder and run
// for two frames before anything is tapped. The member doings counts how often the event is
// raised.
class EventPage : public AttendanceFixture {
protected:
    explicit EventPage(std::string language = "en") : AttendanceFixture(false, std::move(language)) {}
    void SetUp() override {
        // A fatal assertion only leaves the function it stands in, so without this wrapper a
        // failed base set-up would return here and the next line would use a game that may not
        // exist.
        ASSERT_NO_FATAL_FAILURE(AttendanceFixture::SetUp());
        page = g->engine().templates().Instantiate(kChargeEventPagePath, holder);
        ASSERT_NE(page, nullptr);
        page->SetActive(true);
        g->game().RunFrames(2);
        // The event is static and outlives the fixture, while the lambda holds this. TearDown
        // therefore has to unsubscribe with the same pair (this, 0), or a later raise would call
        // into a destroyed test.
        EventManager::EVENT_DOING_IN_CHARGE_POP.Subscribe(this, 0, [this] { ++doings; });
    }
    void TearDown() override { EventManager::EVENT_DOING_IN_CHARGE_POP.Unsubscribe(this, 0); }
    // The path is relative to the page. A missing object and a missing component both come back as
    // null, so callers assert on the result before using it.
    template <class T>
    T* Unit(const char* path) {
        GameObject* o = page->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The address is the last argument of each recorded launch. The list is in launch order and is
    // not cleared between calls, so later checks in a test compare totals: two taps give a size of
    // 2.
    std::vector<std::string> Opened() {
        std::vector<std::string> urls;
        for (const auto& argv : *g->services().launches) urls.push_back(argv.back());
        return urls;
    }
    std::string Setting(const std::string& key) { return g->engine().settings().GetString(key); }
    // std::stoi throws when the setting holds no number, so a missing amount stops the test
    // instead of passing as a reward of 0.
    int SettingGold(const std::string& prefix) { return std::stoi(Setting(prefix + ".gold")); }
    StandInSocialPost& Social() { return *g->services().social; }

    GameObject* page = nullptr;
    int doings = 0;
};

TEST_F(EventPage, TheLandingPagePaysOnceAfterAFifthOfASecond) {
    auto* unit = Unit<PageLandingUnit>("LandingBtn");
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(unit->completeObj->activeSelf());
    const int gold = Gold(), reward = SettingGold("social.landingPage");
    // With a reward of 0 the before and after comparisons of gold below would hold even if nothing
    // were paid.
    ASSERT_GT(reward, 0);
    ASSERT_TRUE(g->game().Tap(PathOf(unit->gameObject())));
    EXPECT_EQ(Saved(unit->rewardKey), "true");  // stored before the page opens
    EXPECT_EQ(Opened(), (std::vector<std::string>{Setting("social.landingPage.urlEN")}));
    EXPECT_EQ(doings, 1);
    // The gold is still unchanged straight after the tap, although the key is stored and the page
    // is open: the payment comes later, on the frame clock.
    EXPECT_EQ(Gold(), gold);
    // A fifth of a second is 12 frames at 60 a second, so 15 leave a small margin.
    g->game().RunFrames(15);  // 0.25 s
    EXPECT_EQ(Gold(), gold + reward);
    ASSERT_EQ(Notices(), 1u);
    EXPECT_EQ(LastNotice().message, SaveText::Format(LocalizeText("GET_GOLD"), {std::to_string(reward)}));
    EXPECT_TRUE(unit->completeObj->activeSelf());
    ASSERT_TRUE(CloseNotice());
    // Later taps only open the page.
    unit->OnLandingPage();
    // The same wait as for the first payment, so that a wrong second one would have had time to
    // arrive before the gold is compared.
    g->game().RunFrames(15);
    EXPECT_EQ(Gold(), gold + reward);
    EXPECT_EQ(Notices(), 1u);
    EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(EventPage, TheChannelButtonAsksFirstAndPaysOnlyOnOk) {
    auto* unit = Unit<SNSUrlBtn>("SNSBtn");
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->rewardToggle->activeSelf());
    const int gold = Gold(), reward = SettingGold("social.snsChannel");
    unit->SNSButton();
    g->game().RunFrames(2);
    ASSERT_EQ(Notices(), 1u);
    EXPECT_EQ(LastNotice().okMethod, "OKLandingPage");
    EXPECT_EQ(LastNotice().cancelMethod, "CancelLandingPage");
    EXPECT_EQ(LastNotice().message, LocalizeText("SNS_CHANNEL_ASK"));
    EXPECT_EQ(LastNotice().cancelCaption, "COMMON_CANCEL");
    EXPECT_TRUE(LastNotice().customColour);
    // Because the key is stored when the question appears, the answer only decides whether the
    // gold is paid. Cancelling cannot bring the offer back.
    EXPECT_EQ(Saved(unit->rewardKey), "true");  // at once, before the answer
    EXPECT_TRUE(Opened().empty());
    Front<CommonPop>()->OnOK();
    EXPECT_EQ(Opened(), (std::vector<std::string>{Setting("social.snsChannel.urlEN")}));
    g->game().RunFrames(15);
    EXPECT_EQ(Gold(), gold + reward);
    EXPECT_FALSE(unit->rewardToggle->activeSelf());
    ASSERT_TRUE(CloseNotice());
    // The second tap opens the page without asking or paying.
    const size_t asked = Notices();
    unit->SNSButton();
    g->game().RunFrames(15);
    EXPECT_EQ(Notices(), asked);
    EXPECT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Gold(), gold + reward);
}

TEST_F(EventPage, CancelOrTheBackKeyGivesTheChannelRewardUp) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "cancel");
        auto* unit = Unit<SNSUrlBtn>("SNSBtn");
        // The previous pass leaves the key stored. Each pass clears it and lets SetCompleteObj
        // update the toggle, otherwise the second pass would open the page at once and find no
        // question to answer.
        Data().SaveCurData(unit->rewardKey, "");
        unit->SetCompleteObj();
        EXPECT_TRUE(unit->rewardToggle->activeSelf());
        const int gold = Gold();
        // Counted afresh in each pass because the launches add up: the first pass goes from 0 to
        // 1, the second from 1 to 2.
        const size_t opened = Opened().size();
        unit->SNSButton();
        g->game().RunFrames(2);
        ASSERT_NE(Front<CommonPop>(), nullptr);
        // The back key goes in through the input queue and is handled by the frames that follow,
        // whereas OnCancel is called directly.
        if (backKey)
            g->engine().input().PushBackKey();
        else
            Front<CommonPop>()->OnCancel();
        // 20 frames are a third of a second, longer than the delay before a payment, so gold paid
        // by mistake would show up here.
        g->game().RunFrames(20);
        EXPECT_EQ(Front<CommonPop>(), nullptr);
        EXPECT_EQ(Opened().size(), opened);
        EXPECT_EQ(Gold(), gold);
        EXPECT_FALSE(unit->rewardToggle->activeSelf());
        unit->SNSButton();  // the reward is gone: only the page
        g->game().RunFrames(2);
        EXPECT_EQ(Front<CommonPop>(), nullptr);
        EXPECT_EQ(Opened().size(), opened + 1);
    }
}

class EventShare : public EventPage {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EventPage::SetUp());
        unit = Unit<TwitterShareUnit>("Share/ShareBtn");
        ASSERT_NE(unit, nullptr);
        // The cloud is signed in before any share, so that the save made after a payout can be
        // uploaded and counted by Uploads().
        g->services().cloud->SignIn({});
        g->game().RunFrames(2);
    }
    void Grant(bool granted) {
        auto& bridge = *g->services().adBridge;
        if (granted)
            bridge.granted.insert("android.permission.WRITE_EXTERNAL_STORAGE");
        else
            bridge.granted.erase("android.permission.WRITE_EXTERNAL_STORAGE");
    }
    std::string ShareText() { return LocalizeText("TWITTER_EVENT_SHARE") + LocalizeText("SHARE_URL_ALL"); }
    int Uploads() { return g->services().cloud->saveCount; }
    TwitterShareUnit* unit = nullptr;
};

TEST_F(EventShare, WithThePermissionTheEventPicturePostsAndPaysOnce) {
    Grant(true);
    EXPECT_FALSE(unit->shareCompleteObj->activeSelf());
    const int gold = Gold(), uploads = Uploads();
    unit->OnShareTwitter();
    EXPECT_EQ(doings, 1);
    g->game().RunFrames(4);  // the log-in, then the post
    ASSERT_EQ(Social().posts.size(), 1u);
    EXPECT_EQ(Social().posts[0].text, ShareText());
    // The posted bytes are decoded again, which proves that a readable picture of the expected
    // size went out and not just some data.
    auto picture = DecodePng(Social().posts[0].png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 600);
    EXPECT_EQ(picture->height, 315);
    EXPECT_EQ(Gold(), gold + unit->rewardValue);
    ASSERT_GT(unit->rewardValue, 0);
    EXPECT_EQ(LastNotice().message, SaveText::Format(LocalizeText("GET_GOLD"), {std::to_string(unit->rewardValue)}));
    EXPECT_EQ(Saved(TwitterShareUnit::SHARE_COMPLETE_KEY), "true");
    EXPECT_TRUE(unit->shareCompleteObj->activeSelf());
    // Only growth is checked, so the test does not depend on how many uploads one payout causes.
    EXPECT_GT(Uploads(), uploads);
    ASSERT_TRUE(CloseNotice());
    // A second post goes out but pays nothing.
    const size_t notices = Notices();
    unit->OnShareTwitter();
    g->game().RunFrames(4);
    EXPECT_EQ(Social().posts.size(), 2u);
    EXPECT_EQ(Gold(), gold + unit->rewardValue);
    EXPECT_EQ(Notices(), notices);
}

TEST_F(EventShare, AnotherScreensPostAFailureOrACancelPaysNothing) {
    Grant(true);
    const int gold = Gold();
    // This post succeeds but was not started by the unit. If the unit took any successful post for
    // its own, it would pay here.
    TwitterManager::Instance()->TwitterPostSend("another screen", nullptr);
    g->game().RunFrames(4);
    EXPECT_EQ(Social().posts.size(), 1u);
    SocialPostResult failed;
    failed.status = SocialPostResult::Status::Failure;
    SocialPostResult cancelled;
    cancelled.status = SocialPostResult::Status::Cancelled;
    // The results are used up in order, one for each post: the first share below fails and the
    // second is cancelled. The other screen's post went out before they were queued.
    Social().nextResults = {failed, cancelled};
    unit->OnShareTwitter();
    g->game().RunFrames(4);
    unit->OnShareTwitter();
    g->game().RunFrames(4);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Notices(), 0u);
    // The key must stay unwritten after a failure or a cancel, otherwise the player's first real
    // post would go unpaid.
    EXPECT_EQ(Saved(TwitterShareUnit::SHARE_COMPLETE_KEY), "<absent>");
    EXPECT_FALSE(unit->shareCompleteObj->activeSelf());
}

TEST_F(EventShare, WithoutThePermissionItAsksAndPostsWhatTheTapKeptAfterOk) {
    Grant(false);
    unit->OnShareTwitter();
    g->game().RunFrames(2);
    auto* ask = Front<PermissionPop>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->m_OkMethod, "OnShareTwitterOK");
    EXPECT_TRUE(Social().posts.empty());
    ask->OnCancel();  // nothing is posted
    g->game().RunFrames(4);
    EXPECT_TRUE(Social().posts.empty());

    // Read after the cancelled attempt, so the comparison at the end covers only the share that
    // was confirmed.
    const int gold = Gold();
    unit->OnShareTwitter();
    g->game().RunFrames(2);
    ask = Front<PermissionPop>();
    ASSERT_NE(ask, nullptr);
    ask->OnOK();
    g->game().RunFrames(6);
    ASSERT_EQ(Social().posts.size(), 1u);
    EXPECT_EQ(Social().posts[0].text, ShareText());
    // The picture has to survive the wait for the answer: the text alone would also make a post,
    // but not the one the tap prepared.
    EXPECT_FALSE(Social().posts[0].png.empty());
    EXPECT_EQ(Gold(), gold + unit->rewardValue);
}

class EventPageInChinese : public EventPage {
protected:
    // The language goes through the constructor because gtest builds the fixture before it calls
    // SetUp, which starts the game.
    EventPageInChinese() : EventPage("zh-TW") {}
};

TEST_F(EventPageInChinese, BothButtonsOpenTheirChineseAddress) {
    Unit<PageLandingUnit>("LandingBtn")->OnLandingPage();
    auto* sns = Unit<SNSUrlBtn>("SNSBtn");
    sns->SNSButton();
    // Two frames bring up the question but are too few for the landing page's payment, due after a
    // fifth of a second. The front pop-up is therefore still the question when OnOK is called.
    g->game().RunFrames(2);
    Front<CommonPop>()->OnOK();
    EXPECT_EQ(Opened(), (std::vector<std::string>{Setting("social.landingPage.urlTW"), Setting("social.snsChannel.urlTW")}));
}

}  // namespace
}  // namespace hl::test
