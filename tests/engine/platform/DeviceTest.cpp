// The device service: which addresses open (and what runs for them), and the small answers.
#include <gtest/gtest.h>

#include "engine/platform/PlatformServices.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Checks the device service on games with fake platform services, where the programs it would
// launch are read back from a list of argument vectors. Addresses go through OpenUrl and are
// judged by that list, the return value and the log. SpawnDetached is called directly with real
// command lines, and the remaining answers are read from the game's options, its settings and the
// calls made on the device.
TEST(DeviceTest, OpensOnlyWebAddressesThroughTheOpenerWithoutAShell) {
    test::TestGame game;
    auto services = InstallFakeServices(game.engine());
    Device& device = *game.engine().GetService<Device>();
    for (const std::string url : {"http://127.0.0.1/help", "https://127.0.0.1:8443/a?b=c&d=$(reboot)", "HTTPS://EXAMPLE.TEST/"}) {
        // Emptied for each address, so the comparison below sees the launch of this one alone.
        services.launches->clear();
        EXPECT_TRUE(device.OpenUrl(url)) << url;
        // One program, the address as one argument: nothing in it is read by a shell.
        EXPECT_EQ(*services.launches, (std::vector<std::vector<std::string>>{{"xdg-open", url}})) << url;
    }
    // Emptied once before the loop, so the check at the end covers all the refused addresses
    // together.
    services.launches->clear();
    const std::vector<std::string> refused = {
        "file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", "mailto:someone@example.test",
        "market://details?id=x", "http:/127.0.0.1", "https://", "http:///etc/passwd", "-h", "",
        " http://127.0.0.1", "http://127.0.0.1/a b", "http://127.0.0.1/\nrm",
    };
    for (const auto& url : refused) {
        // Cleared each time, so the count of one belongs to this address.
        game.log().Clear();
        EXPECT_FALSE(device.OpenUrl(url)) << url;
        EXPECT_EQ(game.log().CountExact("OpenURL refused, not an http or https address: " + url), 1) << url;
    }
    EXPECT_TRUE(services.launches->empty());
}

TEST(DeviceTest, SpawnReportsWhetherTheProgramStarted) {
    EXPECT_TRUE(Device::SpawnDetached({"true"}));
    EXPECT_FALSE(Device::SpawnDetached({"/nonexistent/opener"}));
    EXPECT_FALSE(Device::SpawnDetached({}));
}

TEST(DeviceTest, LanguageQuitVibrationAwakeAndReachability) {
    test::TestGame game({.language = "zh-TW", .settings = {{"device.networkReachable", "false"}}});
    InstallFakeServices(game.engine());
    Device& device = *game.engine().GetService<Device>();
    EXPECT_EQ(device.Language(), "zh-TW");
    EXPECT_FALSE(device.IsNetworkReachable());
    device.SetNetworkReachable(true);
    EXPECT_TRUE(device.IsNetworkReachable());
    // nullopt removes the answer forced above, and the "false" from the settings counts again.
    device.SetNetworkReachable(std::nullopt);
    EXPECT_FALSE(device.IsNetworkReachable());
    device.Vibrate();
    device.Vibrate();
    EXPECT_EQ(device.VibrateCount(), 2);
    EXPECT_EQ(game.log().CountExact("Vibrate"), 2);
    device.KeepScreenAwake(true);  // no window here: only remembered
    EXPECT_TRUE(device.IsScreenKeptAwake());
    EXPECT_FALSE(game.engine().QuitRequested());
    device.Quit();
    EXPECT_TRUE(game.engine().QuitRequested());

    // A second game without the setting shows the default.
    test::TestGame plain;
    InstallFakeServices(plain.engine());
    EXPECT_TRUE(plain.engine().GetService<Device>()->IsNetworkReachable());  // reachable unless told
}

}  // namespace
}  // namespace hl
