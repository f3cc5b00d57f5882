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
