// BundleWriter: writes a bundle (zip archive) from named entries, byte for byte the same for
// the same entries: entries stored in the order given, uncompressed (pictures are PNG, which
// is compressed already), with one fixed timestamp. The content pipeline and tests use it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hl {

struct BundleEntry {
    std::string name;  // "bg_school_day.png"
    std::vector<uint8_t> bytes;
};

// Replaces the file; false with the reason in *error on failure (a duplicate name included).
bool WriteBundle(const std::filesystem::path& file, const std::vector<BundleEntry>& entries,
                 std::string* error = nullptr);

}  // namespace hl
