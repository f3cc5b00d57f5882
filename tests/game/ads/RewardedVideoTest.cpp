// Tests of the rewarded-video players against the scripted video service: the caller's one
// answer and its delay, the mission report, the messages, the time-out and the loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ads/KavoGlobalVideoAdManager.h"
#include "game/ads/KavoVideoAdManager.h"
#include "game/ads/KavoVideoManager.h"
#include "game/ads/RSDKManager.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "tests/support/BootedGame.h"

namespace hl {
namespace {

using CommonDefine::eSpecialRewardType;

// Game time moves in steps of this size, so a delay can end only on a frame. The tests therefore
// accept a time from the delay itself up to two frames, about 0.033 seconds, after it.
constexpr double kFrame = 1.0 / 60;
constexpr double kEps = 1e-9;  // frame times are sums of deltas

// One caller's answers, with the game time of each.
struct Caller {
    // Both lists grow together: times[i] is the game time of calls[i].
    std::vector<std::string> calls;
    std::vector<double> times;
    // The returned function keeps a pointer to this Caller and its own copy of the text. The
    // Caller must therefore stay where it is for as long as the function can still be called.
    std::function<void()> Note(std::string what) {
        return [this, what] {
            calls.push_back(what);
            times.push_back(Engine::Current().frame().time);
        };
    }
};

// Runs the players inside the booted game and notes the time of each video close and each mission
// report, so that delays are measured from the close and not from the request.
class RewardedVideo : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the game runs, because two of the players ask for their first ad at start;
        // set later, those loads would already be answered.
        g.services().video->holdLoads = holdLoads;
        ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
        g.game().RunFrames(5);  // the scene change's overlay is gone
        g.services().video->AddListener({.closed = [this] { closeTimes.push_back(Engine::Current().frame().time); }});
        KavoVideoAdManager::KavoVideoAdFinished.Subscribe(this, 0, [this] {
            reportTimes.push_back(Engine::Current().frame().time);
        });
    }
    // The event is static, so the listener must go before the fixture it points to does.
    void TearDown() override { KavoVideoAdManager::KavoVideoAdFinished.Unsubscribe(this, 0); }

    void Ask(Caller& c, const std::string& name) {
        // Each of the three answers is noted under its own text, so the list shows which one came,
        // in what order and how often.
        g.root()->SDKManager->DoShowVideo(c.Note(name + " done"), c.Note(name + " closed"), c.Note(name + " not shown"));
    }
    StandInRewardedVideo& video() { return *g.services().video; }
    bool OverlayShown() { return g.root()->loadingObj->IsShown(); }
    std::vector<std::string> Messages() {
        std::vector<std::string> m;
        for (auto& p : g.root()->popupManager->commonPopups) m.push_back(p.title + "/" + p.message + "/" + p.okCaption);
        return m;
    }
    int VideoMissions() { return DataManager::Get().characterData->GetMissionCount(eSpecialRewardType::MovAds); }
    // The step is fixed at one frame; a single long step would blur the delays the tests measure.
    void Run(double seconds) { g.game().Advance(seconds, kFrame); }

    bool holdLoads = false;
    test::BootedGame g;
    std::vector<double> closeTimes;
    std::vector<double> reportTimes;
};

class RewardedVideoNoFill : public RewardedVideo {
protected:
    // The constructor runs before SetUp, which hands the value to the video service in time for
    // the first loads.
    RewardedVideoNoFill() { holdLoads = true; }
};

TEST_F(RewardedVideo, WatchedVideoCompletesAfterHalfASecondAndCountsAfterOne) {
    Caller c;
    Ask(c, "a");
    EXPECT_TRUE(OverlayShown());
    Run(0.1);
    ASSERT_EQ(video().shows, 1);
    ASSERT_EQ(closeTimes.size(), 1u);
    EXPECT_FALSE(OverlayShown());  // hidden on the frame after the close
    EXPECT_TRUE(c.calls.empty());
    // Makes 1.3 seconds in all, past both the caller's half second and the report's full second
    // after the close.
    Run(1.2);
    ASSERT_EQ(c.calls, std::vector<std::string>{"a done"});
    EXPECT_GE(c.times[0] - closeTimes[0], 0.5 - kEps);
    EXPECT_LT(c.times[0] - closeTimes[0], 0.5 + 2 * kFrame);
    ASSERT_EQ(reportTimes.size(), 1u);
    EXPECT_GE(reportTimes[0] - closeTimes[0], 1.0 - kEps);
    EXPECT_LT(reportTimes[0] - closeTimes[0], 1.0 + 2 * kFrame);
    EXPECT_EQ(VideoMissions(), 1);
    EXPECT_TRUE(Messages().empty());
    // A video loaded, opened and started is the normal course: nothing of it is an error.
    EXPECT_GT(g.game().log().CountExact("OnRewardBasedVideoLoaded"), 0);
    // Goes through the whole log, start included, so any of these lines logged above Info fails
    // the test.
    for (const auto& [level, line] : g.game().log().lines()) {
        if (line.starts_with("OnRewardBasedVideo")) {
            EXPECT_EQ(level, LogLevel::Info) << line;
        }
    }
}

