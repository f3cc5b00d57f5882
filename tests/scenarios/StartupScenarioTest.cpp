// Scenario: the real executable, headless, against the local web services: the first scene
// change waits for the house-ad library and lands on the right start-up scene.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl {
namespace {

// Runs the game headless for a few seconds and returns the "Scene loaded:" lines it wrote.
std::vector<std::string> RunGame(const std::filesystem::path& dataDir, const std::string& adBaseUrl, double seconds) {
    std::string cmd = std::string(HL_BINARY_DIR) + "/app/heartline --headless --data-dir '" + dataDir.string() +
                      "' --quit-after " + std::to_string(seconds) + " --set service.adBaseUrl=" + adBaseUrl +
                      " --set service.billingBaseUrl=" + adBaseUrl + " 2>&1";
    std::vector<std::string> scenes;
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return scenes;
    std::array<char, 4096> buf{};
    std::string line;
    while (fgets(buf.data(), static_cast<int>(buf.size()), out)) {
        line = buf.data();
        if (auto at = line.find("Scene loaded: "); at != std::string::npos) {
            std::string name = line.substr(at + 14);
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            scenes.push_back(name);
        }
    }
    EXPECT_EQ(pclose(out), 0) << cmd;
    return scenes;
}

// A quit time that is not a finite number of seconds would never end a headless run.
TEST(StartupCommandLine, QuitAfterRefusesWhatIsNotAFiniteNumber) {
    test::TempDir data;
    for (const char* value : {"nan", "inf", "-inf", "1e999", "", "-1", "3s"}) {
        std::string cmd = std::string(HL_BINARY_DIR) + "/app/heartline --headless --data-dir '" + data.path().string() +
                          "' --quit-after '" + value + "' 2>&1";
        FILE* out = popen(cmd.c_str(), "r");
        ASSERT_TRUE(out);
        std::array<char, 4096> buf{};
        std::string text;
        while (fgets(buf.data(), static_cast<int>(buf.size()), out)) text += buf.data();
        EXPECT_NE(pclose(out), 0) << value;
        EXPECT_NE(text.find("--quit-after needs a number of seconds"), std::string::npos) << value << ": " << text;
    }
}

class StartupScenario : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }
    LocalServer server{LocalServerConfig{.contentDir = test::SourceContentDir()}};
    test::TempDir data;
};

TEST_F(StartupScenario, NewDeviceGoesToThePermissionScreenOnceTheAdListIsIn) {
    auto scenes = RunGame(data.path(), server.baseUrl(), 2);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Scene_Base", "Scene_Permission"}));
    EXPECT_EQ(server.Requests("adlist").size(), 1u);
}

TEST_F(StartupScenario, AcceptedPermissionGoesToTheBrandCoverEvenWithTheAdServiceDown) {
    {
        PreferenceStore prefs(data.path() / "prefs.sqlite");
        ASSERT_TRUE(prefs.SetInt("Permission", 1));
    }
    server.SetFailure("adlist", RouteFailure{RouteFailure::Mode::Status500, 0});
    auto scenes = RunGame(data.path(), server.baseUrl(), 6);
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 2),
              (std::vector<std::string>{"Scene_Base", "Scene_BrandCover"}));
    EXPECT_EQ(server.Requests("adlist").size(), 3u);
}

}  // namespace
}  // namespace hl
