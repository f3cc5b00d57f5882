// The device preference store: typed values across reopening, odd keys, and batches that stay
// whole, and once committed stay there, when the writing process is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <cstdint>
#include <random>
#include <string_view>
#include <thread>

#include <sqlite3.h>

#include "engine/storage/PreferenceStore.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir.path() / "prefs.sqlite"; }
    test::LogCapture log;
    test::TempDir dir;
};

TEST_F(PreferenceStoreTest, TypedValuesSurviveReopening) {
    {
        PreferenceStore s(File());
        ASSERT_TRUE(s.ok());
        EXPECT_TRUE(s.SetInt("int", -42));
        EXPECT_TRUE(s.SetFloat("float", 0.1f));
        EXPECT_TRUE(s.SetString("text", "True"));
        EXPECT_TRUE(s.SetString("empty", ""));
        EXPECT_TRUE(s.SetInt("max", 2147483647));
        EXPECT_TRUE(s.SetInt("gone", 1));
        EXPECT_TRUE(s.DeleteKey("gone"));
        EXPECT_TRUE(s.SetInt("replaced", 1));
        EXPECT_TRUE(s.SetString("replaced", "now text"));
    }
    PreferenceStore s(File());
    EXPECT_EQ(s.GetInt("int"), -42);
    EXPECT_EQ(s.GetFloat("float"), 0.1f);
    EXPECT_EQ(s.GetString("text"), "True");
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "fb"), "");
    EXPECT_EQ(s.GetInt("max"), 2147483647);
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetString("replaced"), "now text");
    EXPECT_EQ(s.Count(), 6u);
}

TEST_F(PreferenceStoreTest, WrongTypeOrMissingKeyReadsTheDefault) {
    PreferenceStore s(File());
    s.SetInt("i", 5);
    s.SetString("s", "5");
    s.SetFloat("f", 5.f);
    EXPECT_EQ(s.GetString("i", "fb"), "fb");
    EXPECT_EQ(s.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("missing", "fb"), "fb");
    EXPECT_EQ(s.GetInt("missing", 9), 9);
    EXPECT_FALSE(s.HasKey("missing"));
}

TEST_F(PreferenceStoreTest, OddKeysAndValuesAreStoredFaithfully) {
    const std::vector<std::string> keys = {
        "it's \"quoted\"",
        "'; DROP TABLE prefs; --",
        "\xE5\xA5\xBD\xE6\x84\x9F\xE5\xBA\xA6 \xF0\x9F\x92\x95",  // CJK and an emoji
        std::string(5000, 'k'),
        std::string("nul\0inside", 10),
        " spaced ",
        "",
    };
    {
        PreferenceStore s(File());
        for (size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(s.SetString(keys[i], keys[i] + "=" + std::to_string(i)));
    }
    PreferenceStore s(File());
    EXPECT_EQ(s.Count(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(s.HasKey(keys[i])) << i;
        EXPECT_EQ(s.GetString(keys[i]), keys[i] + "=" + std::to_string(i)) << i;
    }
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheStoreForGood) {
    {
        PreferenceStore s(File());
        s.SetInt("a", 1);
        s.SetString("b", "x");
        EXPECT_TRUE(s.DeleteAll());
        EXPECT_EQ(s.Count(), 0u);
        s.SetInt("Permission", 1);  // written right after, as a restore does
    }
    PreferenceStore s(File());
    EXPECT_EQ(s.Count(), 1u);
    EXPECT_EQ(s.GetInt("Permission"), 1);
}

TEST_F(PreferenceStoreTest, BatchAppliesDeleteAllFirstThenItsWrites) {
    PreferenceStore s(File());
    s.SetInt("old", 1);
    EXPECT_TRUE(s.Commit(PreferenceStore::Batch().SetInt("a", 2).DeleteAll().SetString("b", "3").DeleteKey("a")));
    EXPECT_FALSE(s.HasKey("old"));
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetString("b"), "3");
    EXPECT_TRUE(s.Commit(PreferenceStore::Batch()));  // an empty batch is no write
}

TEST_F(PreferenceStoreTest, UnusableFileIsReportedNotCrashed) {
    std::filesystem::create_directories(dir.path() / "folder.sqlite");
    PreferenceStore s(dir.path() / "folder.sqlite");
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.SetInt("a", 1));
    EXPECT_EQ(s.GetInt("a", 7), 7);
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A damaged file is never read as an empty store: it is kept aside for a look later, and a
// fresh store takes its place.
TEST_F(PreferenceStoreTest, ADamagedFileIsKeptAsideAndAFreshStoreMade) {
    {
        PreferenceStore s(File());
        PreferenceStore::Batch b;
        for (int i = 0; i < 400; ++i) b.SetString("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(s.Commit(b));
    }
    const std::string whole = ReadAll(File());
    ASSERT_GT(whole.size(), 16384u);
    std::string junk;
    for (int i = 0; junk.size() < 4096; ++i) junk += "not a store " + std::to_string(i);
    constexpr size_t kPage = 4096;
    const size_t pages = whole.size() / kPage;
    // Pages of the rows' table, past the first (the schema) and its root.
    auto overwritten = [&](size_t page, std::string_view with) { return std::string(whole).replace(page * kPage, kPage, with); };
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", junk},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"a page overwritten with garbage", overwritten(pages / 2, junk.substr(0, kPage))},
        {"a page overwritten with zeros", overwritten(pages - 1, std::string(kPage, '\0'))},
        // Well-formed, so only the order of its keys gives it away.
        {"a page overwritten by another", overwritten(pages - 1, std::string_view(whole).substr((pages - 2) * kPage, kPage))},
    };
    int n = 0;
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        ++n;
        WriteAll(File(), bytes);
        {
            PreferenceStore s(File());
            ASSERT_TRUE(s.ok());
            const auto aside = dir.path() / (n == 1 ? "prefs.sqlite.damaged" : "prefs.sqlite.damaged-" + std::to_string(n));
            EXPECT_EQ(s.keptAside(), aside);
            EXPECT_EQ(ReadAll(aside), bytes);
            EXPECT_EQ(s.Count(), 0u);
            EXPECT_TRUE(s.SetInt("fresh", n));
        }
        PreferenceStore again(File());
        EXPECT_TRUE(again.keptAside().empty());
        EXPECT_EQ(again.GetInt("fresh"), n);
    }
}

