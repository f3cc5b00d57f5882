// LocalServices: stand-ins for the vendor services that run on this machine. Each one is both
// the scriptable fake of the tests (answers set by the test, kept in memory) and, with a
// folder and a way to ask the player, the desktop stand-in for play. None talks to a network.
//
// Sections: cloud save (a folder in the data folder, or memory), rewarded video (a placeholder
// the player watches or closes), offerwall (points the player is credited), social posting
// (an outbox folder), the ad library's phone bridge (answers from settings), purchases (a
// confirm dialog).
//
// Rules: main thread only; every answer that a real service sends later is posted to the
// engine's ServiceResultQueue and so arrives on a later frame. Ask, when set, shows the player
// a choice and returns the button's index, or nothing when no window can show it: then the
// scripted answer holds. A service's posted answers refer to it: keep it registered until the
// engine shuts down (replace services before the first frame only).
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AdBridgeService.h"
#include "engine/platform/CloudSaveService.h"
#include "engine/platform/OfferwallService.h"
#include "engine/platform/PurchaseService.h"
#include "engine/platform/RewardedVideoService.h"
#include "engine/platform/ServiceResultQueue.h"
#include "engine/platform/SocialPostService.h"

namespace hl {

using AskPlayer =
    std::function<std::optional<int>(const std::string& title, const std::string& message, const std::vector<std::string>& buttons)>;

// --- cloud save
class LocalCloudSave final : public CloudSaveService {
public:
    // folder empty: snapshots live in memory.
    LocalCloudSave(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path folder = {});

    bool IsSignedIn() const override { return m_SignedIn; }
    void SignIn(std::function<void(bool)> done) override;
    void SignOut() override { m_SignedIn = false; }
    void Load(const std::string& name, std::function<void(const CloudSnapshot&)> done) override;
    void Save(const std::string& name, std::vector<uint8_t> data, std::string description, std::vector<uint8_t> coverPng,
              std::function<void(bool, const std::string&)> done) override;

    // Script.
    bool signInAnswer = true;
    bool failLoads = false;
    bool failSaves = false;
    // Held saves are neither written nor answered until FinishHeldSaves, which writes and
    // answers them oldest first, or newest first (a service answering out of order).
    bool holdSaves = false;
    size_t heldSaves() const { return m_Held.size(); }
    void FinishHeldSaves(bool newestFirst = false);
    // What was stored (none when the snapshot was never written).
    std::optional<CloudSnapshot> Stored(const std::string& name) const;
    int saveCount = 0;

    // A snapshot name is used as a file name: letters, digits, '_' and '-' only.
    static bool IsValidName(const std::string& name);

private:
    bool Write(const std::string& name, const CloudSnapshot& snapshot, const std::vector<uint8_t>& cover);

    std::shared_ptr<ServiceResultQueue> m_Queue;
    std::filesystem::path m_Folder;
    struct HeldSave {
        std::string name;
        CloudSnapshot snapshot;
        std::vector<uint8_t> cover;
        std::function<void(bool, const std::string&)> done;
    };
    void Answer(const std::string& status, std::function<void(bool, const std::string&)> done);

    std::map<std::string, CloudSnapshot> m_Memory;
    std::vector<HeldSave> m_Held;
    bool m_SignedIn = false;
};

// --- rewarded video
class LocalRewardedVideo final : public RewardedVideoService {
public:
    LocalRewardedVideo(std::shared_ptr<ServiceResultQueue> queue, AskPlayer ask = {});

    void Load(const std::string& adUnitId) override;
    bool IsLoaded() const override { return m_Loaded; }
    void Show() override;

    // Script: whether a load fills, the failure's message, whether a shown video is watched to
    // its reward; holdLoads keeps loads pending until FinishPendingLoads.
    bool fill = true;
    std::string failMessage = "No fill";
    bool watchToReward = true;
    bool holdLoads = false;
    void FinishPendingLoads();
    std::vector<std::string> loadRequests;  // ad unit ids, in order
    int shows = 0;

private:
    void CompleteLoad();

    std::shared_ptr<ServiceResultQueue> m_Queue;
    AskPlayer m_Ask;
    bool m_Loaded = false;
    int m_Pending = 0;
};

// --- offerwall
class LocalOfferwall final : public OfferwallService {
public:
    LocalOfferwall(std::shared_ptr<ServiceResultQueue> queue, AskPlayer ask = {});

    void Connect(const std::string& userId) override;
    bool IsConnected() const override { return m_Connected; }
    void RequestContent(const std::string& placement) override;
    void ShowContent(const std::string& placement) override;
    void GetCurrencyBalance() override;
    void SpendCurrency(int amount) override;

    // Script: the content answer of a request, and the points one visit earns.
    bool connectSucceeds = true;
    bool contentAvailable = true;
    std::string requestError;  // not empty: requests fail with it
    int pointsPerVisit = 0;
    std::string currency = "points";
    int balance = 0;
    std::string userId;
    std::vector<int> spent;

private:
    std::shared_ptr<ServiceResultQueue> m_Queue;
    AskPlayer m_Ask;
    bool m_Connected = false;
    std::set<std::string> m_Requested;  // placements whose content came
};

// --- social posting
class LocalSocialPost final : public SocialPostService {
public:
    // outbox empty: posts are only kept in posts.
    LocalSocialPost(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path outbox = {});

    bool IsLoggedIn() const override { return m_LoggedIn; }
    void LogIn(std::function<void(bool, const std::string&)> done) override;
    void Post(const SocialPost& post, std::function<void(const SocialPostResult&)> done) override;

    // Script: the log-in's answer, and the answers of the next posts (then Success).
    bool logInSucceeds = true;
    std::string userId = "local-player";
    std::deque<SocialPostResult> nextResults;
    std::vector<SocialPost> posts;  // every post that was sent

private:
    std::string WriteOutbox(const SocialPost& post);

    std::shared_ptr<ServiceResultQueue> m_Queue;
    std::filesystem::path m_Outbox;
    bool m_LoggedIn = false;
};

// --- the ad library's phone bridge
class LocalAdBridge final : public AdBridgeService {
public:
    bool IsInstalledApplication(const std::string& packageName) override;
    void AppInstallReady(const std::string& appId, const std::string& adType, const std::string& packageName) override;
    bool CheckPermission() override;
    void RequestPermission() override;
    bool CheckPermissionArr(const std::string& joinedPermissions) override;
    void RequestPermissionArr(const std::string& joinedPermissions) override;

    // Script.
    std::set<std::string> installed;
    std::set<std::string> granted;  // permission names
    bool defaultSetGranted = true;
    bool grantOnRequest = true;
    std::vector<std::string> calls;  // "method(arguments)", in order

private:
    static std::vector<std::string> Split(const std::string& joined);
};

// --- purchases
class LocalPurchases final : public PurchaseService {
public:
    LocalPurchases(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path ledgerFile = {}, AskPlayer ask = {});

    // Script: the answers of the next purchases (then Success with a fresh order id); an
    // answer's empty order id is filled with a fresh one, except for a Failure.
    std::deque<PurchaseResult> nextResults;
    std::vector<std::string> asked;  // product ids, in order

protected:
    void BeginPurchase(const std::string& productId, std::function<void(PurchaseResult)> finish) override;

private:
    std::string NewOrderId();

    AskPlayer m_Ask;
    int m_Orders = 0;
};

}  // namespace hl
