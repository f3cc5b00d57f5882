// LocalServices: the vendor services' stand-ins on this machine (see the header's sections).
#include "engine/platform/LocalServices.h"

#include <algorithm>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace hl {

namespace {

// Local versions of cloud saves, rewarded video, an offerwall, social posting, an ad bridge and
// purchases, steered by scriptable fields and, for some, by a prompt to the player. Apart from the
// ad bridge, which answers directly, the services post their callbacks and events as closures to a
// shared ServiceResultQueue. Much state, such as being signed in, loaded or connected, changes
// only when its closure runs, so a call made before that still sees the old state. Closures that
// capture the service need it alive when they run. Cloud saves and the outbox share one
// write-then-rename helper.
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes next to the target and renames, so a crash leaves the old file or the new one.
bool WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size) {
    // This error is not checked here: if the folder is missing, opening the temporary file fails
    // and the stream test below reports it.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The suffix is appended to the whole name, so "a.data" becomes "a.data.tmp" in the same
    // folder, and files differing only in extension get separate temporaries.
    auto temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Flushing before the test brings a failure on buffered bytes to light while the old
        // target is still untouched; the block then closes the stream before the rename.
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

// Button 0 is the agreeing one, so callers must list it first. Without a prompt, or when the
// prompt gives no answer, the scripted value decides.
bool Asked(const AskPlayer& ask, const std::string& title, const std::string& message,
           const std::vector<std::string>& buttons, bool scripted) {
    if (ask)
        if (auto answer = ask(title, message, buttons)) return *answer == 0;
    return scripted;
}

}  // namespace

// --- cloud save

LocalCloudSave::LocalCloudSave(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path folder)
    : m_Queue(std::move(queue)), m_Folder(std::move(folder)) {}

// Accepts 1 to 100 characters. With neither dots nor separators allowed, a name stays a single
// path component under the folder, and the suffixes added to it cannot be confused with the name
// itself.
bool LocalCloudSave::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// The answer is fixed at the call, but m_SignedIn changes only on delivery, just before the
// callback; a Load made right after SignIn can therefore still be refused.
void LocalCloudSave::SignIn(std::function<void(bool)> done) {
    bool answer = signInAnswer;
    m_Queue->Post([this, answer, done = std::move(done)] {
        m_SignedIn = answer;
        if (done) done(answer);
    });
}

// Finds a snapshot in memory when no folder was given, else on disk, where the ".json" file alone
// decides whether it exists. Nothing is returned for a bad or unknown name.
std::optional<CloudSnapshot> LocalCloudSave::Stored(const std::string& name) const {
    if (!IsValidName(name)) return std::nullopt;
    if (m_Folder.empty()) {
        auto it = m_Memory.find(name);
        if (it == m_Memory.end()) return std::nullopt;
        return it->second;
    }
    auto meta = ReadBytes(m_Folder / (name + ".json"));
    if (!meta) return std::nullopt;
    CloudSnapshot snap;
    snap.ok = true;
    snap.status = "Success";
    // With exceptions turned off, damaged JSON yields a value that is not an object, so the
    // description stays empty and the content is still read.
    auto j = nlohmann::json::parse(meta->begin(), meta->end(), nullptr, false);
    if (j.is_object() && j.contains("description") && j["description"].is_string())
        snap.description = j["description"].get<std::string>();
    snap.data = ReadBytes(m_Folder / (name + ".data"));
    return snap;
}

// Needs snapshot.data to be set, since it is dereferenced for the disk path; Save fills it before
// either route leads here.
bool LocalCloudSave::Write(const std::string& name, const CloudSnapshot& snapshot, const std::vector<uint8_t>& cover) {
    if (m_Folder.empty()) {
        m_Memory[name] = snapshot;
        return true;
    }
    // Content first, then the description: a snapshot is listed only once its content is there.
    const auto& data = *snapshot.data;
    if (!WriteFileAtomically(m_Folder / (name + ".data"), data.data(), data.size())) return false;
    if (!cover.empty() && !WriteFileAtomically(m_Folder / (name + ".cover.png"), cover.data(), cover.size())) return false;
    std::string meta = nlohmann::json{{"description", snapshot.description}}.dump();
    return WriteFileAtomically(m_Folder / (name + ".json"), meta.data(), meta.size());
}

