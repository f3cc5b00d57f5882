// The ad facade's third video callback: handed on to the video manager for a video that
// never shows, and called at once when the facade has no video manager to show one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/KavoGlobalVideoAdManager.h"
#include "game/ads/RSDKManager.h"
#include "game/framework/services/AdFacade.h"
#include "tests/support/BootedGame.h"

namespace hl::test {
namespace {

TEST(DoShowVideo, TheNeverShownCallbackTravelsWithThePair) {
    BootedGame g;
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    std::vector<std::string> calls;
    AdFacade* ads = FindAdFacade();
    ASSERT_NE(ads, nullptr);
    ads->DoShowVideo([&] { calls.push_back("done"); }, [&] { calls.push_back("closed"); },
                     [&] { calls.push_back("not shown"); });
    auto* video = KavoGlobalVideoAdManager::Instance();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(calls.empty());  // nothing is called before the video's end
    ASSERT_TRUE(video->KavoVideoAdNotShown);
    video->KavoVideoAdNotShown();
    EXPECT_EQ(calls, std::vector<std::string>{"not shown"});
    // A caller of the two-callback form leaves it empty.
    g.root()->SDKManager->DoShowVideo([] {}, [] {});
    EXPECT_FALSE(video->KavoVideoAdNotShown);
}

}  // namespace
}  // namespace hl::test
