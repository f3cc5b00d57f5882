// Ordered entries: they read back in the order keys first became entries, across reopening,
// beside plain writes and deletes, and batches holding them stay whole. A file of an earlier
// layout (texts kept in segments; rows beside a key index) is brought to this one once, all
// or nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/storage/PreferenceStore.h"
#include "tests/support/EarlierStoreLayout.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using Batch = PreferenceStore::Batch;
using Entries = std::vector<std::pair<std::string, std::string>>;

Entries EntriesOf(const PreferenceStore& store) {
    Entries out;
    store.ForEachEntry([&](std::string_view k, std::string_view v) { out.emplace_back(k, v); });
    return out;
}

// Runs SQL on the file beside the store, as another program would.
[[nodiscard]] bool Sql(const std::filesystem::path& file, const std::string& sql) {
    return test::PassedSteps([&] {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << sql << ": " << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    });
}

std::string SqlText(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out += (out.empty() ? "" : ",") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Opening a file whose migration fails: the store is unusable, nothing is kept aside as
// damaged, and the rows and layout number are as they were.
void ExpectMigrationRefused(const std::filesystem::path& file, const std::string& rowsSql, const std::string& layout) {
    const std::string before = SqlText(file, rowsSql);
    {
        PreferenceStore s(file);
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.keptAside().empty());
    }
    EXPECT_EQ(SqlText(file, rowsSql), before);
    EXPECT_EQ(SqlText(file, "PRAGMA user_version"), layout);
}

class PreferenceEntriesTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir.path() / "prefs.sqlite"; }
    test::LogCapture log;
    test::TempDir dir;
};

TEST_F(PreferenceEntriesTest, EntriesKeepTheirFirstOrderAcrossReopening) {
    {
        PreferenceStore s(File());
        s.SetString("late", "plain first");  // a plain key that becomes an entry later
        ASSERT_TRUE(s.Commit(Batch().SetStringEntry("b", "1")));
        ASSERT_TRUE(s.Commit(Batch().SetStringEntry("a", "2").SetStringEntry("c", "3").SetStringEntry("b", "4")));
        ASSERT_TRUE(s.Commit(Batch().SetStringEntry("late", "5")));
        ASSERT_TRUE(s.Commit(Batch().SetStringEntry("a", "6")));
        const Entries expected{{"b", "4"}, {"a", "6"}, {"c", "3"}, {"late", "5"}};
        EXPECT_EQ(EntriesOf(s), expected);
        EXPECT_EQ(s.GetString("a"), "6");
        EXPECT_EQ(s.Count(), 4u);
        EXPECT_EQ(s.EntryCount(), 4u);
    }
    PreferenceStore s(File());
    const Entries expected{{"b", "4"}, {"a", "6"}, {"c", "3"}, {"late", "5"}};
    EXPECT_EQ(EntriesOf(s), expected);
    ASSERT_TRUE(s.Commit(Batch().SetStringEntry("d", "7")));
    EXPECT_EQ(EntriesOf(s).back(), (std::pair<std::string, std::string>{"d", "7"}));
}

TEST_F(PreferenceEntriesTest, PlainWritesKeepTheEntryAndDeletesTakeIt) {
    {
        PreferenceStore s(File());
        s.Commit(Batch().SetStringEntry("k", "saved").SetStringEntry("i", "1").SetStringEntry("gone", "x").SetStringEntry("back", "y"));
        ASSERT_TRUE(s.SetString("k", "device"));
        ASSERT_TRUE(s.SetInt("i", 5));
        ASSERT_TRUE(s.DeleteKey("gone"));
        // Deleted and written again in one batch: a new entry, placed last.
        ASSERT_TRUE(s.Commit(Batch().DeleteKey("back").SetStringEntry("back", "z").SetStringEntry("new", "n")));
        const Entries expected{{"k", "saved"}, {"i", "1"}, {"back", "z"}, {"new", "n"}};
        EXPECT_EQ(EntriesOf(s), expected);
        EXPECT_EQ(s.GetString("k"), "device");
        EXPECT_EQ(s.GetInt("i"), 5);
        EXPECT_FALSE(s.HasKey("gone"));
    }
    {
        PreferenceStore s(File());
        const Entries expected{{"k", "saved"}, {"i", "1"}, {"back", "z"}, {"new", "n"}};
        EXPECT_EQ(EntriesOf(s), expected);
        EXPECT_EQ(s.GetString("k"), "device");
        ASSERT_TRUE(s.Commit(Batch().DeleteAll().SetString("plain", "p").SetStringEntry("after", "1")));
        EXPECT_EQ(EntriesOf(s), (Entries{{"after", "1"}}));
    }
    PreferenceStore s(File());
    EXPECT_EQ(EntriesOf(s), (Entries{{"after", "1"}}));
    EXPECT_EQ(s.Count(), 2u);
}

