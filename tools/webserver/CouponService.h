// CouponService: the local stand-in for the coupon service and the timed-event service, read
// from a JSON file (content/Server/coupon/CouponService.json): the coupon codes with their
// answer (usable as "NUC" or "CTBU" with their rewards, or refused with a code and a
// description) and the timed events. It remembers the user ids it made, the codes each user
// used and the events each user confirmed: for the run of the server, or, given a state file,
// from one run to the next, as the real services do (a game keeps its user id on the device,
// so a server that forgot it would refuse that player for good).
//
// Rules:
// - Answers are plain JSON objects with "code", "desc" and, for a usable check and the event
//   list, "data". A user id it never made is refused ("NEU"; "310001" by the event service);
//   an unknown code is "IC"; a code the user used before is "CUA".
// - A new user id is "CU" and 32 random hexadecimal digits, so no one finds another player's id
//   by counting; the ids of earlier runs (any form) stay known through the state file.
// - Events are listed per user: every event of the file the user has not confirmed.
// - The state file is written whole (ReplaceFile, kept through a power cut) only when the
//   service starts and when the changes since outnumber what it holds; each change in
//   between is one line appended to "<state file>.journal" and synced before it is answered,
//   so a change costs the same with twenty users or twenty thousand. A start reads the state
//   file, then the journal's lines (a line a power cut tore is skipped).
// - One client (ConnectionGate::ClientOf) makes at most kNewUserBurst users at once, and then
//   one every kNewUserEvery; beyond that it is answered "N" (server trouble, try later), so a
//   page that floods the route makes few users while the game's other requests are answered.
// - Safe to call from several threads.
#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace hl {

class CouponService {
public:
    // False (with an error line) when the file is missing or not a JSON object.
    bool Load(const std::filesystem::path& file);
    bool loaded() const;
    ~CouponService();
    // Reads what an earlier run remembered from the file (a missing file is a first run) and
    // writes every change to it. Call before serving.
    void UseStateFile(const std::filesystem::path& file);

    using Clock = std::chrono::steady_clock;
    static constexpr int kNewUserBurst = 20;
    static constexpr std::chrono::seconds kNewUserEvery{3};

    // `client`: who asks, for the bound on new users; empty: no bound (the service's own tests).
    std::string GenerateUser(const std::string& packageName, const std::string& client = {},
                             Clock::time_point now = Clock::now());
    std::string CheckCoupon(const std::string& userId, const std::string& code);
    std::string UseCoupon(const std::string& userId, const std::string& code);
    std::string ConfirmCoupon(const std::string& userId, const std::string& code);
    // listed: whether the file's events are listed at all.
    std::string ListEvents(const std::string& userId, bool listed);
    std::string ConfirmEvent(const std::string& userId, const std::string& appId, const std::string& evtId);

private:
    // The refusal of a code for a user, or nothing when the user may use it; the coupon then.
    std::optional<nlohmann::ordered_json> Refusal(const std::string& userId, const std::string& code,
                                                  const nlohmann::ordered_json*& coupon) const;
    const nlohmann::ordered_json* Coupon(const std::string& code) const;
    static std::string Answer(const std::string& code, const std::string& desc);
    // Writes the remembered users, codes and events to the state file whole, then empties the
    // journal.
    void SaveState();
    // Adds one change to the journal, when there is a state file; the whole state is written
    // instead once the journal outgrows it.
    void Journal(const nlohmann::json& change);
    void Apply(const nlohmann::json& change);
    bool MayMakeUser(const std::string& client, Clock::time_point now);

    static constexpr size_t kUserIdBytes = 16;
    static constexpr size_t kMinJournalLines = 1024;

    mutable std::mutex m_Mutex;
    std::filesystem::path m_StateFile;
    int m_Journal = -1;
    size_t m_JournalLines = 0;
    size_t m_SavedEntries = 0;  // what the state file held when last written whole
    struct Allowance {
        double users = kNewUserBurst;
        Clock::time_point at;
    };
    std::map<std::string, Allowance> m_NewUsers;  // by client
    nlohmann::ordered_json m_File;
    std::set<std::string> m_Users;
    std::map<std::string, std::set<std::string>> m_UsedCodes;  // by user
    std::map<std::string, std::set<std::pair<std::string, std::string>>> m_ConfirmedEvents;  // by user
};

}  // namespace hl
