// FakeHttpClient: the tests' HttpClient. It records every request; a responder registered for
// an address path (or for every other request) answers a request the moment it is made; a
// request no responder took waits until the test answers or fails it by hand. Install registers it as the engine's HttpClient service, so
// it goes away with the engine.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"

namespace hl::test {

class FakeHttpRequest final : public HttpRequest {
public:
    FakeHttpRequest(std::string method, std::string url) : method(std::move(method)), m_Url(std::move(url)) {}
    bool IsDone() const override { return m_Done; }
    const HttpResponse& response() const override { return m_Response; }
    float DownloadProgress() const override { return m_Done ? 1.f : progress; }
    void Cancel() override {
        if (m_Done) return;
        cancelled = true;
        Fail("cancelled");
    }
    const std::string& url() const override { return m_Url; }
    // The address without scheme, host and query: "/GetServerTimer".
    std::string path() const {
        size_t begin = m_Url.find("://");
        begin = begin == std::string::npos ? 0 : m_Url.find('/', begin + 3);
        if (begin == std::string::npos) return "/";
        return m_Url.substr(begin, m_Url.find('?', begin) - begin);
    }

    void Answer(long status, std::string body) {
        m_Response.status = status;
        m_Response.body = std::move(body);
        m_Done = true;
    }
    void Fail(std::string error) {
        m_Response.error = std::move(error);
        m_Done = true;
    }

    std::string method;  // "GET", "POST"
    std::vector<std::pair<std::string, std::string>> fields;
    HttpRequestOptions options;
    double sentAt = 0;  // the engine's frame time when it was made
    float progress = 0;
    bool cancelled = false;

private:
    std::string m_Url;
    HttpResponse m_Response;
    bool m_Done = false;
};
using FakeRequestPtr = std::shared_ptr<FakeHttpRequest>;

class FakeHttpClient final : public HttpClient {
public:
    // Answers a request as it is made; index counts the requests to the same path.
    using Responder = std::function<void(FakeHttpRequest&, size_t index)>;

    explicit FakeHttpClient(Engine& engine) : m_Engine(engine) {}

    // A new fake as the engine's HttpClient, in place of any other.
    static FakeHttpClient& Install(Engine& engine) {
        auto fake = std::make_shared<FakeHttpClient>(engine);
        FakeHttpClient& ref = *fake;
        engine.SetService<HttpClient>(std::move(fake));
        return ref;
    }

    // Requests to this path are answered by the responder (an empty one: they wait).
    void On(const std::string& path, Responder responder) {
        for (auto& route : m_Routes)
            if (route.path == path) {
                route.responder = std::move(responder);
                return;
            }
        m_Routes.push_back({path, std::move(responder)});
    }

    // Answers every request no path's responder took.
    void OnEvery(Responder responder) { m_Every = std::move(responder); }

    HttpRequestPtr Get(const std::string& url, HttpRequestOptions options = {}) override {
        return Make("GET", url, {}, options);
    }
    HttpRequestPtr PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                            HttpRequestOptions options = {}) override {
        return Make("POST", url, fields, options);
    }
    void SetCaFile(const std::string& pemFile) override { caFile = pemFile; }

    const std::vector<FakeRequestPtr>& requests() const { return m_Requests; }
    void ClearRequests() { m_Requests.clear(); }
    std::vector<FakeRequestPtr> RequestsTo(std::string_view path) const {
        std::vector<FakeRequestPtr> out;
        for (auto& r : m_Requests)
            if (r->path() == path) out.push_back(r);
        return out;
    }

    std::string caFile;

private:
    struct Route {
        std::string path;
        Responder responder;
    };

    HttpRequestPtr Make(std::string method, const std::string& url,
                        const std::vector<std::pair<std::string, std::string>>& fields, HttpRequestOptions options) {
        auto r = std::make_shared<FakeHttpRequest>(std::move(method), url);
        r->fields = fields;
        r->options = options;
        r->sentAt = m_Engine.frame().time;
        m_Requests.push_back(r);
        const std::string path = r->path();
        const size_t index = RequestsTo(path).size() - 1;
        for (auto& route : m_Routes)
            if (route.path == path) {
                if (route.responder) route.responder(*r, index);
                return r;
            }
        if (m_Every) m_Every(*r, index);
        return r;
    }

    Engine& m_Engine;
    std::vector<Route> m_Routes;
    Responder m_Every;
    std::vector<FakeRequestPtr> m_Requests;
};

// The server clock's answer for a time text.
inline std::string ServerTimeBody(const std::string& timeText) {
    return R"({"Item":[{"servertime":")" + timeText + R"("}]})";
}

}  // namespace hl::test
