// Shared pieces of the bundle tests: small pictures, bundle bytes, and a scripted server.
#pragma once
#include <gtest/gtest.h>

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
