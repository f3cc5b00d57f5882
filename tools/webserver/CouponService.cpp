// CouponService: codes, users and events of the local coupon and timed-event services.
#include "tools/webserver/CouponService.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/SafeFiles.h"
#include "tools/webserver/Random.h"

namespace hl {

namespace {

constexpr const char* kEventSuccess = "310000";
constexpr const char* kEventUnknownUser = "310001";
constexpr const char* kEventUnknownEvent = "310002";

// A missing member and one that is not a string both read as "", so a coupon whose code is the
// number 123 never matches the text "123".
std::string TextOf(const nlohmann::ordered_json& o, const char* name) {
    auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The parser is told not to throw: malformed text gives a discarded value and an unopened file
// gives null, so the one is_object test catches both. After a failure m_File keeps what it held.
bool CouponService::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    auto json = in ? nlohmann::ordered_json::parse(in, nullptr, false) : nlohmann::ordered_json();
    if (!json.is_object()) {
        Log::Error("webserver: cannot read the coupon services' file " + file.string());
        return false;
    }
    // Taken only now, so requests are not held up while the file is read and parsed.
    std::lock_guard lock(m_Mutex);
    m_File = std::move(json);
    return true;
}

bool CouponService::loaded() const {
    std::lock_guard lock(m_Mutex);
    return m_File.is_object();
}

CouponService::~CouponService() {
    if (m_Journal >= 0) close(m_Journal);
}

// Replays one journal line, such as ["code","CU1","A"], which puts "A" into m_UsedCodes["CU1"].
// Every change is a set insert, so replaying one the state file already holds does nothing. The
// caller holds m_Mutex.
void CouponService::Apply(const nlohmann::json& change) {
    auto text = [&](size_t i) { return change.size() > i && change[i].is_string() ? change[i].get<std::string>() : ""; };
    // A torn or blank line parses to a discarded value, which is no array, and ends here.
    if (!change.is_array() || change.empty()) return;
    const std::string kind = text(0);
    if (kind == "user" && change.size() == 2 && !text(1).empty()) m_Users.insert(text(1));
    else if (kind == "code" && change.size() == 3) m_UsedCodes[text(1)].insert(text(2));
    else if (kind == "event" && change.size() == 4) m_ConfirmedEvents[text(1)].insert({text(2), text(3)});
}

void CouponService::UseStateFile(const std::filesystem::path& file) {
    std::lock_guard lock(m_Mutex);
    m_StateFile = file;
    if (std::ifstream in(file); in) {
        const auto state = nlohmann::json::parse(in, nullptr, false);
        if (!state.is_object()) {
            Log::Warning("webserver: the coupon services' state file " + file.string() + " is unreadable; starting afresh");
        } else {
            // A missing key gives the empty default. The values are kept in named locals because
            // items() below refers to the object it walks, and a temporary would be gone.
            const auto users = state.value("users", nlohmann::json::array());
            const auto usedCodes = state.value("usedCodes", nlohmann::json::object());
            const auto confirmed = state.value("confirmedEvents", nlohmann::json::object());
            for (const auto& user : users)
                if (user.is_string()) m_Users.insert(user.get<std::string>());
            for (const auto& [user, codes] : usedCodes.items())
                for (const auto& code : codes)
                    if (code.is_string()) m_UsedCodes[user].insert(code.get<std::string>());
            for (const auto& [user, events] : confirmed.items())
                for (const auto& e : events)
                    if (e.is_array() && e.size() == 2 && e[0].is_string() && e[1].is_string())
                        m_ConfirmedEvents[user].insert({e[0].get<std::string>(), e[1].get<std::string>()});
        }
    }
    // The changes made after the state file was last written whole.
    std::filesystem::path journal = file;
    // Appends to the name itself, where /= would add a path element: "state.json" becomes
    // "state.json.journal".
    journal += ".journal";
    if (std::ifstream in(journal); in)
        for (std::string line; std::getline(in, line);) Apply(nlohmann::json::parse(line, nullptr, false));
    if (m_Journal >= 0) close(m_Journal);  // a server started again
    // Append mode matters after SaveState cuts the journal to nothing: the next write starts at
    // the new end, not at the old offset behind a gap of zero bytes.
    m_Journal = OpenNoFollow(journal, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (m_Journal < 0) Log::Warning("webserver: cannot keep the coupon services' journal " + journal.string());
    // Folds the replayed lines into the state file and sets m_SavedEntries, which Journal measures
    // against. Lines left from an earlier run are not in m_JournalLines, so they should not stay
    // behind uncounted.
    SaveState();
}

// Works from the sets in memory, so a caller must have made its change there first, and must hold
// m_Mutex.
void CouponService::SaveState() {
    if (m_StateFile.empty()) return;
    nlohmann::json state{{"users", m_Users}};
    state["usedCodes"] = nlohmann::json::object();
    for (const auto& [user, codes] : m_UsedCodes) state["usedCodes"][user] = codes;
    state["confirmedEvents"] = nlohmann::json::object();
    for (const auto& [user, events] : m_ConfirmedEvents) {
        auto& list = state["confirmedEvents"][user] = nlohmann::json::array();
        // As the list is already an array, the two strings become a nested [appId, evtId], the
        // shape UseStateFile accepts.
        for (const auto& [appId, evtId] : events) list.push_back({appId, evtId});
    }
    const std::string text = state.dump(1) + "\n";
    // Counted as journal lines would be, one for each user, used code and confirmed event: 3
    // users, 2 codes and 1 event make 6.
    size_t entries = m_Users.size();
    for (const auto& [user, codes] : m_UsedCodes) entries += codes.size();
    for (const auto& [user, events] : m_ConfirmedEvents) entries += events.size();
    if (std::error_code ec = ReplaceFile(m_StateFile, text.data(), text.size(), Keep::ThroughPowerCut)) {
        Log::Warning("webserver: cannot write the coupon services' state file " + m_StateFile.string() + ": " + ec.message());
        return;
    }
    // Only once the state file holds them all: a journal emptied first would lose them in a crash.
    if (m_Journal >= 0 && ftruncate(m_Journal, 0) == 0) {
        ::fsync(m_Journal);
        // Reset only when the journal was really emptied. Otherwise the count stands, and a later
        // change over the limit tries the whole write again.
        m_JournalLines = 0;
        m_SavedEntries = entries;
    }
}

// Call with m_Mutex held and after the change is in memory: each fallback to SaveState ignores the
// argument and writes the sets.
void CouponService::Journal(const nlohmann::json& change) {
    if (m_StateFile.empty()) return;
    // With 300 saved entries the floor of 1024 lines applies; with 20000 the journal may reach
    // 20000 lines first. A whole write thus grows rarer as it grows dearer. Without an open
    // journal every change takes this path.
    if (m_Journal < 0 || m_JournalLines >= std::max(kMinJournalLines, m_SavedEntries)) return SaveState();
    // An unindented dump escapes line breaks inside strings, so one change stays one line for
    // getline.
    const std::string line = change.dump() + "\n";
    // One write of a short line: appended whole, or (in a power cut) torn at its end alone.
    if (write(m_Journal, line.data(), line.size()) != static_cast<ssize_t>(line.size()) || ::fsync(m_Journal) != 0) {
        Log::Warning("webserver: cannot add to the coupon services' journal; writing the state file whole");
        return SaveState();
    }
    ++m_JournalLines;
}

std::string CouponService::Answer(const std::string& code, const std::string& desc) {
    return nlohmann::ordered_json{{"code", code}, {"desc", desc}}.dump();
}

// A refilling allowance: a new client starts with 20, so 20 calls at once pass and the 21st is
// refused; 3 seconds later one more passes. The caller holds m_Mutex.
bool CouponService::MayMakeUser(const std::string& client, Clock::time_point now) {
    if (client.empty()) return true;
    auto [it, fresh] = m_NewUsers.try_emplace(client);
    Allowance& a = it->second;
    if (fresh) a.at = now;
    const double earned = std::chrono::duration<double>(now - a.at) / std::chrono::duration<double>(kNewUserEvery);
    // The time is taken before the lock, so threads may arrive out of order. An earlier time earns
    // nothing and must not move the mark back, or the same seconds would count twice.
    if (earned > 0) {
        // Fractions are kept, so 1.5 seconds add 0.5 even when the request is refused. The cap
        // holds an idle hour to 20 instead of 1200.
        a.users = std::min<double>(kNewUserBurst, a.users + earned);
        a.at = now;
    }
    if (a.users < 1) return false;
    a.users -= 1;
    return true;
}

std::string CouponService::GenerateUser(const std::string& packageName, const std::string& client, Clock::time_point now) {
    // Tested before the allowance, so such a request uses none of it.
    if (packageName.empty()) return Answer("N", "Empty package name.");
    std::lock_guard lock(m_Mutex);
    if (!MayMakeUser(client, now)) return Answer("N", "Too many new users; try again later.");
    // Unguessable: a user id is all a request needs to spend that user's coupons.
    std::string id;
    do id = "CU" + RandomHex(kUserIdBytes);
    while (m_Users.count(id));
    m_Users.insert(id);
    Journal(nlohmann::json::array({"user", id}));
    return Answer("Y", id);
}

// The pointer leads into m_File, which Load replaces, so it may be used only while m_Mutex is
// held. Of duplicate codes the first wins.
const nlohmann::ordered_json* CouponService::Coupon(const std::string& code) const {
    auto list = m_File.find("coupons");
    if (list == m_File.end() || !list->is_array()) return nullptr;
    for (const auto& c : *list)
        if (c.is_object() && TextOf(c, "code") == code) return &c;
    return nullptr;
}

// The order of the tests decides the answer: an unknown user with an unknown code gets "NEU", not
// "IC". When nothing is returned, the coupon pointer is set.
std::optional<nlohmann::ordered_json> CouponService::Refusal(const std::string& userId, const std::string& code,
                                                             const nlohmann::ordered_json*& coupon) const {
    using J = nlohmann::ordered_json;
    if (!m_Users.count(userId)) return J{{"code", "NEU"}, {"desc", "Not a registered user."}};
    coupon = Coupon(code);
    if (!coupon) return J{{"code", "IC"}, {"desc", "Wrong coupon number."}};
    const std::string answer = TextOf(*coupon, "answer");
    if (answer != "NUC" && answer != "CTBU") return J{{"code", answer}, {"desc", TextOf(*coupon, "desc")}};
    if (auto used = m_UsedCodes.find(userId); used != m_UsedCodes.end() && used->second.count(code))
        return J{{"code", "CUA"}, {"desc", "Coupon number already registered."}};
    return std::nullopt;
}

// Records nothing, so a code can be checked repeatedly and stays usable until UseCoupon takes it.
std::string CouponService::CheckCoupon(const std::string& userId, const std::string& code) {
    std::lock_guard lock(m_Mutex);
    const nlohmann::ordered_json* coupon = nullptr;
    if (auto refused = Refusal(userId, code, coupon)) return refused->dump();
    nlohmann::ordered_json answer{{"code", TextOf(*coupon, "answer")}, {"desc", TextOf(*coupon, "desc")}};
    auto data = coupon->find("data");
    answer["data"] = data != coupon->end() ? *data : nlohmann::ordered_json::array();
    return answer.dump();
}

// The test and the insert share one hold of the lock: of two simultaneous uses by one user, one
// gets "Y" and the other "CUA".
std::string CouponService::UseCoupon(const std::string& userId, const std::string& code) {
    std::lock_guard lock(m_Mutex);
    const nlohmann::ordered_json* coupon = nullptr;
    if (auto refused = Refusal(userId, code, coupon)) return refused->dump();
    m_UsedCodes[userId].insert(code);
    Journal(nlohmann::json::array({"code", userId, code}));
    return Answer("Y", "Coupon used.");
}

// Looks only at the recorded uses, not at the coupon file, so a used code still confirms after it
// has left the file.
std::string CouponService::ConfirmCoupon(const std::string& userId, const std::string& code) {
    std::lock_guard lock(m_Mutex);
    if (!m_Users.count(userId)) return Answer("NEU", "Not a registered user.");
    auto used = m_UsedCodes.find(userId);
    if (used == m_UsedCodes.end() || !used->second.count(code)) return Answer("N", "The coupon was not used.");
    return Answer("Y", "Confirmed.");
}

std::string CouponService::ListEvents(const std::string& userId, bool listed) {
    std::lock_guard lock(m_Mutex);
    if (!m_Users.count(userId)) return Answer(kEventUnknownUser, "Not a registered user.");
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    // Indexing may create an empty set for this user; it adds no entry to the count and loads back
    // as nothing.
    const auto& confirmed = m_ConfirmedEvents[userId];
    if (auto list = m_File.find("events"); listed && list != m_File.end() && list->is_array())
        for (const auto& e : *list)
            if (e.is_object() && !confirmed.count({TextOf(e, "appId"), TextOf(e, "evtId")})) data.push_back(e);
    return nlohmann::ordered_json{{"code", kEventSuccess}, {"desc", "OK"}, {"data", data}}.dump();
}

std::string CouponService::ConfirmEvent(const std::string& userId, const std::string& appId, const std::string& evtId) {
    std::lock_guard lock(m_Mutex);
    if (!m_Users.count(userId)) return Answer(kEventUnknownUser, "Not a registered user.");
    bool known = false;
    if (auto list = m_File.find("events"); list != m_File.end() && list->is_array())
        for (const auto& e : *list)
            if (e.is_object() && TextOf(e, "appId") == appId && TextOf(e, "evtId") == evtId) known = true;
    // Only pairs found in the file go further, so made-up ids add nothing to the sets or the
    // journal.
    if (!known) return Answer(kEventUnknownEvent, "No such event.");
    // Confirmed again: nothing changes, so nothing is written.
    if (m_ConfirmedEvents[userId].insert({appId, evtId}).second) Journal(nlohmann::json::array({"event", userId, appId, evtId}));
    return Answer(kEventSuccess, "OK");
}

}  // namespace hl
