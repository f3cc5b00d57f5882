// The share poster: the sign-in before the first post, one post at a time, each result with
// its post's id, a cancel or a failed sign-in reporting nothing, and no service failing.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/platform/PlatformServices.h"
#include "engine/render/Picture.h"
#include "game/framework/sharing/TwitterManager.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

struct Results {
    void On(int id, bool posted) { heard.emplace_back(id, posted); }
    std::vector<std::pair<int, bool>> heard;
};

class TwitterManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = InstallFakeServices(game.engine());
        poster = game.engine().CreateObject("Poster")->AddComponent<TwitterManager>();
        poster->OnTwitterPostSuccess.Subscribe(&results, 0, [this](int id, bool ok) { results.On(id, ok); });
    }
    // The subscription is keyed by the address of results and its handler writes there. It ends
    // here, while the members still exist; results is destroyed before game.
    void TearDown() override { poster->OnTwitterPostSuccess.Unsubscribe(&results, 0); }
    StandInSocialPost& Social() { return *services.social; }

    test::TestGame game;
    PlatformServices services;
    TwitterManager* poster = nullptr;
    Results results;
};

TEST_F(TwitterManagerTest, TheFirstPostSignsInThenPostsAndARequestMeanwhileIsIgnored) {
    Image image(4, 2);
    image.rgba.assign(image.rgba.size(), 200);
    const int first = poster->TwitterPostSend("hello", Picture::Make(image));
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(poster->mIsPosting);
    // No frame has run since the first request, so that one is still under way: this one gets 0
    // and uses up no id, which is why the next accepted post is 2.
    EXPECT_EQ(poster->TwitterPostSend("again", nullptr), 0);
    game.RunFrames(3);
    ASSERT_EQ(Social().posts.size(), 1u);
    EXPECT_EQ(Social().posts[0].text, "hello");
    // The picture reaches the service as PNG bytes, so it is decoded again to find the width of
    // the 4x2 image.
    const auto decoded = DecodePng(Social().posts[0].png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 4);
    EXPECT_TRUE(poster->mIsTwitterAuntifivated);
    EXPECT_FALSE(poster->mIsPostingFlag);
    EXPECT_TRUE(game.log().Contains("OnLoginSuccess : local-player"));
    EXPECT_EQ(results.heard, (std::vector<std::pair<int, bool>>{{1, true}}));

    // Signed in: the next post goes out without a sign-in and without a picture.
    EXPECT_EQ(poster->TwitterPostSend("two", nullptr), 2);
    game.RunFrames(3);
    ASSERT_EQ(Social().posts.size(), 2u);
    EXPECT_TRUE(Social().posts[1].png.empty());
    EXPECT_EQ(results.heard.back(), std::make_pair(2, true));
}

TEST_F(TwitterManagerTest, FailuresReportFalseWhileCancelsAndFailedSignInsReportNothing) {
    // The refused sign-in still uses up id 1, so the next request gets 2.
    Social().logInSucceeds = false;
    EXPECT_EQ(poster->TwitterPostSend("a", nullptr), 1);
    game.RunFrames(3);
    EXPECT_TRUE(results.heard.empty());
    EXPECT_FALSE(poster->mIsPostingFlag);
    EXPECT_TRUE(game.log().Contains("Twitter Login Fail : log-in refused"));

    Social().logInSucceeds = true;
    SocialPostResult failed;
    failed.status = SocialPostResult::Status::Failure;
    SocialPostResult cancelled;
    cancelled.status = SocialPostResult::Status::Cancelled;
    // One result is used for each post, in order: post 2 fails and is heard as {2, false}, post 3
    // is cancelled and adds nothing.
    Social().nextResults = {failed, cancelled};
    EXPECT_EQ(poster->TwitterPostSend("b", nullptr), 2);
    game.RunFrames(3);
    EXPECT_EQ(poster->TwitterPostSend("c", nullptr), 3);
    game.RunFrames(3);
    EXPECT_EQ(results.heard, (std::vector<std::pair<int, bool>>{{2, false}}));
    EXPECT_FALSE(poster->mIsPostingFlag);
}

TEST_F(TwitterManagerTest, WithoutAPostingServiceThePostFailsOnALaterFrame) {
    // A game of its own, in which InstallFakeServices is not called.
    test::TestGame bare;
    auto* alone = bare.engine().CreateObject("Poster")->AddComponent<TwitterManager>();
    Results heard;
    alone->OnTwitterPostSuccess.Subscribe(&heard, 0, [&](int id, bool ok) { heard.On(id, ok); });
    EXPECT_EQ(alone->TwitterPostSend("x", nullptr), 1);
    // The caller has the id before the result arrives, so it can match the two.
    EXPECT_TRUE(heard.heard.empty());
    bare.RunFrames(2);
    EXPECT_EQ(heard.heard, (std::vector<std::pair<int, bool>>{{1, false}}));
    // heard is destroyed before bare, so the subscription must end first.
    alone->OnTwitterPostSuccess.Unsubscribe(&heard, 0);
}

}  // namespace
}  // namespace hl
