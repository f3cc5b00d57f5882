// Crc32: the zlib CRC-32 of bytes and of whole files, as the bundle list records it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace hl {

uint32_t Crc32(std::span<const uint8_t> bytes);

struct FileCrc {
    uint32_t crc = 0;
    uint64_t size = 0;
};
// Reads the file in chunks; nothing when it cannot be opened or read to its end.
std::optional<FileCrc> Crc32OfFile(const std::filesystem::path& file);

}  // namespace hl