// A database of another layout holds nothing the store can read: it goes aside like a damaged
// file, whole, and the game starts on a fresh store instead of failing at every start.
TEST_F(PreferenceStoreTest, ADatabaseOfAnotherLayoutIsKeptAsideAndAFreshStoreMade) {
    const char* layouts[] = {
        "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES('Gold', '500');",
        "CREATE TABLE other (k, v); INSERT INTO other VALUES('Gold', '500'); PRAGMA user_version = 2;",
    };
    for (const char* sql : layouts) {
        SCOPED_TRACE(sql);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().string().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        {
            PreferenceStore s(File());
            ASSERT_TRUE(s.ok());
            EXPECT_EQ(s.keptAside(), dir.path() / "prefs.sqlite.damaged");
            // Its row is still in the file kept aside.
            EXPECT_TRUE(ReadAll(s.keptAside()).find("Gold500") != std::string::npos);
            EXPECT_EQ(s.Count(), 0u);
            EXPECT_TRUE(s.SetInt("fresh", 1));
        }
        PreferenceStore again(File());
        EXPECT_TRUE(again.keptAside().empty());
        EXPECT_EQ(again.GetInt("fresh"), 1);
    }
}

// What opening does not read: pages left free by deleted rows. A damaged one shows at the
// write that would reuse it, which fails whole (the game tells the player of failed saves).
TEST_F(PreferenceStoreTest, ADamagedFreePageFailsTheWriteThatReusesItAndLosesNothing) {
    {
        PreferenceStore s(File());
        PreferenceStore::Batch b;
        for (int i = 0; i < 400; ++i) b.SetString("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(s.Commit(b));
        ASSERT_TRUE(s.Commit(PreferenceStore::Batch().DeleteAll().SetInt("kept", 7)));
    }
    std::string whole = ReadAll(File());
    // The header's first free-list page, a big-endian page number at byte 32.
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(whole[i])); };
    const uint32_t trunk = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);
    ASSERT_GT(trunk, 1u);
    whole.replace((trunk - 1) * 4096, 4096, std::string(4096, '\xff'));
    WriteAll(File(), whole);
    PreferenceStore s(File());
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s.keptAside().empty());
    EXPECT_EQ(s.GetInt("kept"), 7);
    PreferenceStore::Batch b;
    for (int i = 0; i < 100; ++i) b.SetString("new" + std::to_string(i), std::string(100, 'n'));
    EXPECT_FALSE(s.Commit(b));
    EXPECT_FALSE(s.HasKey("new0"));
    EXPECT_EQ(s.GetInt("kept"), 7);
}

