#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace hl {

namespace {
// The earlier layout's type 3 (a text kept in segments) is met only by the migration.
enum : int { kInt = 0, kFloat = 1, kString = 2 };
// user_version of each layout. 1: rows with their entry place and text; 2: the same rows in a
// table keyed by the key itself, one b-tree with no index beside it, an entry that is the
// key's text stored as NULL.
constexpr int kEntriesLayout = 1;
constexpr int kLayout = 2;
// The write statements, prepared on first use: a start that only reads prepares none.
// An entry that is the key's own text (nearly every one) is stored as NULL, so it is neither
// kept nor read twice; a plain write over such a key keeps the old text as the entry.
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, "
    "entry = CASE WHEN seq IS NULL THEN NULL ELSE ifnull(entry, value) END";
constexpr const char* kEntryUpsertSql =
    "INSERT INTO prefs(key, type, value, seq, entry) VALUES(?1, 2, ?2, ?3, NULL) "
    "ON CONFLICT(key) DO UPDATE SET type = 2, value = excluded.value, seq = excluded.seq, entry = NULL";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";

std::string_view ColumnText(sqlite3_stmt* st, int column) {
    // By length, not as a C string: a key may hold any byte, a zero included.
    const unsigned char* t = sqlite3_column_text(st, column);
    return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, column)))
             : std::string_view();
}
}  // namespace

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
    m_Entries.clear();
    m_Cache.clear();
    if (Open(file)) m_KeptAside = aside;
    else Close();
}

