// Checksum: zlib's crc32 over memory and files, and FNV-1a.
#include "engine/bundles/Checksum.h"

#include <zlib.h>

#include <fstream>
#include <vector>

namespace hl {

// An empty span gives 0, zlib's starting value.
uint32_t Crc32(std::span<const uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes a 32-bit length: feed large buffers in slices.
    constexpr size_t kSlice = 1u << 30;
    // The CRC so far is passed into each call, so slices give the same result as one pass: 2.5 GiB
    // goes in as 1, 1 and 0.5 GiB.
    for (size_t at = 0; at < bytes.size(); at += kSlice) {
        size_t n = std::min(kSlice, bytes.size() - at);
        crc = crc32(crc, bytes.data() + at, static_cast<uInt>(n));
    }
    return static_cast<uint32_t>(crc);
}

std::optional<FileCrc> Crc32OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    FileCrc out;
    uLong crc = crc32(0L, Z_NULL, 0);
    std::vector<char> buf(1 << 16);
    // The last read usually comes up short and fails the stream, yet its bytes count: a file of
    // 70000 bytes is read as 65536 and then 4464.
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        std::streamsize got = in.gcount();
        if (got <= 0) break;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buf.data()), static_cast<uInt>(got));
        out.size += static_cast<uint64_t>(got);
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error.
    if (in.bad()) return std::nullopt;
    out.crc = static_cast<uint32_t>(crc);
    return out;
}

uint64_t StableHash64(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    // Unsigned, so that bytes above 127 are not sign-extended; the product wraps modulo 2^64.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace hl