// The first failing check names the status: sign-in, then name, then the scripted failure. The
// result is copied into the closure, so a Save made before delivery does not alter what this Load
// reports.
void LocalCloudSave::Load(const std::string& name, std::function<void(const CloudSnapshot&)> done) {
    CloudSnapshot result;
    if (!m_SignedIn) {
        result.status = "not signed in";
    } else if (!IsValidName(name)) {
        result.status = "invalid snapshot name";
    } else if (failLoads) {
        result.status = "service error";
    } else if (auto stored = Stored(name)) {
        result = *stored;
    } else {
        result.ok = true;  // opened, nothing in it yet
        result.status = "Success";
    }
    m_Queue->Post([result, done = std::move(done)] {
        if (done) done(result);
    });
}

void LocalCloudSave::Save(const std::string& name, std::vector<uint8_t> data, std::string description,
                          std::vector<uint8_t> coverPng, std::function<void(bool, const std::string&)> done) {
    std::string status = "Success";
    if (!m_SignedIn) status = "not signed in";
    else if (!IsValidName(name)) status = "invalid snapshot name";
    else if (failSaves) status = "service error";
    else {
        CloudSnapshot snap;
        snap.ok = true;
        snap.status = "Success";
        snap.data = std::move(data);
        snap.description = std::move(description);
        // A held save gets no answer yet; its callback travels with it until FinishHeldSaves. It
        // has already passed the checks above, which are not repeated on release.
        if (holdSaves) {
            m_Held.push_back({name, std::move(snap), std::move(coverPng), std::move(done)});
            return;
        }
        if (Write(name, snap, coverPng)) ++saveCount;
        else status = "write failed";
    }
    Answer(status, std::move(done));
}

// Success is derived from the text itself: anything other than exactly "Success" reaches the
// callback as false, so the status strings set by the callers must keep that spelling.
void LocalCloudSave::Answer(const std::string& status, std::function<void(bool, const std::string&)> done) {
    m_Queue->Post([status, done = std::move(done)] {
        if (done) done(status == "Success", status);
    });
}

// Writes the held saves in call order or reversed, answering each. With A then B held under one
// name, newestFirst writes B and then A, so A is what remains stored.
void LocalCloudSave::FinishHeldSaves(bool newestFirst) {
    std::vector<HeldSave> held = std::move(m_Held);
    // A moved-from vector has no guaranteed content, so it is cleared before new saves can be
    // held.
    m_Held.clear();
    if (newestFirst) std::reverse(held.begin(), held.end());
    for (auto& h : held) {
        std::string status = "Success";
        if (Write(h.name, h.snapshot, h.cover)) ++saveCount;
        else status = "write failed";
        Answer(status, std::move(h.done));
    }
}

// --- rewarded video

LocalRewardedVideo::LocalRewardedVideo(std::shared_ptr<ServiceResultQueue> queue, AskPlayer ask)
    : m_Queue(std::move(queue)), m_Ask(std::move(ask)) {}

// The request is recorded even while loads are held; for those only a count is kept, so releasing
// them does not depend on the unit id.
void LocalRewardedVideo::Load(const std::string& adUnitId) {
    loadRequests.push_back(adUnitId);
    if (holdLoads) {
        ++m_Pending;
        return;
    }
    CompleteLoad();
}

void LocalRewardedVideo::FinishPendingLoads() {
    for (; m_Pending > 0; --m_Pending) CompleteLoad();
}

// Reads the fill and message at completion, so a held load takes the values in force when it is
// released, not those at its Load.
void LocalRewardedVideo::CompleteLoad() {
    bool filled = fill;
    std::string message = failMessage;
    m_Queue->Post([this, filled, message] {
        if (filled) {
            // Set before the event is raised, so a handler of "loaded" can call Show at once.
            m_Loaded = true;
            Raise(&RewardedVideoEvents::loaded);
        } else {
            Raise(&RewardedVideoEvents::failedToLoad, message);
        }
    });
}

