// CurlHttpClient on libcurl's multi interface: one easy handle per request, moved on by Poll.
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <sys/select.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hl {

namespace {

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

bool NamedAs(std::string_view name, std::string_view wanted) {
    return name.size() == wanted.size() && std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Whether every coding a Transfer-Encoding or Content-Encoding header lists is one the client
// takes as it comes: chunked framing, or no coding at all.
bool CodingsTaken(std::string_view header, std::string_view list) {
    const bool transfer = NamedAs(header, "Transfer-Encoding");
    if (!transfer && !NamedAs(header, "Content-Encoding")) return true;
    for (size_t at = 0; at <= list.size();) {
        size_t comma = list.find(',', at);
        if (comma == std::string_view::npos) comma = list.size();
        const std::string coding = Trim(list.substr(at, comma - at));
        at = comma + 1;
        if (coding.empty() || NamedAs(coding, transfer ? "chunked" : "identity")) continue;
        return false;
    }
    return true;
}

}  // namespace

bool HttpBodyBudget::TryTake(int64_t bytes) {
    int64_t taken = m_Taken.load();
    do {
        if (taken > 0 && taken + bytes > m_Bytes) return false;
    } while (!m_Taken.compare_exchange_weak(taken, taken + bytes));
    return true;
}

class CurlRequest;

// What a running request knows of its client: enough to take itself out of the transfers.
struct RequestHost {
    virtual void Finish(CURL* easy, std::string error) = 0;
    uint64_t activity = 0;  // transfers that moved on or ended, counted on the main thread

protected:
    ~RequestHost() = default;
};

class CurlRequest final : public HttpRequest {
public:
    using Clock = std::chrono::steady_clock;

    CurlRequest(std::string url, HttpRequestOptions options)
        : m_Url(std::move(url)), m_Options(options), m_LastActivity(Clock::now()) {
        m_Easy = curl_easy_init();
        m_ErrorBuffer[0] = '\0';
    }
    ~CurlRequest() override {
        if (m_Easy) curl_easy_cleanup(m_Easy);
        curl_slist_free_all(m_Headers);
        GiveRoomBack();
    }

    bool IsDone() const override { return m_Done; }
    const HttpResponse& response() const override { return m_Response; }
    float DownloadProgress() const override { return m_Done ? 1.0f : m_Progress; }
    const std::string& url() const override { return m_Url; }
    void Cancel() override {
        if (m_Done) return;
        if (m_Owner && m_Easy) {
            m_Owner->Finish(m_Easy, "cancelled");  // may release the last owner but us: *this stays alive
        } else {
            Complete("cancelled");
        }
    }

    CURL* easy() const { return m_Easy; }
    void SetOwner(RequestHost* owner) { m_Owner = owner; }

    const std::shared_ptr<HttpBodyBudget>& budget() const { return m_Options.bodyBudget; }
    // Takes this request's room in its budget; true when it has none to take.
    bool TakeRoom() {
        if (!m_Options.bodyBudget) return true;
        const int64_t room = std::max<int64_t>(0, m_Options.maxBodyBytes);
        if (!m_Options.bodyBudget->TryTake(room)) return false;
        m_Room = room;
        return true;
    }
    // The transfer begins now: its silence counts from here, not from when it was asked.
    void Begin() { m_LastActivity = Clock::now(); }

    // True once nothing arrived for longer than the request's silence limit.
    bool SilentTooLong(Clock::time_point now) const {
        return m_Options.silenceSeconds > 0 &&
               std::chrono::duration<double>(now - m_LastActivity).count() > m_Options.silenceSeconds;
    }
    std::string SilenceError() const {
        char text[80];
        std::snprintf(text, sizeof text, "timed out: nothing arrived for %g s", m_Options.silenceSeconds);
        return text;
    }

    // Sets the common options; false when curl could not make a handle.
    bool Configure() {
        if (!m_Easy) return false;
        curl_easy_setopt(m_Easy, CURLOPT_URL, m_Url.c_str());
        curl_easy_setopt(m_Easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_Easy, CURLOPT_ERRORBUFFER, m_ErrorBuffer);
        curl_easy_setopt(m_Easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(m_Easy, CURLOPT_MAXREDIRS, 10L);
        // Plain web addresses only, also after a redirect: no file://, no other schemes.
        curl_easy_setopt(m_Easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_Easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_Easy, CURLOPT_WRITEFUNCTION, &CurlRequest::OnBody);
        curl_easy_setopt(m_Easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_Easy, CURLOPT_HEADERFUNCTION, &CurlRequest::OnHeader);
        curl_easy_setopt(m_Easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(m_Easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_Easy, CURLOPT_XFERINFOFUNCTION, &CurlRequest::OnProgress);
        curl_easy_setopt(m_Easy, CURLOPT_XFERINFODATA, this);
        if (m_Options.timeoutSeconds > 0) {
            long ms = std::max(1L, static_cast<long>(m_Options.timeoutSeconds * 1000.0));
            curl_easy_setopt(m_Easy, CURLOPT_TIMEOUT_MS, ms);
        }
        if (m_Options.minBytesPerSecond > 0 && m_Options.slowSeconds > 0) {
            curl_easy_setopt(m_Easy, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, static_cast<long>(m_Options.minBytesPerSecond)));
            curl_easy_setopt(m_Easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(m_Options.slowSeconds)));
        }
        // An announced length over the limit is refused before its body comes; OnBody stops
        // one that arrives without announcing it.
        if (m_Options.maxBodyBytes >= 0)
            curl_easy_setopt(m_Easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_Options.maxBodyBytes));
        return true;
    }

    void SetFormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
        std::string body;
        for (const auto& [name, value] : fields) {
            if (!body.empty()) body += '&';
            body += Escape(name);
            body += '=';
            body += Escape(value);
        }
        // No "Expect: 100-continue": a server that ignores it would cost every larger form a second.
        m_Headers = curl_slist_append(m_Headers, "Expect:");
        curl_easy_setopt(m_Easy, CURLOPT_HTTPHEADER, m_Headers);
        curl_easy_setopt(m_Easy, CURLOPT_POST, 1L);
        curl_easy_setopt(m_Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(m_Easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }

    // Ends the request; the status comes from curl when an answer arrived.
    void Complete(std::string error) {
        if (m_Done) return;
        if (m_Easy && error.empty()) {
            long status = 0;
            curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &status);
            m_Response.status = status;
        }
        m_Response.error = std::move(error);
        // A failed request's body is no answer: its room goes back to the budget at once. An
        // answered one keeps only what its body holds, so answers waiting to be handled take
        // what they are, not their cap, and the next requests start.
        if (!m_Response.error.empty() && m_Options.bodyBudget) {
            std::string().swap(m_Response.body);
            GiveRoomBack();
        } else if (m_Options.bodyBudget) {
            const int64_t held = static_cast<int64_t>(m_Response.body.capacity());
            if (m_Room > held) {
                m_Options.bodyBudget->GiveBack(m_Room - held);
                m_Room = held;
            }
        }
        m_Owner = nullptr;
        m_Done = true;
        if (m_Easy) {
            curl_easy_cleanup(m_Easy);
            m_Easy = nullptr;
        }
    }

    std::string ErrorText(CURLcode code) const {
        if (!m_RefusedCoding.empty()) return kHttpCodingError + m_RefusedCoding;
        if (m_TooLarge || code == CURLE_FILESIZE_EXCEEDED) return kHttpTooLargeError;
        std::string text = m_ErrorBuffer[0] ? std::string(m_ErrorBuffer) : std::string(curl_easy_strerror(code));
        return text.empty() ? "request failed" : text;
    }

private:
    void GiveRoomBack() {
        if (m_Room > 0 && m_Options.bodyBudget) m_Options.bodyBudget->GiveBack(m_Room);
        m_Room = 0;
    }

    std::string Escape(const std::string& s) {
        char* e = curl_easy_escape(m_Easy, s.data(), static_cast<int>(s.size()));
        std::string out = e ? e : "";
        curl_free(e);
        return out;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<CurlRequest*>(user);
        self->m_LastActivity = Clock::now();
        const size_t n = size * count;
        if (self->m_Options.maxBodyBytes >= 0 &&
            self->m_Response.body.size() + n > static_cast<uint64_t>(self->m_Options.maxBodyBytes)) {
            self->m_TooLarge = true;
            std::string().swap(self->m_Response.body);
            return CURL_WRITEFUNC_ERROR;
        }
        self->m_Response.body.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<CurlRequest*>(user);
        self->m_LastActivity = Clock::now();
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            // A new answer begins (after a redirect or a 100 Continue): keep only the last one's headers.
            self->m_Response.headers.clear();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string name = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
            // Stopped here, before the body: curl would unpack it inside the frame's poll.
            if (!CodingsTaken(name, value)) {
                self->m_RefusedCoding = name + ": " + value;
                return 0;
            }
            self->m_Response.headers.emplace_back(std::move(name), std::move(value));
        }
        return size * count;
    }

    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t ulNow) {
        auto* self = static_cast<CurlRequest*>(user);
        // A form still going out counts as activity too.
        if (dlNow != self->m_SeenDown || ulNow != self->m_SeenUp) {
            self->m_SeenDown = dlNow;
            self->m_SeenUp = ulNow;
            self->m_LastActivity = Clock::now();
            if (self->m_Owner) ++self->m_Owner->activity;
        }
        if (dlTotal > 0) self->m_Progress = std::clamp(static_cast<float>(dlNow) / static_cast<float>(dlTotal), 0.0f, 1.0f);
        return 0;
    }

    std::string m_Url;
    HttpRequestOptions m_Options;
    Clock::time_point m_LastActivity;
    curl_off_t m_SeenDown = 0, m_SeenUp = 0;
    CURL* m_Easy = nullptr;
    curl_slist* m_Headers = nullptr;
    RequestHost* m_Owner = nullptr;
    HttpResponse m_Response;
    float m_Progress = 0;
    int64_t m_Room = 0;
    std::string m_RefusedCoding;
    bool m_Done = false;
    bool m_TooLarge = false;
    char m_ErrorBuffer[CURL_ERROR_SIZE];
};

