// The save survives the process being killed at any moment: a child writes and restores in a
// loop and is killed with SIGKILL many times; after each kill the device keys and the
// aggregate agree, and a restore either happened whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "game/playerdata/DataManager.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

constexpr int kKills = 150;
constexpr int kRestoredKeys = 100;

std::string RestoreText(const std::string& generation) {
    std::string text = "#gen@" + generation;
    for (int j = 0; j < kRestoredKeys; ++j) text += "#R" + std::to_string(j) + "@" + generation;
    return text + "#buy_pack@true";
}

// Runs in the forked child: the store is opened only here, after the fork.
[[noreturn]] void WriteForever(const std::filesystem::path& dataDir, uint64_t seed, int progressFd) {
    Log::SetEcho(false);
    EngineConfig config;
    config.contentDir = test::SourceContentDir();
    config.dataDir = dataDir;
    config.wallClock = std::make_unique<ManualWallClock>(MakeLocalTime(2026, 1, 1));
    Engine engine(std::move(config));
    auto* data = engine.CreateObject("GameBase")->AddComponent<DataManager>();
    engine.Tick(1.0 / 60);
    std::mt19937_64 rng(seed);
    for (uint64_t n = 0;; ++n) {
        char tick = 1;
        if (write(progressFd, &tick, 1) != 1) _exit(1);
        if (rng() % 40 == 0)
            data->SaveLocalDataByCloud(RestoreText(std::to_string(seed) + "-" + std::to_string(n)));
        else
            data->SaveCurData("k" + std::to_string(rng() % 300), std::string(rng() % 40, 'v') + std::to_string(n));
    }
}

TEST(SaveKillTest, KeysAndAggregateAgreeAfterEveryKill) {
    test::TempDir dir;
    std::mt19937_64 rng(20261218);
    int restoredSeen = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const uint64_t seed = rng();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteForever(dir.path(), seed, fds[1]);
        }
        close(fds[1]);
        // Kill after a random number of operations began: no clock involved.
        const int operations = 1 + static_cast<int>(rng() % 80);
        char buf[128];
        for (int seen = 0; seen < operations;) {
            ssize_t n = read(fds[0], buf, std::min<size_t>(sizeof buf, static_cast<size_t>(operations - seen)));
            if (n <= 0) break;
            seen += static_cast<int>(n);
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        PreferenceStore store(dir.path() / "prefs.sqlite");
        ASSERT_TRUE(store.ok());
        SaveAggregate aggregate = SaveAggregate::Parse(store.GetString("SAVE_DATA"));
        for (auto& e : aggregate.entries()) {
            ASSERT_TRUE(store.HasKey(e.key)) << "kill " << round << ": " << e.key;
            ASSERT_EQ(store.GetString(e.key), e.value) << "kill " << round << ": " << e.key;
        }
        const bool restored = store.HasKey("LoginType");
        // Every device key is in the aggregate, but "SAVE_DATA" and the restore's own keys.
        const size_t own = (store.HasKey("SAVE_DATA") ? 1 : 0) + (restored ? 3 : 0);
        ASSERT_EQ(store.Count(), aggregate.size() + own) << "kill " << round;
        if (!restored) {
            ASSERT_EQ(aggregate.Find("gen"), nullptr);
            continue;
        }
        ++restoredSeen;
        ASSERT_EQ(store.GetString("LoginType"), "CloudLogin");
        ASSERT_EQ(store.GetInt("Permission"), 1);
        ASSERT_EQ(store.GetInt("Ad_Free"), 1);
        const std::string* generation = aggregate.Find("gen");
        ASSERT_NE(generation, nullptr) << "kill " << round;
        for (int j = 0; j < kRestoredKeys; ++j) {
            const std::string* v = aggregate.Find("R" + std::to_string(j));
            ASSERT_NE(v, nullptr) << "kill " << round << ": R" << j;
            ASSERT_EQ(*v, *generation) << "kill " << round << ": R" << j;
        }
    }
    EXPECT_GT(restoredSeen, 0);
}

}  // namespace
}  // namespace hl
