// Placeholder until the libcurl transport lands: every request fails at once.
#include "engine/net/HttpClient.h"

namespace hl {

namespace {
class FailedRequest final : public HttpRequest {
public:
    explicit FailedRequest(std::string u) : m_Url(std::move(u)) { m_Response.error = "network not available"; }
    bool IsDone() const override { return true; }
    const HttpResponse& response() const override { return m_Response; }
    float DownloadProgress() const override { return 1; }
    void Cancel() override {}
    const std::string& url() const override { return m_Url; }

private:
    std::string m_Url;
    HttpResponse m_Response;
};
}  // namespace

struct HttpClient::Impl {};
HttpClient::HttpClient(Engine&) : m_Impl(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;
HttpRequestPtr HttpClient::Get(const std::string& url, HttpRequestOptions) { return std::make_shared<FailedRequest>(url); }
HttpRequestPtr HttpClient::PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>&,
                                    HttpRequestOptions) {
    return std::make_shared<FailedRequest>(url);
}
void HttpClient::Poll() {}
size_t HttpClient::ActiveCount() const { return 0; }

}  // namespace hl