struct CurlHttpClient::Impl final : RequestHost {
    // The caller's limits, the silence limit from the settings when it names none.
    HttpRequestOptions Limits(HttpRequestOptions options) const {
        if (options.silenceSeconds < 0)
            options.silenceSeconds = engine->settings().GetDouble(kHttpSilenceSetting, kHttpSilenceDefault);
        if (options.maxBodyBytes < 0)
            options.maxBodyBytes = static_cast<int64_t>(
                engine->settings().GetDouble(kHttpMaxBodySetting, static_cast<double>(kHttpMaxBodyDefault)));
        return options;
    }

    Engine* engine = nullptr;
    int hookId = 0, sendHookId = 0, watchId = 0;
    // A request was handed to curl since the last perform: it goes out in the same frame.
    bool unsent = false;
    CURLM* multi = nullptr;
    std::map<CURL*, std::shared_ptr<CurlRequest>> active;
    // Requests waiting for room in their budget, in the order asked.
    std::deque<std::shared_ptr<CurlRequest>> waiting;
    std::string caFile;

    HttpRequestPtr Start(std::shared_ptr<CurlRequest> req);
    void Transfer(const std::shared_ptr<CurlRequest>& req);
    void StartWaiting();
    void Finish(CURL* easy, std::string error) override;
};

