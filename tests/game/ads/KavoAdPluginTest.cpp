// The ad library's phone bridge: permission names, joined lists, empty lists and the one
// phone-side object.
#include <gtest/gtest.h>

#include "engine/platform/PlatformServices.h"
#include "game/ads/KavoAdPlugin.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using P = KavoAdPlugin::PERMISSION;
using Android = KavoAdPlugin::AndroidInterface;

// A list counts as granted only when each name in it is: with GET_ACCOUNTS alone the pair is
// refused, and adding the second name turns the same question true.
TEST(KavoAdPlugin, PermissionNamesAndJoinedLists) {
    EXPECT_EQ(KavoAdPlugin::GetPermissionString(P::WRITE_EXTERNAL_STORAGE), "android.permission.WRITE_EXTERNAL_STORAGE");
    test::TestGame game;
    auto services = InstallFakeServices(game.engine());
    auto& bridge = *services.adBridge;
    bridge.granted = {"android.permission.GET_ACCOUNTS"};
    EXPECT_FALSE(Android::checkPermission({P::GET_ACCOUNTS, P::WRITE_EXTERNAL_STORAGE}));
    bridge.granted.insert("android.permission.WRITE_EXTERNAL_STORAGE");
    EXPECT_TRUE(Android::checkPermission({P::GET_ACCOUNTS, P::WRITE_EXTERNAL_STORAGE}));
    Android::requestPermission({P::READ_PHONE_STATE});
    // Each list crosses the bridge as one call, its full names joined by commas in the order
    // given. The check stands here twice because the second question goes to the phone again
    // instead of reusing the first answer.
    EXPECT_EQ(bridge.calls,
              (std::vector<std::string>{
                  "checkPermissionArr(android.permission.GET_ACCOUNTS,android.permission.WRITE_EXTERNAL_STORAGE)",
                  "checkPermissionArr(android.permission.GET_ACCOUNTS,android.permission.WRITE_EXTERNAL_STORAGE)",
                  "requestPermissionArr(android.permission.READ_PHONE_STATE)"}));
}

TEST(KavoAdPlugin, EmptyListsAskNothing) {
    test::TestGame game;
    auto services = InstallFakeServices(game.engine());
    // Nothing is granted here, so the true below can come only from the list being empty.
    services.adBridge->granted.clear();
    EXPECT_TRUE(Android::checkPermission(std::vector<P>{}));
    Android::requestPermission(std::vector<P>{});
    EXPECT_TRUE(services.adBridge->calls.empty());
}

TEST(KavoAdPlugin, ThePhoneSideObjectIsFoundOnceAndTheCallsReachIt) {
    test::TestGame game;
    auto services = InstallFakeServices(game.engine());
    // The raw pointer is compared with the installed fake, so a second lookup has to give the same
    // object and not a new one.
    AdBridgeService* first = Android::Android();
    EXPECT_EQ(first, services.adBridge.get());
    EXPECT_EQ(Android::Android(), first);
    services.adBridge->installed = {"com.example.a"};
    KavoAdPlugin* plugin = KavoAdPlugin::Instance();
    ASSERT_TRUE(plugin);
    EXPECT_TRUE(plugin->isInstalledApplication("com.example.a"));
    EXPECT_FALSE(plugin->isInstalledApplication("com.example.b"));
    plugin->appInstallReady("app1", "mid", "com.example.b");
    // Only the newest entry is compared, so the install queries before it may be recorded or not.
    EXPECT_EQ(services.adBridge->calls.back(), "appInstallReady(app1,mid,com.example.b)");
}

TEST(KavoAdPlugin, WithoutAPhoneSideNoCallerIsHeldUp) {
    test::TestGame game;
    // No fake services are installed in this test, so the lookup gives null. Permission checks
    // then answer true, which lets a caller waiting for a grant go on, while an install query
    // answers false.
    EXPECT_EQ(Android::Android(), nullptr);
    EXPECT_FALSE(Android::isInstalledApplication("com.example.a"));
    EXPECT_TRUE(Android::checkPermission());
    EXPECT_TRUE(Android::checkPermission({P::WRITE_EXTERNAL_STORAGE}));
    Android::requestPermission();
    Android::appInstallReady("a", "front", "p");
}

}  // namespace
}  // namespace hl
