// FakeHttp: an HttpRequest a test completes by hand, and a poster that records every request,
// for code that takes its requests through a seam.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"

namespace hl::test {

class FakeHttpRequest : public HttpRequest {
public:
    explicit FakeHttpRequest(std::string url) : m_Url(std::move(url)) {}
    bool IsDone() const override { return m_Done; }
    const HttpResponse& response() const override { return m_Response; }
    float DownloadProgress() const override { return m_Done ? 1.f : 0.f; }
    void Cancel() override {
        if (m_Done) return;
        cancelled = true;
        Fail("cancelled");
    }
    const std::string& url() const override { return m_Url; }

    void Answer(long status, std::string body) {
        m_Response.status = status;
        m_Response.body = std::move(body);
        m_Done = true;
    }
    void Fail(std::string error) {
        m_Response.error = std::move(error);
        m_Done = true;
    }

    bool cancelled = false;
    std::vector<std::pair<std::string, std::string>> fields;
    double sentAt = 0;

private:
    std::string m_Url;
    HttpResponse m_Response;
    bool m_Done = false;
};

// Records requests; `respond` (when set) may answer a request the moment it is made.
struct FakePoster {
    std::vector<std::shared_ptr<FakeHttpRequest>> requests;
    std::function<void(FakeHttpRequest&, size_t index)> respond;

    HttpRequestPtr Post(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                        double now) {
        auto r = std::make_shared<FakeHttpRequest>(url);
        r->fields = fields;
        r->sentAt = now;
        requests.push_back(r);
        if (respond) respond(*r, requests.size() - 1);
        return r;
    }
};

}  // namespace hl::test