HttpRequestPtr CurlHttpClient::Impl::Start(std::shared_ptr<CurlRequest> req) {
    if (!multi || !req->easy()) {
        req->Complete("network not available");
        return req;
    }
    if (!caFile.empty()) curl_easy_setopt(req->easy(), CURLOPT_CAINFO, caFile.c_str());
    req->SetOwner(this);
    const bool queued = req->budget() && std::any_of(waiting.begin(), waiting.end(), [&](const auto& w) {
                            return w->budget() == req->budget();
                        });
    if (queued || !req->TakeRoom()) {
        waiting.push_back(req);
        return req;
    }
    Transfer(req);
    return req;
}

void CurlHttpClient::Impl::Transfer(const std::shared_ptr<CurlRequest>& req) {
    if (CURLMcode rc = curl_multi_add_handle(multi, req->easy()); rc != CURLM_OK) {
        req->Complete(curl_multi_strerror(rc));
        return;
    }
    req->Begin();
    active[req->easy()] = req;
    unsent = true;
}

void CurlHttpClient::Impl::StartWaiting() {
    // In the order asked within each budget: a large request is not overtaken for ever.
    std::set<HttpBodyBudget*> full;
    for (auto it = waiting.begin(); it != waiting.end();) {
        HttpBodyBudget* budget = (*it)->budget().get();
        if (full.count(budget) || !(*it)->TakeRoom()) {
            full.insert(budget);
            ++it;
            continue;
        }
        std::shared_ptr<CurlRequest> req = std::move(*it);
        it = waiting.erase(it);
        ++activity;
        Transfer(req);
    }
}

void CurlHttpClient::Impl::Finish(CURL* easy, std::string error) {
    std::shared_ptr<CurlRequest> req;
    if (auto it = active.find(easy); it != active.end()) {
        req = it->second;
        active.erase(it);
        curl_multi_remove_handle(multi, easy);
    } else if (auto w = std::find_if(waiting.begin(), waiting.end(), [&](const auto& r) { return r->easy() == easy; });
               w != waiting.end()) {
        req = std::move(*w);
        waiting.erase(w);
    } else {
        return;
    }
    ++activity;
    req->Complete(std::move(error));
}

