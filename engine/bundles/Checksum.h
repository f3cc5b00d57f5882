// Checksum: the zlib CRC-32 of bytes and of whole files (what the bundle list records), and a
// stable 64-bit hash of a text for names derived from it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace hl {

uint32_t Crc32(std::span<const uint8_t> bytes);

struct FileCrc {
    uint32_t crc = 0;
    uint64_t size = 0;
};
// Reads the file in chunks; nothing when it cannot be opened or read to its end.
std::optional<FileCrc> Crc32OfFile(const std::filesystem::path& file);

// FNV-1a: the same value on every machine and run (unlike std::hash).
uint64_t StableHash64(std::string_view text);

}  // namespace hl
