// ServiceCalls: the answers, the record and the repeat rule of the coupon and event clients.
#include "game/rewards/ServiceCalls.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "game/framework/clock/ServerTimeAnswer.h"

namespace hl {

namespace {

// Parsing runs with exceptions turned off, so malformed text comes back as a discarded value
// instead of throwing. A numeric code such as {"code":0} is rejected as well, so callers can rely
// on "code" being text.
std::optional<nlohmann::json> AnswerObject(std::string_view text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto code = json.find("code");
    if (code == json.end() || !code->is_string()) return std::nullopt;
    return json;
}

std::string PathOf(std::string_view url) {
    size_t begin = url.find("://");
    begin = begin == std::string_view::npos ? 0 : url.find('/', begin + 3);
    if (begin == std::string_view::npos) return "/";
    // With no '?' the length is npos minus begin, still longer than the rest, and substr clamps it
    // to the end of the text.
    return std::string(url.substr(begin, url.find('?', begin) - begin));
}

// A stopped step's request ends at once instead of running on unheard.
struct CancelOnExit {
    HttpRequestPtr req;
    ~CancelOnExit() {
        if (req && !req->IsDone()) req->Cancel();
    }
};

}  // namespace

std::optional<nlohmann::json> ReadServiceAnswer(std::string_view body) {
    if (auto as = AnswerObject(body)) return as;
    return AnswerObject(UnescapeServerText(body));
}

std::string AnswerText(const nlohmann::json& answer, const char* name) {
    auto it = answer.find(name);
    return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int AnswerCount(const nlohmann::json& value) {
    if (!value.is_number()) return 0;
    // Going through float rounds integers above 2^24: 16777217 is read as 16777216.
    const float f = value.get<float>();
    // Outside the int range (or not a number at all) there is no amount to read.
    if (!std::isfinite(f) || f >= 2147483648.f || f <= -2147483649.f) return 0;
    return static_cast<int>(f);
}

ServiceReward::ServiceReward(const nlohmann::json& element) {
    if (!element.is_object()) return;
    if (auto it = element.find("compIdx"); it != element.end()) compIdx = AnswerCount(*it);
    if (auto it = element.find("compCnt"); it != element.end()) compCnt = AnswerCount(*it);
    compDesc = AnswerText(element, "compDesc");
}

// Keyed by path, so requests that differ only in their query share one count.
void ServiceRecord::Note(const std::string& url) {
    const std::string path = PathOf(url);
    auto it = m_Sent.find(path);
    if (it == m_Sent.end()) it = m_Sent.emplace(path, 0).first;
    ++it->second;
    ++m_Total;
}

int ServiceRecord::Sent(std::string_view path) const {
    auto it = m_Sent.find(path);
    return it == m_Sent.end() ? 0 : it->second;
}

// The state is not reset here: repeats or a success left from an earlier run would carry over, so
// a reused state needs Reset first.
Step RunServiceAttempts(const ServiceCall& call, ServiceStep& state) {
    for (;;) {
        Engine& engine = Engine::Current();
        HttpRequestOptions options;
        options.timeoutSeconds = engine.settings().GetDouble(kServiceTimeoutSetting, kServiceTimeoutDefault);
        options.maxBodyBytes = kMaxServiceAnswerBytes;
        // Lives in the coroutine's frame for one turn of the loop. A step destroyed during the
        // wait below cancels the request through it; after a normal wait the request is done and
        // nothing is cancelled.
        CancelOnExit sent{InstallHttpClient(engine).Get(call.url, options)};
        // Counted before the wait, so failed and cancelled requests count too, and each repeat
        // counts again.
        if (call.record) call.record->Note(call.url);
        co_await WaitRequest(sent.req);
        const HttpResponse& res = sent.req->response();
        if (!res.ok()) {
            Log::Write(call.failureLevel, call.logPrefix + "www error:" +
                                              (res.error.empty() ? "HTTP " + std::to_string(res.status) : res.error));
        } else if (res.body.empty()) {
            Log::Write(call.failureLevel, call.logPrefix + "null text");
        } else if (auto answer = ReadServiceAnswer(res.body)) {
            // Kept before it is judged, so a refusal's code and text can still be read from the
            // state after the step ends without success.
            state.answer = std::move(answer);
            if (call.take && call.take(*state.answer)) {
                state.success = true;
                co_return;
            }
            if (call.settles && call.settles(*state.answer)) co_return;
        } else {
            Log::Write(call.failureLevel, call.logPrefix + "unreadable answer");
        }
        // Tested before the increment: with a retryTime of 0 the first failure already ends the
        // step.
        if (state.retry >= call.retryTime) co_return;
        ++state.retry;
    }
}

}  // namespace hl
