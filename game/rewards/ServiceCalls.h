// ServiceCalls: what the coupon and timed-event clients share: the GET with its time limit,
// the reading of an answer ("code", "desc", "data"), the repeat rule of a step and the record
// of the requests sent.
//
// Rules:
// - An answer is read as JSON as it stands; only when that fails is it read again with its
//   backslash escapes resolved once, so an escaped quote inside "desc" stays text and never
//   turns into a "code" or a "data" of its own. An answer counts only as a JSON object whose
//   "code" is text.
// - A step makes one attempt, then repeats at once after each failed one while fewer than
//   its retry time of repeats were spent (3 repeats: at most 4 attempts). A transport error,
//   a status other than 2xx, an empty text, an unreadable answer and any answer the step does
//   not take all fail the attempt; an answer the call says settles the step (a refusal) ends
//   it without a repeat.
// - Every request has the time limit "net.couponTimeoutSeconds" (10 s by default); a request
//   whose step is stopped is cancelled.
// - Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Step.h"

namespace hl {

constexpr const char* kServiceTimeoutSetting = "net.couponTimeoutSeconds";
constexpr double kServiceTimeoutDefault = 10;
// The longest answer a service call takes: an answer is one small JSON object (a coupon's
// result, a day's rewards), a few hundred bytes; anything near this is not one.
constexpr int64_t kMaxServiceAnswerBytes = 256 * 1024;

// The answer object when the text is one with a text "code"; else nothing.
std::optional<nlohmann::json> ReadServiceAnswer(std::string_view body);
// A text member of an answer, empty when absent or not text.
std::string AnswerText(const nlohmann::json& answer, const char* name);
// A JSON number read as a single-precision float and cut toward zero; 0 for anything else.
int AnswerCount(const nlohmann::json& value);

// One reward of a coupon or an event: its kind, its amount and the service's description.
struct ServiceReward {
    int compIdx = 0;
    int compCnt = 0;
    std::string compDesc;
    ServiceReward() = default;
    ServiceReward(int idx, int cnt, std::string desc) : compIdx(idx), compCnt(cnt), compDesc(std::move(desc)) {}
    // From one element: "compIdx" and "compCnt" by AnswerCount, "compDesc" as text.
    explicit ServiceReward(const nlohmann::json& element);
};

// How many requests a client sent, by address path ("/QuolmCoupon/couponUs/excuteChkCoupon.ctv").
class ServiceRecord {
public:
    void Note(const std::string& url);
    int Sent(std::string_view path) const;
    int Total() const { return m_Total; }

private:
    std::map<std::string, int, std::less<>> m_Sent;
    int m_Total = 0;
};

// One step's state: whether it succeeded, its last kept answer and the repeats spent.
struct ServiceStep {
    bool success = false;
    std::optional<nlohmann::json> answer;
    int retry = 0;
    void Reset() { *this = ServiceStep{}; }
};

struct ServiceCall {
    std::string url;
    int retryTime = 3;
    // Put before "www error:" and "null text" in the log lines of a failed attempt.
    std::string logPrefix;
    // The level of those lines: the event check logs the failures of a service the player
    // never waits for as warnings.
    LogLevel failureLevel = LogLevel::Error;
    // Reads a kept answer; true when the step succeeded with it.
    std::function<bool(const nlohmann::json&)> take;
    // For an answer not taken: true when it is the service's last word (a refusal), which a
    // repeat would only hear again; the step then ends at once.
    std::function<bool(const nlohmann::json&)> settles;
    ServiceRecord* record = nullptr;
};

// Runs a step's attempts by the repeat rule; state.success tells how it ended. The call is a
// named value of the awaiting step (see the compiler rule in Step.h) and the state belongs to
// the component that runs the step.
Step RunServiceAttempts(const ServiceCall& call, ServiceStep& state);

}  // namespace hl
