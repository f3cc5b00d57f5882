// The earlier preference store layout, written with SQLite directly.
#include "tests/support/EarlierStoreLayout.h"

#include <sqlite3.h>

namespace hl::test {

// Builds a preference database from given rows and texts, and returns whether the steps succeeded.
// Plain values go into prefs with a type code; a segmented text gets a prefs row holding its
// segment count, and its pieces go into prefs_segments. The flag good carries the first failure
// forward, so later writes are skipped while the clean-up still runs.
bool WriteEarlierLayoutStore(const std::filesystem::path& file, const std::vector<EarlierRow>& rows,
                             const std::vector<EarlierSegmentedText>& texts) {
    std::error_code ec;
    // A leftover -wal file could otherwise be taken as part of the new database. The error code
    // keeps a failed removal from throwing.
    for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + side, ec);
    sqlite3* db = nullptr;
    bool good = sqlite3_open(file.string().c_str(), &db) == SQLITE_OK;
    for (const char* sql : {"PRAGMA journal_mode=WAL",
                            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                            "CREATE TABLE prefs_segments (key TEXT NOT NULL, idx INTEGER NOT NULL, value TEXT NOT NULL, "
                            "PRIMARY KEY(key, idx))",
                            "BEGIN"})
        good = good && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* row = nullptr;
    sqlite3_stmt* segment = nullptr;
    good = good && sqlite3_prepare_v2(db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &row, nullptr) == SQLITE_OK;
    good = good && sqlite3_prepare_v2(db, "INSERT INTO prefs_segments(key, idx, value) VALUES(?1, ?2, ?3)", -1, &segment,
                                      nullptr) == SQLITE_OK;
    // A stepped statement must be reset before it is bound again. SQLITE_STATIC makes no copy, so
    // the text must live until the step. A duplicate key breaks the primary key and returns false.
    auto insertRow = [&](const std::string& key, int type, auto bindValue) {
        sqlite3_reset(row);
        sqlite3_bind_text(row, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(row, 2, type);
        bindValue();
        return sqlite3_step(row) == SQLITE_DONE;
    };
    for (const auto& r : rows) {
        if (!good) break;
        if (auto* i = std::get_if<int>(&r.value)) good = insertRow(r.key, 0, [&] { sqlite3_bind_int(row, 3, *i); });
        else if (auto* f = std::get_if<float>(&r.value)) good = insertRow(r.key, 1, [&] { sqlite3_bind_double(row, 3, *f); });
        else {
            const auto& s = std::get<std::string>(r.value);
            good = insertRow(r.key, 2, [&] { sqlite3_bind_text(row, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC); });
        }
    }
    for (const auto& t : texts) {
        // Three segments give a row of type 3 with value 3, then idx 0, 1 and 2.
        good = good && insertRow(t.key, 3, [&] { sqlite3_bind_int(row, 3, static_cast<int>(t.segments.size())); });
        for (size_t i = 0; good && i < t.segments.size(); ++i) {
            sqlite3_reset(segment);
            sqlite3_bind_text(segment, 1, t.key.data(), static_cast<int>(t.key.size()), SQLITE_STATIC);
            sqlite3_bind_int64(segment, 2, static_cast<sqlite3_int64>(i));
            sqlite3_bind_text(segment, 3, t.segments[i].data(), static_cast<int>(t.segments[i].size()), SQLITE_STATIC);
            good = sqlite3_step(segment) == SQLITE_DONE;
        }
    }
    // Statements are finalized before the close, which would otherwise refuse as busy; finalizing
    // null does nothing.
    sqlite3_finalize(row);
    sqlite3_finalize(segment);
    // After a failure the commit is skipped and closing rolls the inserts back.
    good = good && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return good;
}

}  // namespace hl::test