TEST_F(RewardedVideo, VideoClosedEarlyRunsOnlyTheCloseAtOnce) {
    video().watchToReward = false;
    Caller c;
    Ask(c, "a");
    Run(2);
    ASSERT_EQ(c.calls, std::vector<std::string>{"a closed"});
    ASSERT_EQ(closeTimes.size(), 1u);
    // Exact equality is meant: the close answer runs in the same frame as the service's close,
    // with no delay and so no rounding between the two times.
    EXPECT_DOUBLE_EQ(c.times[0], closeTimes[0]);
    EXPECT_TRUE(reportTimes.empty());
    EXPECT_EQ(VideoMissions(), 0);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(RewardedVideo, OfflineShowsTheNetworkMessageAndNoVideo) {
    g.services().device->SetNetworkReachable(false);
    Caller c;
    Ask(c, "a");
    EXPECT_FALSE(OverlayShown());
    // Longer than the five-second wait, so a time-out still running after the refusal would show
    // up as a second answer or a second message.
    Run(6);
    EXPECT_EQ(c.calls, std::vector<std::string>{"a not shown"});
    EXPECT_EQ(video().shows, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"COMMON_ALERT/Could not reach the server.\nPlease check your network connection and try again./COMMON_OK"});
    // A video shown later by someone else never reaches this caller.
    g.services().device->SetNetworkReachable(true);
    video().watchToReward = false;
    // Shown without a caller; if the refused caller were still stored, this early close would add
    // "a closed" to its list.
    KavoVideoAdManager::Instance()->ShowVideoAd();
    Run(2);
    EXPECT_EQ(video().shows, 1);
    EXPECT_EQ(c.calls, std::vector<std::string>{"a not shown"});
}

// The caller's answer runs once: later closes of other videos pay nobody again.
TEST_F(RewardedVideo, LaterVideosNeverAnswerAnEarlierCallerAgain) {
    Caller c;
    Ask(c, "a");
    Run(1);
    ASSERT_EQ(c.calls, std::vector<std::string>{"a done"});
    // One video is watched to its reward and one closed early, so both kinds of answer are tried
    // against the old caller. Shows come to 1 + 2 = 3, but missions only to 1 + 1 = 2.
    for (bool watched : {true, false}) {
        video().watchToReward = watched;
        KavoVideoAdManager::Instance()->ShowVideoAd();  // the sample screen's video
        // Longer than the one-second report delay, so each report is in before the next video
        // starts.
        Run(1.5);
    }
    EXPECT_EQ(video().shows, 3);
    EXPECT_EQ(c.calls, std::vector<std::string>{"a done"});
    EXPECT_EQ(VideoMissions(), 2);  // each rewarded video counts, whoever showed it
}

TEST_F(RewardedVideoNoFill, NoAdWithinFiveSecondsTimesOutAndALateAdWaitsForTheNextRequest) {
    // The loads made at start are already in the list, so the request's own load is counted from
    // here.
    const size_t loadsBefore = video().loadRequests.size();
    Caller c;
    Ask(c, "a");
    const double asked = g.engine().frame().time;
    EXPECT_TRUE(OverlayShown());
    Run(1);
    EXPECT_TRUE(OverlayShown());
    // Brings the wait to 4.9 seconds, just inside the limit; the 0.2 seconds that follow take it
    // to 5.1, just past it.
    Run(3.9);
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(c.calls.empty());
    Run(0.2);
    EXPECT_EQ(c.calls, std::vector<std::string>{"a not shown"});
    EXPECT_GE(c.times[0] - asked, 5.0 - kEps);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Messages(), std::vector<std::string>{"COMMON_ALERT/There is no video to watch right now. Please try again later./COMMON_OK"});
    ASSERT_EQ(video().loadRequests.size(), loadsBefore + 1);
    EXPECT_EQ(video().loadRequests.back(), "global-video-unit");
    // The ad comes late: nothing plays until somebody asks again.
    video().holdLoads = false;
    video().FinishPendingLoads();
    Run(2);
    EXPECT_EQ(video().shows, 0);
    Caller next;
    Ask(next, "b");
    Run(1);
    EXPECT_EQ(video().shows, 1);
    EXPECT_EQ(next.calls, std::vector<std::string>{"b done"});
    EXPECT_EQ(c.calls, std::vector<std::string>{"a not shown"});
}

