// PlatformServices: the installers of the desktop stand-ins and of the test fakes.
#include "engine/platform/PlatformServices.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WindowEvents.h"
#include "engine/platform/WindowQuestion.h"

namespace hl {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which bytes
// above 127 are where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Both conditions must hold: SDL's video part is up and the settings do not ask for a headless
// run. DesktopAsk calls this at each question, not at installation, so the services may be
// installed before the window exists.
bool HasWindow(Engine& engine) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && !engine.settings().GetBool("app.headless", false);
}

template <class Interface, class Impl>
void Register(Engine& engine, const std::shared_ptr<Impl>& impl) {
    engine.SetService<Interface>(std::static_pointer_cast<Interface>(impl));
}

void RegisterAll(Engine& engine, const PlatformServices& s) {
    engine.SetService<Device>(s.device);
    Register<CloudSaveService>(engine, s.cloud);
    Register<RewardedVideoService>(engine, s.video);
    Register<OfferwallService>(engine, s.offerwall);
    Register<SocialPostService>(engine, s.social);
    Register<AdBridgeService>(engine, s.adBridge);
    Register<PurchaseService>(engine, s.purchases);
}

}  // namespace

AskPlayer DesktopAsk(Engine& engine, std::string answerSetting, AskPlayer showBox) {
    // The returned function keeps a reference to the engine, which must outlive every service
    // holding it. The setting's name is captured, not its value, so a changed answer counts from
    // the next question on.
    return [&engine, answerSetting = std::move(answerSetting), showBox = std::move(showBox)](const Question& q) -> std::optional<int> {
        // Without this check the last button's index below would be -1.
        if (q.buttons.empty()) return std::nullopt;
        if (HasWindow(engine)) {
            auto pressed = showBox ? showBox(q) : AskInWindow(engine, q);
            // The keys that answered the box are not the game's.
            DropKeysTypedDuringMessageBox();
            if (pressed) return pressed;
            // Nobody saw it, so nobody said yes: never the setting's answer while a player is there.
            const int last = static_cast<int>(q.buttons.size()) - 1;
            Log::Warning("The stand-in's question \"" + q.title + "\" could not be shown: answered " + q.buttons[last].name);
            return last;
        }
        // Both sides are lowered before comparing: with the buttons "Yes" and "No", a setting of
        // "NO" gives 1. The first matching button wins, and a setting that matches none gives no
        // answer at all.
        std::string wanted = Lower(engine.settings().GetString(answerSetting));
        for (size_t i = 0; i < q.buttons.size(); ++i)
            if (Lower(q.buttons[i].name) == wanted) return static_cast<int>(i);
        return std::nullopt;
    };
}

PlatformServices InstallDesktopServices(Engine& engine) {
    // All the services that post results share this one queue, so their answers arrive in the
    // order posted, across services too.
    auto queue = ServiceResultQueue::For(engine);
    const Settings& settings = engine.settings();
    const auto& data = engine.dataDir();
    PlatformServices s;
    s.device = std::make_shared<Device>(engine);
    s.cloud = std::make_shared<StandInCloudSave>(queue, data / "cloud");
    s.cloud->signInAnswer = settings.GetBool("vendor.cloud.signInSucceeds", true);
    s.video = std::make_shared<StandInRewardedVideo>(queue, DesktopAsk(engine, "vendor.video.desktopAnswer"));
    s.offerwall = std::make_shared<StandInOfferwall>(queue, DesktopAsk(engine, "vendor.offerwall.desktopAnswer"));
    s.offerwall->pointsPerVisit = settings.GetInt("vendor.offerwall.desktopPoints", 30);
    s.offerwall->currency = settings.GetString("vendor.offerwall.desktopCurrency", s.offerwall->currency);
    s.social = std::make_shared<StandInSocialPost>(queue, data / "outbox");
    s.adBridge = std::make_shared<StandInAdBridge>();
    std::stringstream apps(settings.GetString("vendor.adbridge.installedApps"));
    // Empty parts are skipped but spaces are kept: "a,,b" gives "a" and "b", while "a, b" gives
    // "a" and " b", which would not match the package name "b".
    for (std::string app; std::getline(apps, app, ',');)
        if (!app.empty()) s.adBridge->installed.insert(app);
    s.adBridge->defaultSetGranted = settings.GetBool("vendor.adbridge.permissionsGranted", true);
    s.adBridge->grantOnRequest = settings.GetBool("vendor.adbridge.grantOnRequest", true);
    // The ledger is read while the purchase service is constructed, so orders left pending by an
    // earlier run are in PendingOrders before anyone can look the service up.
    s.purchases = std::make_shared<StandInPurchases>(queue, data / "purchases" / "orders.txt",
                                                   DesktopAsk(engine, "vendor.purchase.desktopAnswer"));
    RegisterAll(engine, s);
    return s;
}

PlatformServices InstallFakeServices(Engine& engine) {
    auto queue = ServiceResultQueue::For(engine);
    PlatformServices s;
    // Made before the device, whose launcher below captures its own shared pointer to the list:
    // recording goes on working even after the returned struct is gone.
    s.launches = std::make_shared<std::vector<std::vector<std::string>>>();
    s.device = std::make_shared<Device>(engine, [launches = s.launches](const std::vector<std::string>& argv) {
        launches->push_back(argv);
        // Reports the launch as successful, though no program is started.
        return true;
    });
    s.cloud = std::make_shared<StandInCloudSave>(queue);
    s.video = std::make_shared<StandInRewardedVideo>(queue);
    s.offerwall = std::make_shared<StandInOfferwall>(queue);
    s.social = std::make_shared<StandInSocialPost>(queue);
    s.adBridge = std::make_shared<StandInAdBridge>();
    s.purchases = std::make_shared<StandInPurchases>(queue);
    RegisterAll(engine, s);
    return s;
}

}  // namespace hl
