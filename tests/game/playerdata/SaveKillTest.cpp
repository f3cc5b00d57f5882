// The save survives the process being killed at any moment: a child writes and restores in a
// loop and is killed with SIGKILL many times; after each kill the device keys and the
// aggregate agree, a restore either happened whole or not at all, and the last operation the
// child saw succeed is there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "game/playerdata/DataManager.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

constexpr int kRestoredKeys = 100;

std::string RestoreText(const std::string& generation) {
    std::string text = "#gen@" + generation;
    for (int j = 0; j < kRestoredKeys; ++j) text += "#R" + std::to_string(j) + "@" + generation;
    return text + "#buy_pack@true";
}

std::string Generation(uint64_t seed, uint32_t n) { return std::to_string(seed) + "-" + std::to_string(n); }

// Operation n of a writer: the same for the child and for the parent that checks after it.
struct Operation {
    bool restore = false;
    std::string key, value;  // a SaveCurData
};
Operation NextOperation(std::mt19937_64& rng, uint32_t n) {
    Operation op;
    if (rng() % 40 == 0) {
        op.restore = true;
        return op;
    }
    op.key = "k" + std::to_string(rng() % 300);
    const size_t length = rng() % 40;
    op.value = std::string(length, 'v') + std::to_string(n);
    return op;
}

// Runs in the forked child: the store is opened only here, after the fork. After each
// operation succeeded it tells the parent its number (4 bytes, never split on a pipe).
[[noreturn]] void WriteForever(const std::filesystem::path& dataDir, uint64_t seed, int ackFd) {
    Log::SetEcho(false);
    EngineConfig config;
    config.contentDir = test::SourceContentDir();
    config.dataDir = dataDir;
    config.wallClock = std::make_unique<ManualWallClock>(MakeDateTime(2026, 1, 1));
    Engine engine(std::move(config));
    auto* data = engine.CreateObject("GameBase")->AddComponent<DataManager>();
    engine.Tick(1.0 / 60);
    std::mt19937_64 rng(seed);
    for (uint32_t n = 0;; ++n) {
        const Operation op = NextOperation(rng, n);
        const bool ok = op.restore ? data->SaveLocalDataByCloud(RestoreText(Generation(seed, n))) == DataManager::RestoreResult::Restored
                                   : data->SaveCurData(op.key, op.value);
        if (!ok) _exit(2);
        if (write(ackFd, &n, sizeof n) != sizeof n) _exit(1);
    }
}

// True when the store shows operation n's result.
bool Landed(const PreferenceStore& store, const SaveAggregate& aggregate, const Operation& op, uint64_t seed,
            uint32_t n) {
    if (op.restore) {
        const auto generation = aggregate.Find("gen");
        return generation && *generation == Generation(seed, n);
    }
    const auto v = aggregate.Find(op.key);
    return v && *v == op.value && store.GetString(op.key) == op.value;
}

TEST(SaveKillTest, KeysAndAggregateAgreeAfterEveryKill) {
    test::TempDir dir;
    std::mt19937_64 rng(20261218);
    int restoredSeen = 0;
    const int kills = test::KillRounds(150);
    for (int round = 0; round < kills; ++round) {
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
        // Kill after a random number of operations succeeded: no clock involved.
        const int operations = 1 + static_cast<int>(rng() % 80);
        int64_t acked = -1;
        for (uint32_t n = 0; acked + 1 < operations && read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);)
            acked = n;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // What the child acknowledged before it died is still in the pipe.
        for (uint32_t n = 0; read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) acked = n;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        ASSERT_GE(acked, 0) << "kill " << round;

        PreferenceStore store(dir.path() / "prefs.sqlite");
        ASSERT_TRUE(store.ok());
        SaveAggregate aggregate = DataManager::ReadAggregate(store);
        for (auto& e : aggregate.entries()) {
            ASSERT_TRUE(store.HasKey(e.key)) << "kill " << round << ": " << e.key;
            ASSERT_EQ(store.GetString(e.key), e.value) << "kill " << round << ": " << e.key;
        }
        // The last acknowledged operation is there, unless the one begun after it replaced it.
        std::mt19937_64 replay(seed);
        Operation last, next;
        for (uint32_t n = 0; n <= static_cast<uint32_t>(acked) + 1; ++n) {
            last = std::move(next);
            next = NextOperation(replay, n);
        }
        const auto lastN = static_cast<uint32_t>(acked);
        const bool replaced = next.restore || (!last.restore && next.key == last.key);
        ASSERT_TRUE(Landed(store, aggregate, last, seed, lastN) ||
                    (replaced && Landed(store, aggregate, next, seed, lastN + 1)))
            << "kill " << round << ": operation " << lastN << " was acknowledged and is lost";

        const bool restored = store.HasKey("LoginType");
        // Every device key is in the aggregate, but "SAVE_DATA" and the restore's own keys.
        const size_t own = (store.HasKey("SAVE_DATA") ? 1 : 0) + (restored ? 3 : 0);
        ASSERT_EQ(store.Count(), aggregate.size() + own) << "kill " << round;
        if (!restored) {
            ASSERT_FALSE(aggregate.Find("gen"));
            continue;
        }
        ++restoredSeen;
        ASSERT_EQ(store.GetString("LoginType"), "CloudLogin");
        ASSERT_EQ(store.GetInt("Permission"), 1);
        ASSERT_EQ(store.GetInt("Ad_Free"), 1);
        const auto generation = aggregate.Find("gen");
        ASSERT_TRUE(generation) << "kill " << round;
        for (int j = 0; j < kRestoredKeys; ++j) {
            const auto v = aggregate.Find("R" + std::to_string(j));
            ASSERT_TRUE(v) << "kill " << round << ": R" << j;
            ASSERT_EQ(*v, *generation) << "kill " << round << ": R" << j;
        }
    }
    EXPECT_GT(restoredSeen, 0);
}

}  // namespace
}  // namespace hl
