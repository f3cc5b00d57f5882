// Shared pieces of the bundle tests: small pictures, bundle bytes, and a scripted HTTP fetch.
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

// A request the test completes by hand, or that is done from the start.
class FakeRequest final : public HttpRequest {
public:
    explicit FakeRequest(std::string url) : m_Url(std::move(url)) {}
    bool IsDone() const override { return done; }
    const HttpResponse& response() const override { return answer; }
    float DownloadProgress() const override { return done ? 1.0f : progress; }
    void Cancel() override {
        cancelled = true;
        answer = {};
        answer.error = "cancelled";
        done = true;
    }
    const std::string& url() const override { return m_Url; }

    bool done = false;
    bool cancelled = false;
    float progress = 0;
    HttpResponse answer;

private:
    std::string m_Url;
};

// Serves bodies by address (404 for others) and records every request.
struct FakeServer {
    std::map<std::string, std::string> files;
    bool holdRequests = false;  // leave requests pending until Answer()
    std::vector<std::shared_ptr<FakeRequest>> requests;

    std::function<HttpRequestPtr(const std::string&)> Fetch() {
        return [this](const std::string& url) -> HttpRequestPtr {
            auto req = std::make_shared<FakeRequest>(url);
            requests.push_back(req);
            if (!holdRequests) Answer(*req);
            return req;
        };
    }
    void Answer(FakeRequest& req) {
        auto it = files.find(req.url());
        req.answer.status = it == files.end() ? 404 : 200;
        req.answer.body = it == files.end() ? "not found" : it->second;
        req.done = true;
    }
    int Count() const { return static_cast<int>(requests.size()); }
};

}  // namespace hl::test