void LocalRewardedVideo::Show() {
    if (!m_Loaded) {
        Log::Warning("Rewarded video: Show without a loaded ad");
        return;
    }
    // One load pays for one show: a second Show is refused until another load has been delivered.
    m_Loaded = false;
    ++shows;
    bool watched = Asked(m_Ask, "Rewarded video", "A video ad would play here.", {"Watch", "Close"}, watchToReward);
    // The events keep the order opening, started, rewarded if watched, closed; a listener can
    // settle the reward by the time it sees "closed".
    m_Queue->Post([this, watched] {
        Raise(&RewardedVideoEvents::opening);
        Raise(&RewardedVideoEvents::started);
        if (watched) Raise(&RewardedVideoEvents::rewarded);
        Raise(&RewardedVideoEvents::closed);
    });
}

// --- offerwall

LocalOfferwall::LocalOfferwall(std::shared_ptr<ServiceResultQueue> queue, AskPlayer ask)
    : m_Queue(std::move(queue)), m_Ask(std::move(ask)) {}

void LocalOfferwall::Connect(const std::string& user) {
    userId = user;
    if (!connectSucceeds) return;  // a service that never connects says nothing
    m_Queue->Post([this] {
        m_Connected = true;
        Raise(&OfferwallEvents::connected);
    });
}

void LocalOfferwall::RequestContent(const std::string& placement) {
    bool available = contentAvailable;
    // Connection is judged at the call, so a request made before the connected closure has run
    // fails with "not connected".
    std::string error = m_Connected ? requestError : "not connected";
    m_Queue->Post([this, placement, available, error] {
        if (!error.empty()) {
            Raise(&OfferwallEvents::requestFailed, placement, error);
            return;
        }
        // Only a delivered, available answer unlocks ShowContent. Unavailable content still counts
        // as a successful request, with false passed along.
        if (available) m_Requested.insert(placement);
        Raise(&OfferwallEvents::requestSucceeded, placement, available);
    });
}

void LocalOfferwall::ShowContent(const std::string& placement) {
    // Erasing uses up the request, so each showing needs a new one for that placement.
    if (!m_Requested.erase(placement)) {
        Log::Warning("Offerwall: no content to show for " + placement);
        return;
    }
    int points = pointsPerVisit;
    std::string message = "An offerwall would open here. Complete an offer for " + std::to_string(points) + " points?";
    // Declining turns the visit's points to 0, yet the dismissal is still raised. With 50 points
    // on offer, completing adds 50 to the balance just before that event, closing adds nothing.
    if (!Asked(m_Ask, "Offerwall", message, {"Complete", "Close"}, points > 0)) points = 0;
    m_Queue->Post([this, placement, points] {
        balance += points;
        Raise(&OfferwallEvents::contentDismissed, placement);
    });
}

void LocalOfferwall::GetCurrencyBalance() {
    // The balance is read on delivery: at 100, a SpendCurrency(30) made after this call but before
    // the queue runs makes the event report 70.
    m_Queue->Post([this] { Raise(&OfferwallEvents::balance, currency, balance); });
}

void LocalOfferwall::SpendCurrency(int amount) {
    spent.push_back(amount);
    balance -= amount;
}

// --- social posting

LocalSocialPost::LocalSocialPost(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path outbox)
    : m_Queue(std::move(queue)), m_Outbox(std::move(outbox)) {}

// The callback's text is the user id on success and the refusal otherwise. A refused log-in leaves
// an earlier logged-in state as it was.
void LocalSocialPost::LogIn(std::function<void(bool, const std::string&)> done) {
    bool ok = logInSucceeds;
    std::string answer = ok ? userId : "log-in refused";
    m_Queue->Post([this, ok, answer, done = std::move(done)] {
        if (ok) m_LoggedIn = true;
        if (done) done(ok, answer);
    });
}

std::string LocalSocialPost::WriteOutbox(const SocialPost& post) {
    // Names from a clock and a counter only: nothing the post says reaches a path.
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    // Post has already added this post to the list, so the first one ends in "_1"; the count
    // separates posts made within one millisecond.
    std::string base = "post_" + std::to_string(stamp.count()) + "_" + std::to_string(posts.size());
    if (!WriteFileAtomically(m_Outbox / (base + ".txt"), post.text.data(), post.text.size())) return {};
    if (!post.png.empty() && !WriteFileAtomically(m_Outbox / (base + ".png"), post.png.data(), post.png.size())) return {};
    return (m_Outbox / (base + ".txt")).string();
}

