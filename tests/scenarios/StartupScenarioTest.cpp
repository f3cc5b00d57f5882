// Scenario: the real executable, headless, against the local web services: the first scene
// change waits for the house-ad library and lands on the right start-up scene.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/storage/DataFolderLock.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/support/ProcessWait.h"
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

// Runs a command, its output into text; its status (-1 when it could not be started).
int RunCommand(const std::string& cmd, std::string& text) {
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return -1;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), out)) text += buf.data();
    return pclose(out);
}

// A quit time that is not a finite number of seconds would never end a headless run.
TEST(StartupCommandLine, QuitAfterRefusesWhatIsNotAFiniteNumber) {
    test::TempDir data;
    for (const char* value : {"nan", "inf", "-inf", "1e999", "", "-1", "3s"}) {
        std::string cmd = std::string(HL_BINARY_DIR) + "/app/heartline --headless --data-dir '" + data.path().string() +
                          "' --quit-after '" + value + "' 2>&1";
        std::string text;
        EXPECT_NE(RunCommand(cmd, text), 0) << value;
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

// True while some process holds the data folder's lock.
bool LockHeld(const std::filesystem::path& dir) {
    const int fd = ::open((dir / DataFolderLock::kFileName).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Started twice on one data folder (a double click), the second game refuses and touches
// nothing; once the first has ended, its lock left behind blocks no one.
TEST_F(StartupScenario, ASecondGameOnTheSameDataFolderRefusesAndWritesNothing) {
    {
        PreferenceStore prefs(data.path() / "prefs.sqlite");
        ASSERT_TRUE(prefs.Commit(PreferenceStore::Batch().SetInt("Permission", 1).SetStringEntry("CanBuyValue", "500")));
    }
    const std::string exe = std::string(HL_BINARY_DIR) + "/app/heartline";
    const std::string dir = data.path().string();
    const std::string ads = "service.adBaseUrl=" + server.baseUrl();
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        ::execl(exe.c_str(), exe.c_str(), "--headless", "--data-dir", dir.c_str(), "--quit-after", "6", "--set", ads.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_TRUE(test::AwaitProgram(first, "the first game to lock its data folder", [&] { return LockHeld(data.path()); }));
    for (const char* lang : {"en", "zh-TW"}) {
        const std::string cmd = exe + " --headless --data-dir '" + dir + "' --quit-after 2 --lang " + lang + " --set " + ads + " 2>&1";
        std::string text;
        EXPECT_NE(RunCommand(cmd, text), 0) << text;
        EXPECT_NE(text.find("the data folder is in use by another game"), std::string::npos) << text;
        EXPECT_EQ(text.find("Scene loaded"), std::string::npos) << text;
    }

    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    {
        PreferenceStore prefs(data.path() / "prefs.sqlite");
        EXPECT_EQ(prefs.GetString("CanBuyValue"), "500");
    }
    // The lock file stays behind; the lock went with its process.
    EXPECT_TRUE(std::filesystem::exists(data.path() / DataFolderLock::kFileName));
    EXPECT_FALSE(RunGame(data.path(), server.baseUrl(), 1).empty());
}

// With nothing under "prefs.lock" that can be locked, nothing would keep a second game out:
// the game refuses as for a folder in use, says why, and writes nothing.
TEST_F(StartupScenario, AFolderThatCannotBeLockedRefusesToStart) {
    std::filesystem::create_symlink(data.path() / "gone" / DataFolderLock::kFileName, data.path() / DataFolderLock::kFileName);
    const std::string exe = std::string(HL_BINARY_DIR) + "/app/heartline";
    for (const char* lang : {"en", "zh-TW"}) {
        const std::string cmd = exe + " --headless --data-dir '" + data.path().string() + "' --quit-after 2 --lang " + lang +
                                " --set service.adBaseUrl=" + server.baseUrl() + " 2>&1";
        std::string text;
        EXPECT_NE(RunCommand(cmd, text), 0) << text;
        EXPECT_NE(text.find("the data folder cannot be locked"), std::string::npos) << text;
        EXPECT_EQ(text.find("Scene loaded"), std::string::npos) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.sqlite"));
}

}  // namespace
}  // namespace hl
