// Reading a whole file in one go: its size first, then one read (a byte-at-a-time stream copy
// costs more than decoding the picture inside it).
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace hl {

// Nothing when the file cannot be read or holds more than maxBytes.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                  size_t maxBytes = std::numeric_limits<size_t>::max());
// At most the first bytes of a file (fewer when it is shorter); nothing when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFileHead(const std::filesystem::path& file, size_t bytes);
std::optional<std::string> ReadFileText(const std::filesystem::path& file,
                                        size_t maxBytes = std::numeric_limits<size_t>::max());

}  // namespace hl