bool PreferenceStore::HasOwnRows() {
    sqlite3_stmt* st = nullptr;
    int columns = -1;
    if (sqlite3_prepare_v2(m_Db, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'type', 'value')",
                           -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        columns = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    // Unreadable: taken for ours, so nothing is moved on a guess.
    return columns < 0 || columns == 3;
}

bool PreferenceStore::NoteDamage(int code) {
    const int e = code >= 0 ? code : m_Db ? sqlite3_errcode(m_Db) : SQLITE_OK;
    if (e == SQLITE_NOTADB || e == SQLITE_CORRUPT) m_OpenFoundDamage = true;
    // A database of another layout (no rows table of ours) holds nothing that can be read as a
    // save, so it goes aside like a damaged one. One of ours that only failed to migrate, or
    // that is busy, read-only or on a full disk, stays where it is: its save can still be read.
    if (e == SQLITE_ERROR && !HasOwnRows()) m_OpenFoundDamage = true;
    return false;
}

bool PreferenceStore::Open(const std::filesystem::path& file) {
    m_OpenFoundDamage = false;
    // One thread uses the store, so the connection takes no lock on each call (reading
    // thousands of rows makes tens of thousands of calls).
    if (sqlite3_open_v2(file.string().c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        Log::Error("Preference store could not be opened: " + file.string());
        Close();
        return false;
    }
    sqlite3_busy_timeout(m_Db, 2000);
    // WAL with NORMAL sync: a committed transaction survives the process being killed.
    bool good = Exec("PRAGMA journal_mode=WAL");
    good = good && Exec("PRAGMA synchronous=NORMAL");
    if (!good) return NoteDamage();
    if (!Migrate()) return false;
    // The read below is the damage check: the table is the file's one b-tree, so reading
    // every row walks every page of it, and a page cut off or overwritten answers
    // SQLITE_CORRUPT before anything of it is taken for an empty store. Keys come in their
    // order; one that does not follows a page that is well-formed but in the wrong place.
    // Counting the rows first sizes the table once instead of growing it by doubling; the
    // pages it walks are the ones the read takes from the cache right after.
    // Both reads in one read transaction: the file is locked and its log looked up once.
    if (!Exec("BEGIN")) return NoteDamage();
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(m_Db, "SELECT count(*) FROM prefs", -1, &count, nullptr) == SQLITE_OK && sqlite3_step(count) == SQLITE_ROW)
        m_Cache.reserve(static_cast<size_t>(std::clamp<sqlite3_int64>(sqlite3_column_int64(count, 0), 0, 1 << 20)));
    sqlite3_finalize(count);
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(m_Db, "SELECT key, type, value, seq, entry FROM prefs", -1, &all, nullptr);
    int rc = SQLITE_DONE;
    std::string_view previous;
    std::vector<std::pair<int64_t, const Cache::value_type*>> entries;
    while (all && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        const std::string_view text = ColumnText(all, 0);
        if (!m_Cache.empty() && text <= previous) {
            Log::Error("Preference store check: keys out of order");
            sqlite3_finalize(all);
            m_OpenFoundDamage = true;
            return false;
        }
        Row row;
        switch (sqlite3_column_int(all, 1)) {
        case kInt: row.value = sqlite3_column_int(all, 2); break;
        case kFloat: row.value = static_cast<float>(sqlite3_column_double(all, 2)); break;
        default: row.value.emplace<std::string>(ColumnText(all, 2));
        }
        row.seq = sqlite3_column_type(all, 3) == SQLITE_NULL ? -1 : sqlite3_column_int64(all, 3);
        if (row.seq >= 0) {
            if (sqlite3_column_type(all, 4) != SQLITE_NULL || !std::holds_alternative<std::string>(row.value))
                row.entry = std::make_unique<std::string>(ColumnText(all, 4));
        }
        const auto& slot = *m_Cache.try_emplace(std::pmr::string(text, &m_Arena), std::move(row)).first;
        previous = slot.first;
        if (slot.second.seq < 0) continue;
        entries.emplace_back(slot.second.seq, &slot);
        m_NextSeq = std::max(m_NextSeq, slot.second.seq + 1);
    }
    sqlite3_finalize(all);
    if (!all || rc != SQLITE_DONE) return NoteDamage();
    if (!Exec("COMMIT")) return NoteDamage();
    // Rows come in key order; entries go in the order of their places. Places are given one
    // after another, so unless many keys were deleted each one is its own slot.
    bool placed = static_cast<size_t>(m_NextSeq) <= 2 * entries.size();
    if (placed) {
        m_Entries.assign(static_cast<size_t>(m_NextSeq), nullptr);
        for (const auto& [seq, slot] : entries) {
            auto& place = m_Entries[static_cast<size_t>(seq)];
            placed = placed && !place;  // two entries in one place: none is dropped
            place = slot;
        }
        std::erase(m_Entries, nullptr);
    }
    if (!placed) {
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        m_Entries.clear();
        for (const auto& e : entries) m_Entries.push_back(e.second);
    }
    sqlite3_busy_timeout(m_Db, kWriteWaitMs);
    return true;
}

bool PreferenceStore::Migrate() {
    sqlite3_stmt* version = nullptr;
    int layout = 0;
    if (sqlite3_prepare_v2(m_Db, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK && sqlite3_step(version) == SQLITE_ROW)
        layout = sqlite3_column_int(version, 0);
    const bool read = version != nullptr;
    sqlite3_finalize(version);
    if (!read) return NoteDamage();
    if (layout >= kLayout) return true;
    // A fresh file takes the same road: the first layout's table, then what each later one adds.
    bool good = Exec("BEGIN IMMEDIATE");
    if (!good) return NoteDamage();
    if (layout < kEntriesLayout)
        good = Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)") &&
               Exec("ALTER TABLE prefs ADD COLUMN seq INTEGER") && Exec("ALTER TABLE prefs ADD COLUMN entry TEXT") &&
               FoldSegments();
    good = good &&
           Exec("CREATE TABLE prefs_keyed (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, seq INTEGER, entry TEXT) "
                "WITHOUT ROWID") &&
           Exec("INSERT INTO prefs_keyed(key, type, value, seq, entry) "
                "SELECT key, type, value, seq, CASE WHEN type = 2 AND entry = value THEN NULL ELSE entry END FROM prefs") &&
           Exec("DROP TABLE prefs") && Exec("ALTER TABLE prefs_keyed RENAME TO prefs") &&
           Exec(("PRAGMA user_version = " + std::to_string(kLayout)).c_str()) && Exec("COMMIT");
    if (good) return true;
    // Judged once rolled back: half way the rows table may be gone.
    const int failed = sqlite3_errcode(m_Db);
    Exec("ROLLBACK");
    NoteDamage(failed);
    Log::Error("Preference store could not be brought to the current layout; it is left as it was");
    return false;
}

// The earlier layout kept long texts in a table of segments: each becomes its joined text.
bool PreferenceStore::FoldSegments() {
    sqlite3_stmt* st = nullptr;
    bool has = sqlite3_prepare_v2(m_Db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs_segments'", -1, &st,
                                  nullptr) == SQLITE_OK;
    const int rc = has ? sqlite3_step(st) : SQLITE_ERROR;
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) return false;
    // Read whole before any row changes: the join tells segmented keys by their type. Segments
    // of a key that is no longer segmented were left behind and stay out.
    std::vector<std::pair<std::string, std::string>> texts;
    if (sqlite3_prepare_v2(m_Db,
                           "SELECT s.key, s.value FROM prefs_segments s JOIN prefs p ON p.key = s.key "
                           "WHERE p.type = 3 ORDER BY s.key, s.idx",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    int step = SQLITE_DONE;
    while ((step = sqlite3_step(st)) == SQLITE_ROW) {
        const std::string_view key = ColumnText(st, 0);
        if (texts.empty() || texts.back().first != key) texts.emplace_back(std::string(key), std::string());
        texts.back().second += ColumnText(st, 1);
    }
    sqlite3_finalize(st);
    if (step != SQLITE_DONE) return false;
    sqlite3_stmt* update = nullptr;
    bool good = sqlite3_prepare_v2(m_Db, "UPDATE prefs SET type = 2, value = ?2 WHERE key = ?1", -1, &update, nullptr) == SQLITE_OK;
    for (size_t i = 0; good && i < texts.size(); ++i) {
        sqlite3_reset(update);
        sqlite3_bind_text(update, 1, texts[i].first.data(), static_cast<int>(texts[i].first.size()), SQLITE_STATIC);
        sqlite3_bind_text(update, 2, texts[i].second.data(), static_cast<int>(texts[i].second.size()), SQLITE_STATIC);
        good = sqlite3_step(update) == SQLITE_DONE;
    }
    sqlite3_finalize(update);
    // A segmented key without a single segment reads as an empty text.
    return good && Exec("UPDATE prefs SET type = 2, value = '' WHERE type = 3") && Exec("DROP TABLE prefs_segments");
}

void PreferenceStore::Close() {
    for (sqlite3_stmt** st : {&m_Upsert, &m_Delete, &m_EntryUpsert, &m_Begin, &m_CommitTx, &m_Rollback}) {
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

PreferenceStore::Cache::value_type& PreferenceStore::CacheSlot(const std::string& key) {
    auto it = m_Cache.find(std::string_view(key));
    if (it == m_Cache.end()) it = m_Cache.try_emplace(std::pmr::string(key, &m_Arena)).first;
    return *it;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    auto it = m_Cache.find(std::string_view(key));
    if (it == m_Cache.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second.value)) return *v;
    return fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    auto it = m_Cache.find(std::string_view(key));
    if (it == m_Cache.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second.value)) return *v;
    return fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    const std::string* v = FindString(key);
    return v ? *v : fallback;
}

const std::string* PreferenceStore::FindString(std::string_view key) const {
    auto it = m_Cache.find(key);
    return it == m_Cache.end() ? nullptr : std::get_if<std::string>(&it->second.value);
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

bool PreferenceStore::WriteEntry(const std::string& key, const std::string& v, int64_t seq) {
    if (!Prepared(m_EntryUpsert, kEntryUpsertSql)) return false;
    sqlite3_bind_text(m_EntryUpsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(m_EntryUpsert, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    sqlite3_bind_int64(m_EntryUpsert, 3, seq);
    return sqlite3_step(m_EntryUpsert) == SQLITE_DONE;
}

bool PreferenceStore::Apply(const Batch::Op& op) {
    const Value& v = *op.value;
    if (op.kind == Batch::Op::Kind::Entry) {
        // The key's place as the batch has left it so far, or the next one.
        int64_t seq = -1;
        if (auto it = m_BatchSeq.find(op.key); it != m_BatchSeq.end()) seq = it->second;
        else if (auto row = m_Cache.find(std::string_view(op.key)); !m_BatchDeletedAll && row != m_Cache.end()) seq = row->second.seq;
        if (seq < 0) seq = m_BatchNextSeq++;
        m_BatchSeq[op.key] = seq;
        m_BatchEntrySeqs.push_back(seq);
        return WriteEntry(op.key, std::get<std::string>(v), seq);
    }
    if (op.value) return WriteRow(op.key, std::holds_alternative<int>(v) ? kInt : std::holds_alternative<float>(v) ? kFloat : kString, v);
    m_BatchSeq[op.key] = -1;  // the entry goes with the row
    if (!Prepared(m_Delete, kDeleteSql)) return false;
    sqlite3_bind_text(m_Delete, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC);
    return sqlite3_step(m_Delete) == SQLITE_DONE;
}

bool PreferenceStore::NoteLocked(int code) {
    // Locked by another process: the next writes try without waiting until one gets through.
    const bool locked = (code & 0xff) == SQLITE_BUSY;
    if (locked != m_FoundLocked) sqlite3_busy_timeout(m_Db, locked ? 0 : kWriteWaitMs);
    m_FoundLocked = locked;
    return code == SQLITE_OK;
}

bool PreferenceStore::Commit(const Batch& batch) {
    if (!m_Db) return false;
    if (batch.empty()) return true;
    // One statement is a transaction of its own.
    const bool single = !batch.m_DeleteAll && batch.m_Ops.size() == 1;
    if (!single && !Run(m_Begin, "BEGIN IMMEDIATE")) return NoteLocked(sqlite3_errcode(m_Db));
    m_BatchSeq.clear();
    m_BatchEntrySeqs.clear();
    m_BatchNextSeq = m_NextSeq;
    m_BatchDeletedAll = batch.m_DeleteAll;
    bool good = true;
    if (batch.m_DeleteAll) good = Exec("DELETE FROM prefs");
    for (size_t i = 0; good && i < batch.m_Ops.size(); ++i) good = Apply(batch.m_Ops[i]);
    m_BatchSeq.clear();
    if (!single && good) good = Run(m_CommitTx, "COMMIT");
    const int failed = good ? SQLITE_OK : sqlite3_errcode(m_Db);  // before the rollback answers
    if (!single && !good) Run(m_Rollback, "ROLLBACK");
    NoteLocked(failed);
    if (!good) {
        Log::Error(std::string("Preference store write failed: ") + sqlite3_errstr(failed));
        return false;
    }
    if (batch.m_DeleteAll) {
        m_Entries.clear();
        {
            Cache old(&m_Arena);
            old.swap(m_Cache);
        }
        m_Arena.release();  // nothing lives in it now
    }
    size_t entryOp = 0;
    for (auto& op : batch.m_Ops) {
        if (op.kind == Batch::Op::Kind::Entry) {
            auto& slot = CacheSlot(op.key);
            Row& row = slot.second;
            row.value = *op.value;
            row.entry.reset();
            if (row.seq < 0) m_Entries.push_back(&slot);
            row.seq = m_BatchEntrySeqs[entryOp++];
        } else if (op.value) {
            Row& row = CacheSlot(op.key).second;
            if (row.seq >= 0 && !row.entry) row.entry = std::make_unique<std::string>(std::get<std::string>(row.value));
            row.value = *op.value;
        } else if (auto it = m_Cache.find(std::string_view(op.key)); it != m_Cache.end()) {
            if (it->second.seq >= 0) m_Entries.erase(std::find(m_Entries.begin(), m_Entries.end(), &*it));
            m_Cache.erase(it);
        }
    }
    m_NextSeq = m_BatchNextSeq;
    return true;
}

bool PreferenceStore::SetInt(const std::string& key, int v) { return Commit(Batch().SetInt(key, v)); }
bool PreferenceStore::SetFloat(const std::string& key, float v) { return Commit(Batch().SetFloat(key, v)); }
bool PreferenceStore::SetString(const std::string& key, const std::string& v) { return Commit(Batch().SetString(key, v)); }
std::vector<std::string> PreferenceStore::KeysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& [key, row] : m_Cache)
        if (std::string_view(key).substr(0, prefix.size()) == prefix) keys.emplace_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool PreferenceStore::DeleteKey(const std::string& key) { return Commit(Batch().DeleteKey(key)); }
bool PreferenceStore::DeleteAll() { return Commit(Batch().DeleteAll()); }

}  // namespace hl