// The child writes batches of two keys that must always agree, n = 1, 2, 3, ...; with
// withDeleteAll, every batch first deletes everything. After each batch's commit returned it
// tells the parent n on the pipe (a write of 4 bytes to a pipe is never split).
[[noreturn]] void WriterChild(const std::filesystem::path& file, bool withDeleteAll, int ackFd) {
    PreferenceStore s(file);
    if (!s.ok()) _exit(3);
    for (int32_t n = s.GetInt("A") + 1;; ++n) {
        PreferenceStore::Batch b;
        if (withDeleteAll) b.DeleteAll();
        b.SetInt("A", n).SetString("B", std::to_string(n));
        if (withDeleteAll) b.SetString("pad", std::string(static_cast<size_t>(n % 4000), 'p'));
        if (!s.Commit(b)) _exit(4);
        if (write(ackFd, &n, sizeof n) != sizeof n) _exit(5);
    }
}

[[nodiscard]] bool KillWritersAndCheck(const std::filesystem::path& file, bool withDeleteAll, int kills) {
    return test::PassedSteps([&] {
        std::mt19937 rng(12345);
        std::uniform_int_distribution<int> delayUs(0, 3000);
        for (int i = 0; i < kills; ++i) {
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(fds[0]);
                WriterChild(file, withDeleteAll, fds[1]);
            }
            close(fds[1]);
            // Kill at a random moment of the write loop, not while the child is still starting.
            int32_t acked = 0;
            ASSERT_EQ(read(fds[0], &acked, sizeof acked), static_cast<ssize_t>(sizeof acked));
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            // What the child acknowledged before it died is still in the pipe.
            for (int32_t n = 0; read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) acked = n;
            close(fds[0]);
            ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself with " << WEXITSTATUS(status);
            PreferenceStore s(file);
            ASSERT_TRUE(s.ok());
            int a = s.GetInt("A", 0);
            ASSERT_EQ(s.GetString("B"), std::to_string(a)) << "kill " << i;
            // The last acknowledged batch is there; only the one begun after it may be there too.
            ASSERT_TRUE(a == acked || a == acked + 1) << "kill " << i << ": acknowledged " << acked << ", found " << a;
        }
    });
}

// A file another connection keeps locked for writing: the first write that meets the lock
// waits a few frames at most, the ones after it do not wait at all, and once the lock is
// gone writes wait again as usual and get through. Nothing the failed writes held is taken.
TEST_F(PreferenceStoreTest, WritesToAStoreKeptLockedStopWaitingForTheLock) {
    PreferenceStore s(File());
    ASSERT_TRUE(s.ok());
    ASSERT_TRUE(s.SetString("kept", "before"));
    EXPECT_EQ(s.writeWaitMs(), PreferenceStore::kWriteWaitMs);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    struct Write {
        const char* name;
        std::function<bool()> write;
    };
    const Write writes[] = {
        {"one key", [&] { return s.SetString("kept", "during"); }},
        {"a batch", [&] { return s.Commit(PreferenceStore::Batch().SetInt("a", 1).SetString("kept", "during")); }},
        {"one key again", [&] { return s.SetInt("b", 2); }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        EXPECT_FALSE(w.write());
        EXPECT_EQ(s.writeWaitMs(), 0);
    }
    EXPECT_EQ(s.GetString("kept"), "before");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_GE(log.Count("database is locked"), 3);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(s.SetString("kept", "after"));
    EXPECT_EQ(s.writeWaitMs(), PreferenceStore::kWriteWaitMs);
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetString("kept"), "after");
}

TEST_F(PreferenceStoreTest, BatchIsAllOrNothingWhenTheWriterIsKilled) {
    ASSERT_TRUE(KillWritersAndCheck(File(), false, test::KillRounds(200)));
}

TEST_F(PreferenceStoreTest, DeleteAllBatchIsAllOrNothingWhenTheWriterIsKilled) {
    ASSERT_TRUE(KillWritersAndCheck(File(), true, test::KillRounds(200)));
}

}  // namespace
}  // namespace hl