TEST_F(RewardedVideoNoFill, SecondRequestReplacesTheCallerAndStartsTheWaitAgain) {
    Caller first, second;
    Ask(first, "first");
    // The second request comes at 3 seconds. The next check is at 3 + 4.9 = 7.9 seconds, well past
    // the first request's limit, so an empty message list proves that the wait began anew.
    Run(3);
    Ask(second, "second");
    const double asked = g.engine().frame().time;
    Run(4.9);
    EXPECT_TRUE(Messages().empty());  // the 5 s counted from the second request
    Run(0.2);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_GE(g.engine().frame().time - asked, 5.0 - kEps);
    // The replaced caller gets no answer at all, not even "not shown"; only the newest request is
    // told how it ended.
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, std::vector<std::string>{"second not shown"});

    // Two requests while an ad comes in: only the newest caller is answered.
    Ask(first, "first");
    Ask(second, "second");
    video().holdLoads = false;
    video().FinishPendingLoads();
    Run(1);
    EXPECT_EQ(video().shows, 1);
    EXPECT_EQ(first.calls, std::vector<std::string>{});
    EXPECT_EQ(second.calls, (std::vector<std::string>{"second not shown", "second done"}));
}

TEST_F(RewardedVideo, EachPlayerLoadsItsOwnAdUnitAtStartAndAfterEveryClose) {
    auto count = [&](const std::string& unit) {
        return std::count(video().loadRequests.begin(), video().loadRequests.end(), unit);
    };
    EXPECT_EQ(count("global-video-unit"), 1);
    EXPECT_EQ(count("video-ad-unit"), 1);
    EXPECT_EQ(count("stand-alone-video-unit"), 0);
    // The stand-alone player is made by this first call to Instance(), which is why its load count
    // goes from 0 to 1 only now.
    ASSERT_NE(KavoVideoManager::Instance(), nullptr);
    EXPECT_EQ(count("stand-alone-video-unit"), 1);
    Caller c;
    Ask(c, "a");
    Run(1);
    // One close makes all three players load again, the two that showed nothing included, because
    // each of them hears the service's close.
    EXPECT_EQ(count("global-video-unit"), 2);
    EXPECT_EQ(count("video-ad-unit"), 2);
    EXPECT_EQ(count("stand-alone-video-unit"), 2);
}

// The stand-alone player: no overlay, no message, no caller; a rewarded close raises its event.
TEST_F(RewardedVideoNoFill, StandAlonePlayerOnlyRaisesItsRewardEvent) {
    KavoVideoManager& player = *KavoVideoManager::Instance();
    std::vector<double> rewards;
    KavoVideoManager::OnVideoReward.Subscribe(this, 1, [&] { rewards.push_back(Engine::Current().frame().time); });
    // The request made offline is refused without a message. The network is back before the second
    // request, so that one really waits for an ad and times out.
    g.services().device->SetNetworkReachable(false);
    player.ShowVideoAd();
    g.services().device->SetNetworkReachable(true);
    player.ShowVideoAd();
    Run(5.2);  // times out without a word
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(video().loadRequests.back(), "stand-alone-video-unit");
    video().holdLoads = false;
    // The ad arrives after the time-out, so it waits for the next ShowVideoAd, and the one reward
    // below comes from that video.
    video().FinishPendingLoads();
    Run(0.1);
    player.ShowVideoAd();
    Run(1);
    ASSERT_EQ(rewards.size(), 1u);
    ASSERT_FALSE(closeTimes.empty());
    // Measured from the latest close: this player also lets half a second pass before it raises
    // its reward event.
    EXPECT_GE(rewards[0] - closeTimes.back(), 0.5 - kEps);
    EXPECT_TRUE(Messages().empty());
    KavoVideoManager::OnVideoReward.Unsubscribe(this, 1);
}

}  // namespace
}  // namespace hl
