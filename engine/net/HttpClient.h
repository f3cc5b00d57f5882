// HttpClient: asynchronous HTTP on libcurl's multi interface, polled once a frame from the
// engine's Input phase; nothing blocks the main thread. Results are read on the main thread.
//
// Rules:
// - Get and PostForm return at once with a request handle; poll IsDone() (or co_await
//   WaitRequest(req) in a step). Form fields are sent in the order given.
// - A request ends done with: a status and body (any status, 500 included), or an error text
//   (connection refused, timeout, cancelled). ok() is true only for a 2xx answer.
// - timeoutSeconds 0 means no timeout of its own. Cancel ends the request at once with the
//   error "cancelled".
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Step.h"

namespace hl {

class Engine;

struct HttpResponse {
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // names as sent, in order
    std::string error;  // empty when an answer arrived
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpRequestOptions {
    double timeoutSeconds = 0;
};

class HttpRequest {
public:
    virtual ~HttpRequest() = default;
    virtual bool IsDone() const = 0;
    virtual const HttpResponse& response() const = 0;
    // 0..1 while the body arrives (0 while the size is unknown), 1 when done.
    virtual float DownloadProgress() const = 0;
    virtual void Cancel() = 0;
    virtual const std::string& url() const = 0;
};
using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class HttpClient {
public:
    // Hooks its polling into the engine's Input phase; unhooks and cancels all when destroyed.
    explicit HttpClient(Engine& engine);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestPtr Get(const std::string& url, HttpRequestOptions options = {});
    HttpRequestPtr PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                            HttpRequestOptions options = {});
    // Moves transfers on and completes finished requests; the engine calls it every frame.
    void Poll();
    size_t ActiveCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

// Makes the engine's one HttpClient service (or returns the one already set); it lives until
// the engine clears its services.
HttpClient& InstallHttpClient(Engine& engine);

// In a step: co_await WaitRequest(req);
inline WaitUntil WaitRequest(HttpRequestPtr req) {
    return WaitUntil{[req] { return req->IsDone(); }};
}

}  // namespace hl
