// PreferenceStore: the device's key-value store (typed int, float and text values) on SQLite
// in WAL mode. Every write is its own transaction; a Batch writes several keys in one, so a
// crash leaves either all of them or none. Reads come from an in-memory copy.
// Reading a key as another type than it was written answers the default, as on the device.
// Ordered entries: a key written with SetStringEntry also holds that text as its entry, in
// the order keys first became entries; the entries of a store read back in that order
// (ForEachEntry), so a record made of them needs no row of its own and a write of one key is
// one row. A plain write of the key leaves its entry as it was; deleting the key (or
// everything) deletes its entry.
// A file that is there but is no readable store (garbage, cut short, pages overwritten, a
// database of another layout) is renamed to "<file>.damaged" (then "-2", "-3", ...) and a
// fresh store is made; keptAside names it; one that is only busy or read-only stays in place.
// A file of an earlier layout (long texts kept in segments; rows beside a key index) is
// brought to this one at opening, in one transaction.
// A file locked by another process: a write waits kWriteWaitMs for it, and once one has
// found it still locked the next ones do not wait at all until a write gets through again,
// so a store kept locked costs each save a failed try, not a frozen frame (the opening
// still waits up to 2 s).
// One thread only: the connection is opened without SQLite's own locking.
#pragma once
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/storage/KeyHash.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hl {

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    class Batch {
    public:
        Batch& SetInt(const std::string& key, int v) { return Put(key, v); }
        Batch& SetFloat(const std::string& key, float v) { return Put(key, v); }
        Batch& SetString(const std::string& key, const std::string& v) { return Put(key, v); }
        Batch& DeleteKey(const std::string& key) {
            m_Ops.push_back({key, std::nullopt});
            return *this;
        }
        // The key's text, which also becomes its entry (the last one, when the key had none).
        Batch& SetStringEntry(const std::string& key, const std::string& v) {
            Op op{key, v};
            op.kind = Op::Kind::Entry;
            m_Ops.push_back(std::move(op));
            return *this;
        }
        // Deletes every key first (applied before the other operations of the batch).
        Batch& DeleteAll() {
            m_DeleteAll = true;
            return *this;
        }
        bool empty() const { return m_Ops.empty() && !m_DeleteAll; }

    private:
        friend class PreferenceStore;
        Batch& Put(const std::string& key, Value v) {
            m_Ops.push_back({key, std::move(v)});
            return *this;
        }
        struct Op {
            std::string key;
            std::optional<Value> value;  // Value kind: none deletes
            enum class Kind { Value, Entry } kind = Kind::Value;
        };
        std::vector<Op> m_Ops;
        bool m_DeleteAll = false;
    };

    explicit PreferenceStore(const std::filesystem::path& file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool ok() const { return m_Db != nullptr; }
    // Where a damaged file found at opening was kept; empty when the file was sound.
    const std::filesystem::path& keptAside() const { return m_KeptAside; }

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    // The key's text without a copy (valid until the next write), or nullptr when the key
    // holds no text: a save's whole text is read once at start-up, not copied there.
    const std::string* FindString(std::string_view key) const;
    bool HasKey(const std::string& key) const { return m_Cache.count(std::string_view(key)) != 0; }
    size_t Count() const { return m_Cache.size(); }
    // The keys that start with the prefix, sorted (a walk over every key).
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const;
    // fn(key, entry) for every entry, in the order the keys first became entries.
    template <class F>
    void ForEachEntry(F&& fn) const {
        for (const auto* row : m_Entries) fn(std::string_view(row->first), row->second.EntryText());
    }
    size_t EntryCount() const { return m_Entries.size(); }

    bool SetInt(const std::string& key, int v);
    bool SetFloat(const std::string& key, float v);
    bool SetString(const std::string& key, const std::string& v);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();
    // All or nothing; the in-memory copy changes only when the transaction committed.
    bool Commit(const Batch& batch);

    // How long a write waits for a file another process holds: a few frames.
    static constexpr int kWriteWaitMs = 50;
    // How long the next write will wait for such a lock: none after one found it still held.
    int writeWaitMs() const { return m_FoundLocked ? 0 : kWriteWaitMs; }

private:
    // Opens, checks and reads the file; false (the store half made) on any failure.
    bool Open(const std::filesystem::path& file);
    // Brings a file of an earlier layout (or a new one) to this layout, all or nothing.
    bool Migrate();
    bool FoldSegments();
    // After a failed call: marks the opening as having met a damaged file; returns false.
    bool NoteDamage(int code = -1);
    // Whether the file has a rows table of this store's kind (any of its layouts).
    bool HasOwnRows();
    void Close();
    bool Exec(const char* sql);
    // The statement, prepared when first needed and reset; nullptr (with an error line) when
    // it cannot be prepared.
    sqlite3_stmt* Prepared(sqlite3_stmt*& statement, const char* sql);
    bool Run(sqlite3_stmt*& statement, const char* sql);
    bool Apply(const Batch::Op& op);
    // After a write ended with the code: how long the next one waits for a lock. True on OK.
    bool NoteLocked(int code);
    bool WriteRow(const std::string& key, int type, const Value& v);
    bool WriteEntry(const std::string& key, const std::string& v, int64_t seq);

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    sqlite3_stmt* m_EntryUpsert = nullptr;
    sqlite3_stmt* m_Begin = nullptr;
    sqlite3_stmt* m_CommitTx = nullptr;
    sqlite3_stmt* m_Rollback = nullptr;
    struct Row {
        Value value;
        int64_t seq = -1;  // the entry's place; none below zero
        // The entry when it is not the text value (a plain write came after it); mostly none.
        std::unique_ptr<std::string> entry;
        std::string_view EntryText() const { return entry ? std::string_view(*entry) : std::string_view(std::get<std::string>(value)); }
    };

    // Not noexcept on purpose: the table then keeps each key's hash and never hashes the
    // long keys again when it grows or walks a bucket.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return HashKey(key); }
    };
    using Cache = std::pmr::unordered_map<std::pmr::string, Row, KeyHash, std::equal_to<>>;
    // Hashed: the game's keys share long prefixes ("Reward_Episode_..."), which an ordered map
    // compares over and over. The table's nodes and their keys are carved from one arena, so reading
    // thousands of rows at start-up is not thousands of trips to the allocator; the arena is
    // given back whole when everything is deleted (a single deleted key's node stays in it).
    std::pmr::monotonic_buffer_resource m_Arena;
    Cache m_Cache{&m_Arena};
    Cache::value_type& CacheSlot(const std::string& key);
    // The rows that hold an entry, in the entries' order (nodes of the table never move).
    std::vector<const Cache::value_type*> m_Entries;
    int64_t m_NextSeq = 0;
    // While a batch is written: the entry place of each key it touched (below zero: none),
    // and the place each entry write of the batch gave its key.
    std::map<std::string, int64_t, std::less<>> m_BatchSeq;
    std::vector<int64_t> m_BatchEntrySeqs;
    int64_t m_BatchNextSeq = 0;
    bool m_BatchDeletedAll = false;
    std::filesystem::path m_KeptAside;
    bool m_OpenFoundDamage = false;
    bool m_FoundLocked = false;  // the last write found the file locked by another process
};

}  // namespace hl