TEST_F(PreferenceEntriesTest, AFailedBatchLeavesEntriesAsTheyWere) {
    PreferenceStore s(File());
    s.Commit(Batch().SetStringEntry("a", "1"));
    ASSERT_TRUE(Sql(File(), "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'bad' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_FALSE(s.Commit(Batch().SetStringEntry("b", "2").SetStringEntry("a", "3").SetStringEntry("bad", "4")));
    EXPECT_EQ(EntriesOf(s), (Entries{{"a", "1"}}));
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_TRUE(s.Commit(Batch().SetStringEntry("c", "5")));
    PreferenceStore again(File());
    EXPECT_EQ(EntriesOf(again), (Entries{{"a", "1"}, {"c", "5"}}));
}

// Rows are read in key order and put back in entry order: also when most places are empty
// (many entries deleted) or two rows claim one place (written by another program).
TEST_F(PreferenceEntriesTest, EntriesReadBackInTheirOrderWhateverTheirPlaces) {
    {
        PreferenceStore s(File());
        Batch b;
        for (int i = 0; i < 20; ++i) b.SetStringEntry("k" + std::to_string(19 - i), std::to_string(i));
        ASSERT_TRUE(s.Commit(b));
        Batch gone;
        for (int i = 0; i < 20; ++i)
            if (i != 3 && i != 11 && i != 17) gone.DeleteKey("k" + std::to_string(i));
        ASSERT_TRUE(s.Commit(gone));
    }
    {
        PreferenceStore s(File());
        EXPECT_EQ(EntriesOf(s), (Entries{{"k17", "2"}, {"k11", "8"}, {"k3", "16"}}));
    }
    ASSERT_TRUE(Sql(File(), "UPDATE prefs SET seq = CASE key WHEN 'k11' THEN 1 ELSE 0 END"));
    PreferenceStore s(File());
    const Entries entries = EntriesOf(s);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.back(), (std::pair<std::string, std::string>{"k11", "8"}));
    ASSERT_TRUE(s.DeleteKey("k3"));
    ASSERT_TRUE(s.DeleteKey("k17"));
    EXPECT_EQ(EntriesOf(s), (Entries{{"k11", "8"}}));
}

std::vector<test::EarlierRow> EarlierRows() {
    return {{"Permission", 1}, {"volume", 0.5f}, {"Gold", std::string("500")}, {"empty", std::string()}, {"odd key\n'", std::string("v")}};
}

TEST_F(PreferenceEntriesTest, AnEarlierLayoutIsBroughtOverOnceWithNothingLost) {
    ASSERT_TRUE(test::WriteEarlierLayoutStore(File(), EarlierRows(),
                                              {{"SAVE_DATA", {"#a@1#b@2", "#c@3"}}, {"none", {}}, {"big", {std::string(20000, 'x'), "y"}}}));
    // Segments left behind by a key that is plain by now are not part of it.
    ASSERT_TRUE(Sql(File(), "INSERT INTO prefs_segments(key, idx, value) VALUES('Gold', 0, 'stale')"));
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        PreferenceStore s(File());
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(s.GetInt("Permission"), 1);
        EXPECT_EQ(s.GetFloat("volume"), 0.5f);
        EXPECT_EQ(s.GetString("Gold"), "500");
        EXPECT_TRUE(s.HasKey("empty"));
        EXPECT_EQ(s.GetString("odd key\n'"), "v");
        EXPECT_EQ(s.GetString("SAVE_DATA"), "#a@1#b@2#c@3");
        EXPECT_EQ(s.GetString("none", "fb"), "");
        EXPECT_EQ(s.GetString("big"), std::string(20000, 'x') + "y");
        EXPECT_EQ(s.Count(), 8u + static_cast<size_t>(open));
        EXPECT_EQ(s.EntryCount(), static_cast<size_t>(open));
        EXPECT_EQ(SqlText(File(), "PRAGMA user_version"), "2");
        EXPECT_EQ(SqlText(File(), "SELECT name FROM sqlite_master WHERE name = 'prefs_segments'"), "");
        ASSERT_TRUE(s.Commit(Batch().SetStringEntry("k" + std::to_string(open), "x")));
    }
    PreferenceStore s(File());
    EXPECT_EQ(EntriesOf(s), (Entries{{"k0", "x"}, {"k1", "x"}}));
}

