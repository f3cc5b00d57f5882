// The store's writes refused through triggers on its table.
#include "tests/support/StoreWrites.h"

#include <sqlite3.h>

#include <initializer_list>

namespace hl::test {

namespace {

// Opens the data folder's prefs.sqlite on a connection of its own, runs the given statements in
// order and closes it again. The first failure skips the rest but does not undo those before it.
// Triggers are stored in the database itself, so they outlast this connection.
bool Run(const std::filesystem::path& dataDir, std::initializer_list<const char*> statements) {
    sqlite3* db = nullptr;
    if (sqlite3_open((dataDir / "prefs.sqlite").string().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    for (const char* sql : statements) ok = ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace

bool RefuseWrites(const std::filesystem::path& dataDir) {
    return Run(dataDir, {"CREATE TRIGGER refuse1 BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                         "CREATE TRIGGER refuse2 BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END"});
}

bool AllowWrites(const std::filesystem::path& dataDir) {
    // Returns false when the triggers are not there to drop.
    return Run(dataDir, {"DROP TRIGGER refuse1", "DROP TRIGGER refuse2"});
}

}  // namespace hl::test
