// PreferenceStore: the device's key-value store (typed int, float and text values) on SQLite
// in WAL mode. Every write is its own transaction; a Batch writes several keys in one, so a
// crash leaves either all of them or none. Reads come from an in-memory copy.
// Reading a key as another type than it was written answers the default, as on the device.
// A long text that changes in one place at a time may be kept in segments (SetStringSegments,
// SetStringSegment): it reads as one text, the segments joined, and a write of one segment
// stores only that segment.
// A file that is there but is no readable store (garbage, cut short) is renamed to
// "<file>.damaged" (then "-2", "-3", ...) and a fresh store is made; keptAside names it.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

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
        // The key's text becomes these segments joined.
        Batch& SetStringSegments(const std::string& key, std::vector<std::string> segments) {
            Op op{key, std::nullopt};
            op.kind = Op::Kind::Segments;
            op.segments = std::move(segments);
            m_Ops.push_back(std::move(op));
            return *this;
        }
        // Replaces segment `index` of a text kept in segments, or appends it when index is the
        // segment count. Any other use (a key not kept in segments, an index past the end)
        // fails the whole batch.
        Batch& SetStringSegment(const std::string& key, size_t index, std::string segment) {
            Op op{key, std::nullopt};
            op.kind = Op::Kind::Segment;
            op.index = index;
            op.segments.push_back(std::move(segment));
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
            enum class Kind { Value, Segments, Segment } kind = Kind::Value;
            std::vector<std::string> segments;
            size_t index = 0;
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
    bool HasKey(const std::string& key) const { return m_Cache.count(std::string_view(key)) != 0; }
    size_t Count() const { return m_Cache.size(); }

    bool SetInt(const std::string& key, int v);
    bool SetFloat(const std::string& key, float v);
    bool SetString(const std::string& key, const std::string& v);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();
    // All or nothing; the in-memory copy changes only when the transaction committed.
    bool Commit(const Batch& batch);

private:
    // Opens, checks and reads the file; false (the store half made) on any failure.
    bool Open(const std::filesystem::path& file);
    bool QuickCheck();
    // After a failed call: marks the opening as having met a damaged file; returns false.
    bool NoteDamage();
    void Close();
    bool Exec(const char* sql);
    // The statement, prepared when first needed and reset; nullptr (with an error line) when
    // it cannot be prepared.
    sqlite3_stmt* Prepared(sqlite3_stmt*& statement, const char* sql);
    bool Run(sqlite3_stmt*& statement, const char* sql);
    bool Apply(const Batch::Op& op);
    bool WriteRow(const std::string& key, int type, const Value& v);
    bool WriteSegment(const std::string& key, size_t index, const std::string& text);
    bool DropSegments(const std::string& key);

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    sqlite3_stmt* m_SegmentUpsert = nullptr;
    sqlite3_stmt* m_SegmentDelete = nullptr;
    sqlite3_stmt* m_Begin = nullptr;
    sqlite3_stmt* m_CommitTx = nullptr;
    sqlite3_stmt* m_Rollback = nullptr;
    Value& CacheSlot(const std::string& key);

    // Not noexcept on purpose: the table then keeps each key's hash and never hashes the
    // long keys again when it grows or walks a bucket.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Cache = std::pmr::unordered_map<std::pmr::string, Value, KeyHash, std::equal_to<>>;
    // Hashed: the game's keys share long prefixes ("Reward_Episode_..."), which an ordered map
    // compares over and over. Entries and their keys are carved from one arena, so reading
    // thousands of rows at start-up is not thousands of trips to the allocator; the arena is
    // given back whole when everything is deleted (a single deleted key's entry stays in it).
    std::pmr::monotonic_buffer_resource m_Arena;
    Cache m_Cache{&m_Arena};  // a segmented key holds an empty text here
    std::unordered_map<std::string, std::vector<std::string>> m_Segments;
    // While a batch is written: the segment count of each key it touched (none: not segmented).
    std::map<std::string, std::optional<size_t>> m_BatchSegments;
    bool m_BatchDeletedAll = false;
    std::filesystem::path m_KeptAside;
    bool m_OpenFoundDamage = false;
};

}  // namespace hl
