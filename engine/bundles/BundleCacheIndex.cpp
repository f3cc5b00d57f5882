// BundleCacheIndex: reading and writing the cache's index as JSON.
#include "engine/bundles/BundleCacheIndex.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/SafeFiles.h"

namespace hl {

// Fills the map from the file, dropping first what it held, so each early return leaves an empty
// index.
void BundleCacheIndex::Load() {
    m_Entries.clear();
    std::ifstream in(m_File, std::ios::binary);
    if (!in) return;
    // The last argument turns exceptions off: a text that does not parse comes back as a discarded
    // value, tested below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
        Log::Warning("Bundle cache index is damaged, starting empty: " + m_File.string());
        return;
    }
    for (const auto& e : doc["entries"]) {
        if (!e.is_object()) continue;
        auto url = e.find("url");
        auto version = e.find("version");
        auto crc = e.find("crc");
        auto size = e.find("size");
        // An entry with a missing or mistyped field is skipped and the rest are kept. A negative
        // CRC or size is skipped too, as it does not parse as unsigned.
        if (url == e.end() || !url->is_string() || version == e.end() || !version->is_number_integer() ||
            crc == e.end() || !crc->is_number_unsigned() || size == e.end() || !size->is_number_unsigned())
            continue;
        BundleCacheEntry entry;
        entry.url = url->get<std::string>();
        entry.version = version->get<int32_t>();
        entry.crc = crc->get<uint32_t>();
        entry.size = size->get<uint64_t>();
        auto read = e.find("picturesRead");
        entry.picturesRead = read != e.end() && read->is_boolean() && read->get<bool>();
        // When the file lists an address twice, the later entry wins.
        m_Entries[entry.url] = std::move(entry);
    }
}

// Rewrites the whole index from the map; after a failure the entries in memory stay as they were.
bool BundleCacheIndex::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [url, e] : m_Entries)
        list.push_back({{"url", e.url}, {"version", e.version}, {"crc", e.crc}, {"size", e.size}, {"picturesRead", e.picturesRead}});
    nlohmann::json doc = {{"entries", list}};
    const std::string text = doc.dump(1);
    if (std::error_code ec = ReplaceFile(m_File, text.data(), text.size(), Keep::ThroughPowerCut)) {
        Log::Warning("Cannot write the bundle cache index: " + m_File.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// The pointer leads into the map: it holds until that entry is removed or the map is cleared or
// loaded again, and a Put for the same address changes what it shows.
const BundleCacheEntry* BundleCacheIndex::Find(const std::string& url) const {
    auto it = m_Entries.find(url);
    return it == m_Entries.end() ? nullptr : &it->second;
}

void BundleCacheIndex::Put(BundleCacheEntry entry) {
    std::string key = entry.url;
    m_Entries[key] = std::move(entry);
}

}  // namespace hl
