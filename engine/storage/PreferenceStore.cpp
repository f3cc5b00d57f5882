#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace hl {

namespace {
enum : int { kInt = 0, kFloat = 1, kString = 2 };
}

PreferenceStore::PreferenceStore(const std::filesystem::path& file) {
    if (sqlite3_open(file.string().c_str(), &m_Db) != SQLITE_OK) {
        Log::Error("Preference store could not be opened: " + file.string());
        sqlite3_close(m_Db);
        m_Db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_Db, 2000);
    // WAL with NORMAL sync: a committed transaction survives the process being killed.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    sqlite3_prepare_v2(m_Db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &m_Upsert, nullptr);
    sqlite3_prepare_v2(m_Db, "DELETE FROM prefs WHERE key = ?1", -1, &m_Delete, nullptr);

    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(m_Db, "SELECT key, type, value FROM prefs", -1, &all, nullptr);
    while (all && sqlite3_step(all) == SQLITE_ROW) {
        // By length, not as a C string: a key may hold any byte, a zero included.
        const unsigned char* k = sqlite3_column_text(all, 0);
        std::string key(k ? reinterpret_cast<const char*>(k) : "", static_cast<size_t>(sqlite3_column_bytes(all, 0)));
        switch (sqlite3_column_int(all, 1)) {
        case kInt: m_Cache[key] = sqlite3_column_int(all, 2); break;
        case kFloat: m_Cache[key] = static_cast<float>(sqlite3_column_double(all, 2)); break;
        default: {
            const unsigned char* t = sqlite3_column_text(all, 2);
            int n = sqlite3_column_bytes(all, 2);
            m_Cache[key] = std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
        }
        }
    }
    sqlite3_finalize(all);
}

PreferenceStore::~PreferenceStore() {
    sqlite3_finalize(m_Upsert);
    sqlite3_finalize(m_Delete);
    if (m_Db) sqlite3_close(m_Db);
}

bool PreferenceStore::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error(std::string("Preference store: ") + (err ? err : "error") + " in " + sql);
        sqlite3_free(err);
        return false;
    }
    return true;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

bool PreferenceStore::Apply(const Batch::Op& op) {
    if (!op.value) {
        sqlite3_reset(m_Delete);
        sqlite3_bind_text(m_Delete, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC);
        return sqlite3_step(m_Delete) == SQLITE_DONE;
    }
    sqlite3_reset(m_Upsert);
    sqlite3_bind_text(m_Upsert, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC);
    const Value& v = *op.value;
    if (auto* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(m_Upsert, 2, kInt);
        sqlite3_bind_int(m_Upsert, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(m_Upsert, 2, kFloat);
        sqlite3_bind_double(m_Upsert, 3, *f);
    } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_int(m_Upsert, 2, kString);
        sqlite3_bind_text(m_Upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return sqlite3_step(m_Upsert) == SQLITE_DONE;
}

bool PreferenceStore::Commit(const Batch& batch) {
    if (!m_Db) return false;
    if (batch.empty()) return true;
    bool single = !batch.m_DeleteAll && batch.m_Ops.size() == 1;
    if (!single && !Exec("BEGIN IMMEDIATE")) return false;
    bool good = true;
    if (batch.m_DeleteAll) good = Exec("DELETE FROM prefs");
    for (size_t i = 0; good && i < batch.m_Ops.size(); ++i) good = Apply(batch.m_Ops[i]);
    if (!single) {
        if (good) good = Exec("COMMIT");
        if (!good) Exec("ROLLBACK");
    }
    if (!good) {
        Log::Error(std::string("Preference store write failed: ") + sqlite3_errmsg(m_Db));
        return false;
    }
    if (batch.m_DeleteAll) m_Cache.clear();
    for (auto& op : batch.m_Ops) {
        if (op.value) m_Cache[op.key] = *op.value;
        else m_Cache.erase(op.key);
    }
    return true;
}

bool PreferenceStore::SetInt(const std::string& key, int v) { return Commit(Batch().SetInt(key, v)); }
bool PreferenceStore::SetFloat(const std::string& key, float v) { return Commit(Batch().SetFloat(key, v)); }
bool PreferenceStore::SetString(const std::string& key, const std::string& v) { return Commit(Batch().SetString(key, v)); }
bool PreferenceStore::DeleteKey(const std::string& key) { return Commit(Batch().DeleteKey(key)); }
bool PreferenceStore::DeleteAll() { return Commit(Batch().DeleteAll()); }

}  // namespace hl
