/*
 * Loads files into memory as bytes or text, either whole under a size cap or only their first
 * bytes. Failure comes back as an empty optional, while an empty file that opens gives an empty
 * buffer.
 */
#include "engine/core/FileBytes.h"

#include <fstream>

namespace hl {

namespace {

template <class Buffer>
std::optional<Buffer> ReadWhole(const std::filesystem::path& file, size_t maxBytes) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);  // fails on a folder
    // The cap is inclusive: with maxBytes 10 a file of 10 bytes is read, and one of 11 is refused
    // before its buffer is allocated.
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Buffer out(static_cast<size_t>(size), 0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    out.resize(static_cast<size_t>(in.gcount()));  // a file cut short since: what is left of it
    return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, size_t maxBytes) {
    return ReadWhole<std::vector<uint8_t>>(file, maxBytes);
}

std::optional<std::vector<uint8_t>> ReadFileHead(const std::filesystem::path& file, size_t bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> out(bytes, 0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(bytes));
    // Asking 8 bytes of a 3-byte file sets gcount to 3, so the zero padding is dropped.
    out.resize(static_cast<size_t>(in.gcount()));
    return out;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file, size_t maxBytes) {
    return ReadWhole<std::string>(file, maxBytes);
}

}  // namespace hl
