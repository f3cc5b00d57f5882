// BundleCacheIndex: the bundle cache's record of what it holds ("index.json" in its folder):
// per address the cached version, the file's CRC-32 and its size, and whether its pictures
// were read whole (an entry an earlier build wrote was not).
//
// Rules:
// - One entry per address. File names are never stored: the cache derives them from address
//   and version, so a tampered index cannot point outside the cache folder.
// - Save writes a temporary file (never through a link at its name, ReplaceFile) and renames
//   it over the old one, synced, so a crash or a power cut leaves either index whole. A missing or damaged index
//   loads as empty (with a warning for a damaged one).
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace hl {

struct BundleCacheEntry {
    std::string url;
    int32_t version = 0;
    uint32_t crc = 0;
    uint64_t size = 0;
    bool picturesRead = false;
};

class BundleCacheIndex {
public:
    explicit BundleCacheIndex(std::filesystem::path file) : m_File(std::move(file)) {}

    void Load();
    bool Save() const;

    const BundleCacheEntry* Find(const std::string& url) const;
    void Put(BundleCacheEntry entry);
    void Remove(const std::string& url) { m_Entries.erase(url); }
    void Clear() { m_Entries.clear(); }
    const std::map<std::string, BundleCacheEntry>& entries() const { return m_Entries; }

private:
    std::filesystem::path m_File;
    std::map<std::string, BundleCacheEntry> m_Entries;
};

}  // namespace hl
