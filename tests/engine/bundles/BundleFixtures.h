// Shared pieces of the bundle tests: small pictures, bundle bytes, and a scripted server.
#pragma once
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Checksum.h"
#include "engine/image/Image.h"
#include "engine/net/HttpClient.h"
#include "tests/support/FakeHttpClient.h"
#include "tests/support/TestGame.h"

namespace hl::test {

inline std::vector<uint8_t> PngOf(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    std::vector<uint8_t> out;
    EXPECT_TRUE(EncodePng(img, out));
    return out;
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of a bundle holding these entries.
inline std::string BundleBytes(const std::vector<BundleEntry>& entries) {
    TempDir dir;
    auto file = dir.path() / "b.zip";
    std::string error;
    EXPECT_TRUE(WriteBundle(file, entries, &error)) << error;
    return ReadAll(file);
}

// An archive of one entry written by hand, so that its directory can claim a size (and a
// compression method) its data is not: the shape of a damaged download.
inline std::string ArchiveClaiming(uint16_t method, uint32_t claimedSize, const std::string& data = std::string(20, 'x'),
                                   const std::string& name = "a.png") {
    std::string out;
    auto u16 = [&out](uint32_t v) { out += char(v & 0xff), out += char((v >> 8) & 0xff); };
    auto u32 = [&u16](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
    const uint32_t crc = Crc32({reinterpret_cast<const uint8_t*>(data.data()), data.size()});
    auto sizes = [&] {
        u16(20), u16(0), u16(method), u16(0), u16(0x21);  // needed version, flags, method, time, date
        u32(crc), u32(static_cast<uint32_t>(data.size())), u32(claimedSize);
        u16(static_cast<uint32_t>(name.size())), u16(0);
    };
    u32(0x04034b50), sizes(), out += name, out += data;
    const auto directory = static_cast<uint32_t>(out.size());
    u32(0x02014b50), u16(20), sizes(), u16(0), u16(0), u16(0), u32(0), u32(0), out += name;
    const auto directorySize = static_cast<uint32_t>(out.size()) - directory;
    u32(0x06054b50), u16(0), u16(0), u16(1), u16(1), u32(directorySize), u32(directory), u16(0);
    return out;
}

// An archive of count empty stored entries ("e0000000", ...), written by hand: the writer
// would hold every entry. With zip64 the end record says 0xFFFF entries and the zip64 end
// record holds the count, the only way past 65535.
inline std::vector<uint8_t> ArchiveOfEmptyEntries(uint32_t count, bool zip64) {
    std::vector<uint8_t> out;
    out.reserve(size_t{count} * 100 + 200);
    auto u16 = [&out](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&u16](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
    auto u64 = [&u32](uint64_t v) { u32(static_cast<uint32_t>(v)), u32(static_cast<uint32_t>(v >> 32)); };
    auto name = [&out](uint32_t i) {
        char n[16];
        std::snprintf(n, sizeof n, "e%07u", i % 10000000u);
        out.insert(out.end(), n, n + 8);
    };
    std::vector<uint32_t> offsets(count);
    for (uint32_t i = 0; i < count; ++i) {
        offsets[i] = static_cast<uint32_t>(out.size());
        u32(0x04034b50), u16(10), u16(0), u16(0), u16(0), u16(0x21), u32(0), u32(0), u32(0), u16(8), u16(0), name(i);
    }
    const uint64_t directory = out.size();
    for (uint32_t i = 0; i < count; ++i) {
        u32(0x02014b50), u16(20), u16(10), u16(0), u16(0), u16(0), u16(0x21), u32(0), u32(0), u32(0), u16(8);
        u16(0), u16(0), u16(0), u16(0), u32(0), u32(offsets[i]), name(i);
    }
    const uint64_t directoryBytes = out.size() - directory;
    if (zip64) {
        const uint64_t end64 = out.size();
        u32(0x06064b50), u64(44), u16(45), u16(45), u32(0), u32(0), u64(count), u64(count), u64(directoryBytes),
            u64(directory);
        u32(0x07064b50), u32(0), u64(end64), u32(1);
    }
    const uint32_t shown = zip64 ? 0xffff : std::min<uint32_t>(count, 0xffff);
    u32(0x06054b50), u16(0), u16(0), u16(shown), u16(shown), u32(static_cast<uint32_t>(directoryBytes));
    u32(static_cast<uint32_t>(directory)), u16(0);
    return out;
}

// The bytes of a bundle whose entries are deflated (the writer stores them as they are), so
// that a small download can inflate to a lot.
inline std::string DeflatedBundleBytes(const std::vector<BundleEntry>& entries) {
    TempDir dir;
    const auto file = dir.path() / "deflated.zip";
    int code = 0;
    zip* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_TRUE(za);
    if (!za) return {};
    for (const BundleEntry& e : entries) {
        zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t at = src ? zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        EXPECT_GE(at, 0) << e.name;
        if (at >= 0) zip_set_file_compression(za, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 9);
    }
    EXPECT_EQ(zip_close(za), 0);
    return ReadAll(file);
}

// A PNG header of a w x h RGBA picture followed by `more` zero bytes: a file that starts as a
// picture and goes on for far longer than its pixels could take.
inline std::vector<uint8_t> PngHeaderThen(uint32_t w, uint32_t h, size_t more) {
    std::vector<uint8_t> bytes = PngOf(static_cast<int>(w), static_cast<int>(h), 5, 5, 5);
    bytes.resize(33);  // signature and header chunk
    bytes.resize(bytes.size() + more, 0);
    return bytes;
}

// What RgbaPng breaks in the picture it writes, or how it writes a sound one otherwise. Every
// fault leaves the header honest.
enum class PngFault {
    None,
    DataCheck,          // the inflated stream's own check (its last bytes)
    ChunkCrc,           // the data chunk's CRC
    NoEnd,              // the end chunk left out
    BadFilter,          // the last row names a filter there is not (5)
    FewerRows,          // one row short
    MoreRows,           // one row more than the picture has
    DataAfterTheStream, // a data chunk of more compressed bytes after the stream ended
    CriticalAfterData,  // a critical chunk between the data and the end chunk
    SplitData,          // sound: the data in three chunks, one of them empty
    Interlaced,         // sound: the rows in the seven passes of an interlaced picture
    TextAfterData,      // sound: an ancillary chunk between the data and the end chunk
};

// A w x h RGBA picture of one grey, written by hand so that a large one costs no pixels here.
inline std::vector<uint8_t> RgbaPng(uint32_t w, uint32_t h, PngFault fault = PngFault::None) {
    auto put32 = [](std::vector<uint8_t>& v, uint32_t x) {
        for (int shift = 24; shift >= 0; shift -= 8) v.push_back(static_cast<uint8_t>(x >> shift));
    };
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data, bool badCrc) {
        put32(out, static_cast<uint32_t>(data.size()));
        const size_t at = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        const uint32_t crc = Crc32({out.data() + at, out.size() - at});
        put32(out, badCrc ? crc ^ 1 : crc);
    };
    const bool interlaced = fault == PngFault::Interlaced;
    std::vector<uint8_t> header;
    put32(header, w), put32(header, h);
    header.insert(header.end(), {8, 6, 0, 0, static_cast<uint8_t>(interlaced ? 1 : 0)});
    chunk("IHDR", header, false);

    // The rows as (width, count) runs: the whole picture, or its seven passes.
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    if (interlaced) {
        const uint32_t x0[] = {0, 4, 0, 2, 0, 1, 0}, y0[] = {0, 0, 4, 0, 2, 0, 1};
        const uint32_t dx[] = {8, 8, 4, 4, 2, 2, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
        for (int p = 0; p < 7; ++p) {
            const uint32_t pw = w > x0[p] ? (w - x0[p] + dx[p] - 1) / dx[p] : 0;
            const uint32_t ph = h > y0[p] ? (h - y0[p] + dy[p] - 1) / dy[p] : 0;
            if (pw > 0 && ph > 0) runs.push_back({pw, ph});
        }
    } else {
        const uint32_t rows = fault == PngFault::FewerRows ? h - 1 : fault == PngFault::MoreRows ? h + 1 : h;
        runs.push_back({w, rows});
    }
    // Deflated a row at a time: a large picture's rows are never all here.
    auto deflated = [](const std::vector<std::pair<uint32_t, uint32_t>>& rowRuns, bool badLastFilter) {
        std::vector<uint8_t> data, piece(1 << 16), row;
        z_stream z{};
        EXPECT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
        auto feed = [&](const uint8_t* bytes, size_t size, int flush) {
            z.next_in = const_cast<uint8_t*>(bytes);
            z.avail_in = static_cast<uInt>(size);
            int rc = Z_OK;
            do {
                z.next_out = piece.data();
                z.avail_out = static_cast<uInt>(piece.size());
                rc = deflate(&z, flush);
                data.insert(data.end(), piece.data(), z.next_out);
            } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
        };
        for (size_t r = 0; r < rowRuns.size(); ++r)
            for (uint32_t y = 0; y < rowRuns[r].second; ++y) {
                row.assign(1 + size_t{rowRuns[r].first} * 4, 0x80);
                const bool last = r + 1 == rowRuns.size() && y + 1 == rowRuns[r].second;
                row[0] = last && badLastFilter ? 5 : 0;  // no filter, or one there is not
                feed(row.data(), row.size(), Z_NO_FLUSH);
            }
        feed(nullptr, 0, Z_FINISH);
        deflateEnd(&z);
        return data;
    };
    std::vector<uint8_t> data = deflated(runs, fault == PngFault::BadFilter);
    if (fault == PngFault::DataCheck) data.back() ^= 1;
    if (fault == PngFault::SplitData) {
        const size_t third = data.size() / 3;
        chunk("IDAT", {data.begin(), data.begin() + static_cast<long>(third)}, false);
        chunk("IDAT", {}, false);
        chunk("IDAT", {data.begin() + static_cast<long>(third), data.end()}, false);
    } else {
        chunk("IDAT", data, fault == PngFault::ChunkCrc);
    }
    if (fault == PngFault::DataAfterTheStream) chunk("IDAT", deflated({{1, 1}}, false), false);
    if (fault == PngFault::CriticalAfterData) chunk("ZZZZ", {1, 2, 3}, false);
    if (fault == PngFault::TextAfterData) chunk("tEXt", {'T', 'i', 't', 'l', 'e', 0, 'b', 'g'}, false);
    if (fault != PngFault::NoEnd) chunk("IEND", {}, false);
    return out;
}

// Serves bodies by address (404 for others) through the engine's fake HttpClient.
struct FakeServer {
    std::map<std::string, std::string> files;
    bool holdRequests = false;  // leave requests pending until Answer()
    std::vector<FakeRequestPtr> requests;  // across restarts

    // Registers a fake client on this engine (again after each restart).
    void Install(Engine& engine) {
        FakeHttpClient* client = &FakeHttpClient::Install(engine);
        client->OnEvery([this, client](FakeHttpRequest& req, size_t) {
            requests.push_back(client->requests().back());
            if (!holdRequests) Answer(req);
        });
    }
    void Answer(FakeHttpRequest& req) {
        auto it = files.find(req.url());
        if (it == files.end()) req.Answer(404, "not found");
        else req.Answer(200, it->second);
    }
    int Count() const { return static_cast<int>(requests.size()); }
    FakeHttpRequest& Last() const { return *requests.back(); }
};

}  // namespace hl::test