CurlHttpClient::CurlHttpClient(Engine& engine) : m_Impl(std::make_unique<Impl>()) {
    GlobalInitOnce();
    m_Impl->engine = &engine;
    m_Impl->multi = curl_multi_init();
    if (!m_Impl->multi) Log::Error("HTTP: curl_multi_init failed, every request will fail");
    m_Impl->hookId = engine.AddFrameHook(Engine::Phase::Input, [this] { Poll(); });
    // What the frame's updates and steps asked for is sent before the frame ends, so its answer
    // is read in the next frame's input instead of a frame later. A new connection opens in one
    // turn and the request goes out in the next: a few turns, none of which waits.
    m_Impl->sendHookId = engine.AddFrameHook(Engine::Phase::AfterUpdate, [this] {
        if (!m_Impl->unsent) return;
        for (int turn = 0; turn < 3; ++turn) Poll();
    });
    // The frame wait ends once a transfer's socket has something for curl, so an answer is read
    // when it arrives instead of at the next frame's poll. Only while transfers run: an idle
    // connection kept for later (or closed by its server) must not wake a still screen.
    m_Impl->watchId = engine.wake().AddWatch([this](std::vector<pollfd>& fds) {
        if (!m_Impl->multi || m_Impl->active.empty()) return;
        fd_set in, out, err;
        FD_ZERO(&in);
        FD_ZERO(&out);
        FD_ZERO(&err);
        int highest = -1;
        if (curl_multi_fdset(m_Impl->multi, &in, &out, &err, &highest) != CURLM_OK) return;
        for (int fd = 0; fd <= highest; ++fd) {
            const short events = static_cast<short>((FD_ISSET(fd, &in) ? POLLIN : 0) | (FD_ISSET(fd, &out) ? POLLOUT : 0));
            if (events) fds.push_back({fd, events, 0});
        }
    });
}

CurlHttpClient::~CurlHttpClient() {
    m_Impl->engine->RemoveFrameHook(m_Impl->hookId);
    m_Impl->engine->RemoveFrameHook(m_Impl->sendHookId);
    m_Impl->engine->wake().RemoveWatch(m_Impl->watchId);
    while (!m_Impl->active.empty()) m_Impl->Finish(m_Impl->active.begin()->first, "cancelled");
    while (!m_Impl->waiting.empty()) m_Impl->Finish(m_Impl->waiting.front()->easy(), "cancelled");
    if (m_Impl->multi) curl_multi_cleanup(m_Impl->multi);
}

HttpRequestPtr CurlHttpClient::Get(const std::string& url, HttpRequestOptions options) {
    auto req = std::make_shared<CurlRequest>(url, m_Impl->Limits(options));
    if (!req->Configure()) {
        req->Complete("network not available");
        return req;
    }
    curl_easy_setopt(req->easy(), CURLOPT_HTTPGET, 1L);
    return m_Impl->Start(std::move(req));
}

HttpRequestPtr CurlHttpClient::PostForm(const std::string& url,
                                        const std::vector<std::pair<std::string, std::string>>& fields,
                                        HttpRequestOptions options) {
    auto req = std::make_shared<CurlRequest>(url, m_Impl->Limits(options));
    if (!req->Configure()) {
        req->Complete("network not available");
        return req;
    }
    req->SetFormBody(fields);
    return m_Impl->Start(std::move(req));
}

void CurlHttpClient::SetCaFile(const std::string& pemFile) { m_Impl->caFile = pemFile; }

void CurlHttpClient::Poll() {
    if (!m_Impl->multi) return;
    if (!m_Impl->waiting.empty()) m_Impl->StartWaiting();
    if (m_Impl->active.empty()) return;
    m_Impl->unsent = false;
    int running = 0;
    curl_multi_perform(m_Impl->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_Impl->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        auto it = m_Impl->active.find(easy);
        if (it == m_Impl->active.end()) continue;
        std::string error = result == CURLE_OK ? std::string() : it->second->ErrorText(result);
        m_Impl->Finish(easy, std::move(error));
    }
    const auto now = CurlRequest::Clock::now();
    std::vector<CURL*> silent;
    for (const auto& [easy, req] : m_Impl->active)
        if (req->SilentTooLong(now)) silent.push_back(easy);
    for (CURL* easy : silent) {
        auto it = m_Impl->active.find(easy);
        if (it != m_Impl->active.end()) m_Impl->Finish(easy, it->second->SilenceError());
    }
}

size_t CurlHttpClient::ActiveCount() const { return m_Impl->active.size() + m_Impl->waiting.size(); }

uint64_t CurlHttpClient::Activity() const { return m_Impl->activity; }

HttpClient& InstallHttpClient(Engine& engine) {
    if (auto* existing = engine.GetService<HttpClient>()) return *existing;
    auto client = std::make_shared<CurlHttpClient>(engine);
    HttpClient& ref = *client;
    engine.SetService<HttpClient>(std::move(client));
    return ref;
}

}  // namespace hl
