// PreferenceStore: the device's key-value store (typed int, float and text values) on SQLite
// in WAL mode. Every write is its own transaction; a Batch writes several keys in one, so a
// crash leaves either all of them or none. Reads come from an in-memory copy.
// Reading a key as another type than it was written answers the default, as on the device.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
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
            std::optional<Value> value;  // none: delete
        };
        std::vector<Op> m_Ops;
        bool m_DeleteAll = false;
    };

    explicit PreferenceStore(const std::filesystem::path& file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool ok() const { return m_Db != nullptr; }

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const { return m_Cache.count(key) != 0; }
    size_t Count() const { return m_Cache.size(); }

    bool SetInt(const std::string& key, int v);
    bool SetFloat(const std::string& key, float v);
    bool SetString(const std::string& key, const std::string& v);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();
    // All or nothing; the in-memory copy changes only when the transaction committed.
    bool Commit(const Batch& batch);

private:
    bool Exec(const char* sql);
    bool Apply(const Batch::Op& op);

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    std::map<std::string, Value> m_Cache;
};

}  // namespace hl
