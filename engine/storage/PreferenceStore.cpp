#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace hl {

namespace {
enum : int { kInt = 0, kFloat = 1, kString = 2, kSegmented = 3 };
// The write statements, prepared on first use: a start that only reads prepares none.
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSegmentUpsertSql =
    "INSERT INTO prefs_segments(key, idx, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key, idx) DO UPDATE SET value = excluded.value";
constexpr const char* kSegmentDeleteSql = "DELETE FROM prefs_segments WHERE key = ?1";
}

PreferenceStore::PreferenceStore(const std::filesystem::path& file) {
    if (Open(file)) return;
    Close();
    std::error_code ec;
    if (!m_OpenFoundDamage || !std::filesystem::is_regular_file(file, ec)) return;
    // A file that is there but cannot be read as a store is damaged (garbage, cut short).
    // Reading it as empty would play over the player's save; it is kept for a look later.
    std::filesystem::path aside = file;
    aside += ".damaged";
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error("Preference store is damaged and could not be kept aside: " + file.string());
        return;
    }
    for (const char* side : {"-wal", "-shm"}) {
        std::filesystem::path from = file, to = aside;
        from += side;
        to += side;
        std::filesystem::rename(from, to, ec);
    }
    Log::Error("Preference store was damaged; kept aside as " + aside.string() + ", a fresh one is made");
    m_Cache.clear();
    m_Segments.clear();
    if (Open(file)) m_KeptAside = aside;
    else Close();
}

bool PreferenceStore::NoteDamage() {
    const int e = m_Db ? sqlite3_errcode(m_Db) : SQLITE_OK;
    if (e == SQLITE_NOTADB || e == SQLITE_CORRUPT) m_OpenFoundDamage = true;
    return false;
}

bool PreferenceStore::Open(const std::filesystem::path& file) {
    m_OpenFoundDamage = false;
    if (sqlite3_open(file.string().c_str(), &m_Db) != SQLITE_OK) {
        Log::Error("Preference store could not be opened: " + file.string());
        Close();
        return false;
    }
    sqlite3_busy_timeout(m_Db, 2000);
    // WAL with NORMAL sync: a committed transaction survives the process being killed.
    bool good = Exec("PRAGMA journal_mode=WAL");
    good = good && Exec("PRAGMA synchronous=NORMAL");
    good = good && QuickCheck();
    good = good && Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    good = good && Exec("CREATE TABLE IF NOT EXISTS prefs_segments (key TEXT NOT NULL, idx INTEGER NOT NULL, value TEXT NOT NULL, "
                        "PRIMARY KEY(key, idx))");
    if (!good) return NoteDamage();

    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(m_Db, "SELECT key, type, value FROM prefs", -1, &all, nullptr);
    int rc = SQLITE_DONE;
    while (all && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        // By length, not as a C string: a key may hold any byte, a zero included.
        const unsigned char* k = sqlite3_column_text(all, 0);
        std::pmr::string key(k ? reinterpret_cast<const char*>(k) : "", static_cast<size_t>(sqlite3_column_bytes(all, 0)),
                             &m_Arena);
        // Keys are unique in the table, so each row moves its key into a new entry.
        switch (sqlite3_column_int(all, 1)) {
        case kInt: m_Cache.try_emplace(std::move(key), sqlite3_column_int(all, 2)); break;
        case kFloat: m_Cache.try_emplace(std::move(key), static_cast<float>(sqlite3_column_double(all, 2))); break;
        case kSegmented:
            m_Segments[std::string(key)];
            m_Cache.try_emplace(std::move(key), std::string());
            break;
        default: {
            const unsigned char* t = sqlite3_column_text(all, 2);
            int n = sqlite3_column_bytes(all, 2);
            m_Cache.try_emplace(std::move(key), std::in_place_type<std::string>, t ? reinterpret_cast<const char*>(t) : "",
                                static_cast<size_t>(n));
        }
        }
    }
    sqlite3_finalize(all);
    if (!all || rc != SQLITE_DONE) return NoteDamage();

    sqlite3_stmt* segments = nullptr;
    // In table order: each segment lands at its index whatever the order.
    sqlite3_prepare_v2(m_Db, "SELECT key, idx, value FROM prefs_segments", -1, &segments, nullptr);
    while (segments && (rc = sqlite3_step(segments)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(segments, 0);
        std::string key(k ? reinterpret_cast<const char*>(k) : "", static_cast<size_t>(sqlite3_column_bytes(segments, 0)));
        auto it = m_Segments.find(key);
        if (it == m_Segments.end()) continue;  // left behind by a key that is no longer segmented
        const auto index = static_cast<size_t>(sqlite3_column_int64(segments, 1));
        if (it->second.size() <= index) it->second.resize(index + 1);
        const unsigned char* t = sqlite3_column_text(segments, 2);
        it->second[index].assign(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(segments, 2)));
    }
    sqlite3_finalize(segments);
    return (segments && rc == SQLITE_DONE) || NoteDamage();
}