// Scripted results are used up front first; with none left, the post succeeds. Only successful
// ones are recorded and written.
void LocalSocialPost::Post(const SocialPost& post, std::function<void(const SocialPostResult&)> done) {
    SocialPostResult result;
    result.status = SocialPostResult::Status::Success;
    if (!nextResults.empty()) {
        result = nextResults.front();
        nextResults.pop_front();
    }
    if (result.status == SocialPostResult::Status::Success) {
        posts.push_back(post);
        if (!m_Outbox.empty()) {
            std::string file = WriteOutbox(post);
            if (file.empty()) {
                // A failed write overrides the success, though the post stays in the recorded
                // list.
                result.status = SocialPostResult::Status::Failure;
                result.errorMessage = "the outbox could not be written";
            } else {
                result.detail = file;
            }
        } else if (result.detail.empty()) {
            result.detail = "posted";
        }
    }
    m_Queue->Post([result, done = std::move(done)] {
        if (done) done(result);
    });
}

// --- the ad library's phone bridge

std::vector<std::string> LocalAdBridge::Split(const std::string& joined) {
    std::vector<std::string> out;
    std::stringstream ss(joined);
    for (std::string part; std::getline(ss, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

bool LocalAdBridge::IsInstalledApplication(const std::string& packageName) {
    calls.push_back("isInstalledApplication(" + packageName + ")");
    return installed.count(packageName) != 0;
}

void LocalAdBridge::AppInstallReady(const std::string& appId, const std::string& adType, const std::string& packageName) {
    calls.push_back("appInstallReady(" + appId + "," + adType + "," + packageName + ")");
}

bool LocalAdBridge::CheckPermission() {
    calls.push_back("checkPermission()");
    return defaultSetGranted;
}

void LocalAdBridge::RequestPermission() {
    calls.push_back("requestPermission()");
    if (grantOnRequest) defaultSetGranted = true;
}

// Every listed permission must be granted; a text without any names is answered with true.
bool LocalAdBridge::CheckPermissionArr(const std::string& joinedPermissions) {
    calls.push_back("checkPermissionArr(" + joinedPermissions + ")");
    for (auto& p : Split(joinedPermissions))
        if (!granted.count(p)) return false;
    return true;
}

// Returns no outcome, so a caller learns of the grant by checking again; with grantOnRequest off
// the request is only recorded.
void LocalAdBridge::RequestPermissionArr(const std::string& joinedPermissions) {
    calls.push_back("requestPermissionArr(" + joinedPermissions + ")");
    if (grantOnRequest)
        for (auto& p : Split(joinedPermissions)) granted.insert(p);
}

// --- purchases

LocalPurchases::LocalPurchases(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path ledgerFile, AskPlayer ask)
    : PurchaseService(std::move(queue), std::move(ledgerFile)), m_Ask(std::move(ask)) {}

std::string LocalPurchases::NewOrderId() {
    // Unique across runs, since the ledger remembers earlier runs' orders.
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    // The clock separates runs, the counter separates orders made within the same microsecond.
    return "local-" + std::to_string(us.count()) + "-" + std::to_string(++m_Orders);
}

// A scripted result comes before the prompt, and without either the purchase succeeds. A prompt
// that gives no answer also counts as buying; only a button other than the first cancels.
void LocalPurchases::BeginPurchase(const std::string& productId, std::function<void(PurchaseResult)> finish) {
    asked.push_back(productId);
    PurchaseResult result;
    result.status = PurchaseResult::Status::Success;
    if (!nextResults.empty()) {
        result = nextResults.front();
        nextResults.pop_front();
    } else if (m_Ask) {
        auto answer = m_Ask("Purchase", "Buy " + productId + "? Nothing is charged: this is a local stand-in.",
                            {"Buy", "Cancel"});
        if (answer && *answer != 0) result.status = PurchaseResult::Status::Cancelled;
    }
    result.productId = productId;
    // Cancelled purchases get an order id too; a scripted id is kept, and a failure without one
    // stays without.
    if (result.orderId.empty() && result.status != PurchaseResult::Status::Failure) result.orderId = NewOrderId();
    queue().Post([result, finish = std::move(finish)] { finish(result); });
}

}  // namespace hl