// The migration stops half way (here a trigger refuses its update): the file stays exactly
// in the earlier layout, and the next opening that can migrate does.
TEST_F(PreferenceEntriesTest, AMigrationThatFailsLeavesTheEarlierLayoutWhole) {
    ASSERT_TRUE(test::WriteEarlierLayoutStore(File(), EarlierRows(), {{"SAVE_DATA", {"#a@1", "#b@2"}}}));
    ASSERT_TRUE(Sql(File(), "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    ExpectMigrationRefused(File(), "SELECT key || '=' || type || '=' || value FROM prefs ORDER BY key", "0");
    EXPECT_EQ(SqlText(File(), "SELECT value FROM prefs_segments ORDER BY idx"), "#a@1,#b@2");
    EXPECT_EQ(SqlText(File(), "SELECT count(*) FROM pragma_table_info('prefs')"), "3");
    ASSERT_TRUE(Sql(File(), "DROP TRIGGER refuse"));
    PreferenceStore s(File());
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.GetString("SAVE_DATA"), "#a@1#b@2");
    EXPECT_EQ(s.GetString("Gold"), "500");
}

// The layout before this one: the same rows in a table numbered by row, with an index of keys.
[[nodiscard]] bool WriteEntriesLayoutStore(const std::filesystem::path& file) {
    return Sql(file,
               "PRAGMA journal_mode=WAL; "
               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, seq INTEGER, entry TEXT); "
               "INSERT INTO prefs VALUES('z', 2, 'zz', 0, 'zz'), ('Permission', 0, 1, NULL, NULL), ('m', 2, 'device', 2, 'saved'), "
               "('a', 0, 5, 1, '4'), ('SAVE_DATA', 2, '#q@1', NULL, NULL); "
               "PRAGMA user_version = 1");
}


const Entries kEntriesLayoutEntries{{"z", "zz"}, {"a", "4"}, {"m", "saved"}};

void ExpectEntriesLayoutRows(const PreferenceStore& s) {
    EXPECT_EQ(EntriesOf(s), kEntriesLayoutEntries);
    EXPECT_EQ(s.GetInt("Permission"), 1);
    EXPECT_EQ(s.GetString("m"), "device");
    EXPECT_EQ(s.GetInt("a"), 5);
    EXPECT_EQ(s.GetString("SAVE_DATA"), "#q@1");
    EXPECT_EQ(s.Count(), 5u);
}

TEST_F(PreferenceEntriesTest, TheRowNumberedLayoutIsBroughtOverToOneKeyedTable) {
    ASSERT_TRUE(WriteEntriesLayoutStore(File()));
    {
        PreferenceStore s(File());
        ASSERT_TRUE(s.ok());
        ExpectEntriesLayoutRows(s);
        ASSERT_TRUE(s.Commit(Batch().SetStringEntry("b", "new")));
    }
    EXPECT_EQ(SqlText(File(), "PRAGMA user_version"), "2");
    EXPECT_EQ(SqlText(File(), "SELECT group_concat(name) FROM sqlite_master"), "prefs");
    EXPECT_NE(SqlText(File(), "SELECT sql FROM sqlite_master").find("WITHOUT ROWID"), std::string::npos);
    PreferenceStore s(File());
    Entries expected = kEntriesLayoutEntries;
    expected.emplace_back("b", "new");
    EXPECT_EQ(EntriesOf(s), expected);
}

// Here the new table cannot take the old one's name (a view names the old table), the last
// step of the migration: the file stays exactly in the layout it had.
TEST_F(PreferenceEntriesTest, AFailedMoveToTheKeyedTableLeavesTheRowNumberedLayoutWhole) {
    ASSERT_TRUE(WriteEntriesLayoutStore(File()));
    ASSERT_TRUE(Sql(File(), "CREATE VIEW peek AS SELECT key FROM prefs"));
    ExpectMigrationRefused(File(), "SELECT key || '=' || type || '=' || value || '=' || ifnull(seq, '-') FROM prefs ORDER BY rowid", "1");
    EXPECT_EQ(SqlText(File(), "SELECT group_concat(name) FROM sqlite_master WHERE type = 'table'"), "prefs");
    ASSERT_TRUE(Sql(File(), "DROP VIEW peek"));
    PreferenceStore s(File());
    ASSERT_TRUE(s.ok());
    ExpectEntriesLayoutRows(s);
}

}  // namespace
}  // namespace hl