// Pages that are cut off or overwritten show here, before any of them is read as empty.
bool PreferenceStore::QuickCheck() {
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(m_Db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW;
    if (!ok) {
        NoteDamage();
    } else {
        const unsigned char* t = sqlite3_column_text(check, 0);
        ok = t && std::string(reinterpret_cast<const char*>(t)) == "ok";
        if (!ok) {
            Log::Error(std::string("Preference store check: ") + (t ? reinterpret_cast<const char*>(t) : "no answer"));
            m_OpenFoundDamage = true;
        }
    }
    sqlite3_finalize(check);
    return ok;
}

void PreferenceStore::Close() {
    for (sqlite3_stmt** st : {&m_Upsert, &m_Delete, &m_SegmentUpsert, &m_SegmentDelete, &m_Begin, &m_CommitTx, &m_Rollback}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (m_Db) sqlite3_close(m_Db);
    m_Db = nullptr;
}
PreferenceStore::~PreferenceStore() { Close(); }

sqlite3_stmt* PreferenceStore::Prepared(sqlite3_stmt*& statement, const char* sql) {
    if (!statement && sqlite3_prepare_v2(m_Db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Preference store: ") + sqlite3_errmsg(m_Db) + " in " + sql);
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (statement) sqlite3_reset(statement);
    return statement;
}

// Kept prepared: every write begins and ends a transaction.
bool PreferenceStore::Run(sqlite3_stmt*& statement, const char* sql) {
    if (!Prepared(statement, sql)) return false;
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        Log::Error(std::string("Preference store: ") + sqlite3_errmsg(m_Db) + " in " + sql);
        return false;
    }
    return true;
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

PreferenceStore::Value& PreferenceStore::CacheSlot(const std::string& key) {
    auto it = m_Cache.find(std::string_view(key));
    if (it == m_Cache.end()) it = m_Cache.try_emplace(std::pmr::string(key, &m_Arena)).first;
    return it->second;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    auto it = m_Cache.find(std::string_view(key));
    if (it == m_Cache.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    auto it = m_Cache.find(std::string_view(key));
    if (it == m_Cache.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = m_Cache.find(std::string_view(key));
    if (it == m_Cache.end()) return fallback;
    if (auto seg = m_Segments.find(key); seg != m_Segments.end()) {
        std::string joined;
        size_t size = 0;
        for (auto& part : seg->second) size += part.size();
        joined.reserve(size);
        for (auto& part : seg->second) joined += part;
        return joined;
    }
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

bool PreferenceStore::WriteRow(const std::string& key, int type, const Value& v) {
    if (!Prepared(m_Upsert, kUpsertSql)) return false;
    sqlite3_bind_text(m_Upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_Upsert, 2, type);
    if (auto* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(m_Upsert, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_double(m_Upsert, 3, *f);
    } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_text(m_Upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return sqlite3_step(m_Upsert) == SQLITE_DONE;
}

bool PreferenceStore::WriteSegment(const std::string& key, size_t index, const std::string& text) {
    if (!Prepared(m_SegmentUpsert, kSegmentUpsertSql)) return false;
    sqlite3_bind_text(m_SegmentUpsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(m_SegmentUpsert, 2, static_cast<sqlite3_int64>(index));
    sqlite3_bind_text(m_SegmentUpsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return sqlite3_step(m_SegmentUpsert) == SQLITE_DONE;
}

bool PreferenceStore::DropSegments(const std::string& key) {
    if (!Prepared(m_SegmentDelete, kSegmentDeleteSql)) return false;
    sqlite3_bind_text(m_SegmentDelete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return sqlite3_step(m_SegmentDelete) == SQLITE_DONE;
}

bool PreferenceStore::Apply(const Batch::Op& op) {
    // The key's segment count before this operation, as the batch has left it so far.
    std::optional<size_t> count;
    if (auto it = m_BatchSegments.find(op.key); it != m_BatchSegments.end()) count = it->second;
    else if (auto seg = m_Segments.find(op.key); !m_BatchDeletedAll && seg != m_Segments.end()) count = seg->second.size();

    switch (op.kind) {
    case Batch::Op::Kind::Value: {
        if (count && !DropSegments(op.key)) return false;
        m_BatchSegments[op.key] = std::nullopt;
        if (op.value) {
            const Value& v = *op.value;
            return WriteRow(op.key, std::holds_alternative<int>(v) ? kInt : std::holds_alternative<float>(v) ? kFloat : kString, v);
        }
        if (!Prepared(m_Delete, kDeleteSql)) return false;
        sqlite3_bind_text(m_Delete, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC);
        return sqlite3_step(m_Delete) == SQLITE_DONE;
    }
    case Batch::Op::Kind::Segments: {
        if (count && !DropSegments(op.key)) return false;
        for (size_t i = 0; i < op.segments.size(); ++i)
            if (!WriteSegment(op.key, i, op.segments[i])) return false;
        m_BatchSegments[op.key] = op.segments.size();
        return WriteRow(op.key, kSegmented, static_cast<int>(op.segments.size()));
    }
    case Batch::Op::Kind::Segment: {
        if (!count || op.index > *count) {
            Log::Error("Preference store: no segment " + std::to_string(op.index) + " to write for " + op.key);
            return false;
        }
        if (!WriteSegment(op.key, op.index, op.segments[0])) return false;
        if (op.index < *count) return true;
        m_BatchSegments[op.key] = *count + 1;
        return WriteRow(op.key, kSegmented, static_cast<int>(*count + 1));
    }
    }
    return false;
}

bool PreferenceStore::Commit(const Batch& batch) {
    if (!m_Db) return false;
    if (batch.empty()) return true;
    bool single = !batch.m_DeleteAll && batch.m_Ops.size() == 1 && batch.m_Ops[0].kind == Batch::Op::Kind::Value &&
                  m_Segments.count(batch.m_Ops[0].key) == 0;
    if (!single && !Run(m_Begin, "BEGIN IMMEDIATE")) return false;
    m_BatchSegments.clear();
    m_BatchDeletedAll = batch.m_DeleteAll;
    bool good = true;
    if (batch.m_DeleteAll) good = Exec("DELETE FROM prefs") && Exec("DELETE FROM prefs_segments");
    for (size_t i = 0; good && i < batch.m_Ops.size(); ++i) good = Apply(batch.m_Ops[i]);
    m_BatchSegments.clear();
    if (!single) {
        if (good) good = Run(m_CommitTx, "COMMIT");
        if (!good) Run(m_Rollback, "ROLLBACK");
    }
    if (!good) {
        Log::Error(std::string("Preference store write failed: ") + sqlite3_errmsg(m_Db));
        return false;
    }
    if (batch.m_DeleteAll) {
        {
            Cache old(&m_Arena);
            old.swap(m_Cache);
        }
        m_Arena.release();  // nothing lives in it now
        m_Segments.clear();
    }
    for (auto& op : batch.m_Ops) {
        switch (op.kind) {
        case Batch::Op::Kind::Value:
            m_Segments.erase(op.key);
            if (op.value) CacheSlot(op.key) = *op.value;
            else if (auto it = m_Cache.find(std::string_view(op.key)); it != m_Cache.end()) m_Cache.erase(it);
            break;
        case Batch::Op::Kind::Segments:
            CacheSlot(op.key) = std::string();
            m_Segments[op.key] = op.segments;
            break;
        case Batch::Op::Kind::Segment: {
            auto& parts = m_Segments[op.key];
            if (op.index == parts.size()) parts.push_back(op.segments[0]);
            else parts[op.index] = op.segments[0];
            break;
        }
        }
    }
    return true;
}

bool PreferenceStore::SetInt(const std::string& key, int v) { return Commit(Batch().SetInt(key, v)); }
bool PreferenceStore::SetFloat(const std::string& key, float v) { return Commit(Batch().SetFloat(key, v)); }
bool PreferenceStore::SetString(const std::string& key, const std::string& v) { return Commit(Batch().SetString(key, v)); }
bool PreferenceStore::DeleteKey(const std::string& key) { return Commit(Batch().DeleteKey(key)); }
bool PreferenceStore::DeleteAll() { return Commit(Batch().DeleteAll()); }

}  // namespace hl
