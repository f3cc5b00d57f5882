// HostileAnswers: answers for a DripServer that cost the game more than they cost to send: a
// body with no length that goes on past any limit, and a few kilobytes of gzip that unpack
// into hundreds of MiB.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/support/DripServer.h"

namespace hl::test {

// A 200 with no length whose body of zeros goes on for `mib` MiB, then the connection closes.
inline DripAnswer EndlessZeros(uint64_t mib = 1024) {
    return {"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n", std::string(1 << 20, '\0'),
            mib};
}

namespace detail {
inline std::string Chunk(const std::string& bytes) {
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", bytes.size());
    return size + bytes + "\r\n";
}
}  // namespace detail

// A 200 with `codingHeader` (such as "Transfer-Encoding: gzip, chunked") whose chunked body
// is gzip of `mib` MiB of zeros: about a kilobyte a MiB. Each MiB is deflated alike after a
// full flush, so the one piece repeats.
inline DripAnswer GzipOfZeros(uint64_t mib, const std::string& codingHeader) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1 << 20, '\0');
    std::string piece(deflateBound(&z, zeros.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(zeros.size());
    z.next_out = reinterpret_cast<Bytef*>(piece.data());
    z.avail_out = static_cast<uInt>(piece.size());
    deflate(&z, Z_FULL_FLUSH);
    piece.resize(piece.size() - z.avail_out);
    std::string last(64, '\0');
    z.next_out = reinterpret_cast<Bytef*>(last.data());
    z.avail_out = static_cast<uInt>(last.size());
    deflate(&z, Z_FINISH);
    last.resize(last.size() - z.avail_out);
    deflateEnd(&z);
    uLong crc = crc32(0, nullptr, 0);
    for (uint64_t i = 0; i < mib; ++i) crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
    const uint64_t size = mib << 20;
    for (int i = 0; i < 4; ++i) last += static_cast<char>((crc >> (8 * i)) & 0xff);
    for (int i = 0; i < 4; ++i) last += static_cast<char>((size >> (8 * i)) & 0xff);
    const std::string gzipHead("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff", 10);
    return {"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n" + codingHeader + "\r\n\r\n" + detail::Chunk(gzipHead),
            detail::Chunk(piece), mib, detail::Chunk(last) + "0\r\n\r\n"};
}

}  // namespace hl::test
