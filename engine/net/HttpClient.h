// HttpClient: the engine's one way to make HTTP requests, an interface registered as an engine
// service (Engine::GetService<HttpClient>()); CurlHttpClient is the real one, tests register a
// fake. Results are read on the main thread.
//
// Rules:
// - Get and PostForm return at once with a request handle; poll IsDone() (or co_await
//   WaitRequest(req) in a step). Form fields are sent in the order given.
// - A request ends done with: a status and body (any status, 500 included), or an error text
//   (connection refused, timeout, cancelled). ok() is true only for a 2xx answer.
// - silenceSeconds: the request ends with an error once nothing arrived for that long (a slow
//   download that keeps arriving goes on). A negative value takes the client's default, the
//   setting "net.silenceSeconds"; 0 means none. timeoutSeconds limits the whole request; 0
//   means none. Cancel ends the request at once with the error "cancelled".
// - minBytesPerSecond over slowSeconds: the request ends with an error once it went slower
//   than that for that many whole seconds, so an answer dripped just often enough to beat
//   the silence limit still ends. 0 in either means none.
// - maxBodyBytes: a body longer than that (announced or arriving) ends the request with the
//   error "answer too large" and nothing of it is kept. A negative value takes the client's
//   default, the setting "net.maxBodyBytes". The body is never reserved from what the answer
//   announces: it grows only with what arrives.
// - bodyBudget: requests that name one budget share it. A request is started only once its
//   maxBodyBytes fit in what the budget has left (one larger than the whole budget runs alone),
//   in the order asked; until then it waits, and its limits do not run. Its room comes back
//   when it ends with an error (its body dropped) or when its last handle is released; once
//   answered it keeps only the room its body takes.
// - No transfer coding but chunked is taken, nor any content coding (the client asks for
//   none): such an answer ends with an error naming the coding before any of its body is
//   decoded, so a few kilobytes cannot unpack into a huge body inside a frame.
#pragma once
#include <atomic>
#include <cstdint>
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

// Room for the bodies of several requests at once; safe to give back from any thread.
class HttpBodyBudget {
public:
    explicit HttpBodyBudget(int64_t bytes) : m_Bytes(bytes) {}
    int64_t bytes() const { return m_Bytes; }
    int64_t taken() const { return m_Taken.load(); }
    // Takes the room when it fits, or when none is taken.
    bool TryTake(int64_t bytes);
    void GiveBack(int64_t bytes) { m_Taken -= bytes; }

private:
    const int64_t m_Bytes;
    std::atomic<int64_t> m_Taken{0};
};

struct HttpRequestOptions {
    double timeoutSeconds = 0;
    double silenceSeconds = -1;
    int64_t maxBodyBytes = -1;
    double minBytesPerSecond = 0;
    double slowSeconds = 0;
    std::shared_ptr<HttpBodyBudget> bodyBudget;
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
    virtual ~HttpClient() = default;
    virtual HttpRequestPtr Get(const std::string& url, HttpRequestOptions options = {}) = 0;
    virtual HttpRequestPtr PostForm(const std::string& url,
                                    const std::vector<std::pair<std::string, std::string>>& fields,
                                    HttpRequestOptions options = {}) = 0;
    // Certificates (PEM) to trust for https instead of the system's, for later requests; empty
    // goes back to the system's. Peers are always verified.
    virtual void SetCaFile(const std::string& pemFile) = 0;
};

// The silence limit every request gets unless it names its own: "net.silenceSeconds".
constexpr const char* kHttpSilenceSetting = "net.silenceSeconds";
constexpr double kHttpSilenceDefault = 20;
// The body limit every request gets unless it names its own: "net.maxBodyBytes". The body is
// held whole in memory; a bundle, the largest answer the game takes, has a cap of its own.
constexpr const char* kHttpMaxBodySetting = "net.maxBodyBytes";
constexpr int64_t kHttpMaxBodyDefault = 256ll * 1024 * 1024;
// The error of a request whose body went over its limit.
constexpr const char* kHttpTooLargeError = "answer too large";
// The start of the error of an answer in a coding the client does not take ("gzip, chunked").
constexpr const char* kHttpCodingError = "answer in a coding not asked for: ";

// HTTP on libcurl's multi interface, polled once a frame from the engine's Input phase, and
// once more after the updates when a request was handed to curl in that frame, so it is sent
// then and its answer read in the next frame's input; nothing blocks the main thread. While
// transfers run, its sockets are watched by the engine's Wake, so the wait between frames ends
// as soon as one has something to read and that next frame comes at once.
class CurlHttpClient final : public HttpClient {
public:
    // Hooks its polling into the engine's Input and AfterUpdate phases; unhooks and cancels all
    // when destroyed.
    explicit CurlHttpClient(Engine& engine);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestPtr Get(const std::string& url, HttpRequestOptions options = {}) override;
    HttpRequestPtr PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                            HttpRequestOptions options = {}) override;
    void SetCaFile(const std::string& pemFile) override;
    // Starts requests whose budget has room, moves transfers on, ends silent ones and
    // completes finished requests; the engine calls it every frame.
    void Poll();
    // Requests not yet done, those waiting for room in their budget included.
    size_t ActiveCount() const;
    // Grows whenever a transfer moved on (bytes in or out) or ended: a sign of progress.
    uint64_t Activity() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

// The engine's HttpClient service, or a new CurlHttpClient registered as it when there is none
// (a test that registered a fake keeps it); it lives until the engine clears its services.
HttpClient& InstallHttpClient(Engine& engine);

// In a step: co_await WaitRequest(req);
inline WaitUntil WaitRequest(HttpRequestPtr req) {
    return WaitUntil{[req] { return req->IsDone(); }};
}

}  // namespace hl
