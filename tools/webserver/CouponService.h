// CouponService: the local stand-in for the coupon service and the timed-event service, read
// from a JSON file (content/Server/coupon/CouponService.json): the coupon codes with their
// answer (usable as "NUC" or "CTBU" with their rewards, or refused with a code and a
// description) and the timed events. It remembers, for the run of the server, the user ids it
// made, the codes each user used and the events each user confirmed.
//
// Rules:
// - Answers are plain JSON objects with "code", "desc" and, for a usable check and the event
//   list, "data". A user id it never made is refused ("NEU"; "310001" by the event service);
//   an unknown code is "IC"; a code the user used before is "CUA".
// - Events are listed per user: every event of the file the user has not confirmed.
// - Safe to call from several threads.
#pragma once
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

    std::string GenerateUser(const std::string& packageName);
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

    mutable std::mutex m_Mutex;
    nlohmann::ordered_json m_File;
    int m_NextUser = 1;
    std::set<std::string> m_Users;
    std::map<std::string, std::set<std::string>> m_UsedCodes;  // by user
    std::map<std::string, std::set<std::pair<std::string, std::string>>> m_ConfirmedEvents;  // by user
};

}  // namespace hl
