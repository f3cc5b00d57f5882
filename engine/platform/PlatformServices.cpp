// PlatformServices: the installers of the desktop stand-ins and of the test fakes.
#include "engine/platform/PlatformServices.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/platform/WindowEvents.h"

namespace hl {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool HasWindow(Engine& engine) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && !engine.settings().GetBool("app.headless", false);
}

std::optional<int> ShowMessageBox(const std::string& title, const std::string& message,
                                  const std::vector<std::string>& buttons) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, static_cast<int>(i), buttons[i].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0) return std::nullopt;
    return pressed;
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
    return [&engine, answerSetting = std::move(answerSetting), showBox = std::move(showBox)](
               const std::string& title, const std::string& message, const std::vector<std::string>& buttons) -> std::optional<int> {
        if (HasWindow(engine)) {
            auto pressed = showBox ? showBox(title, message, buttons) : ShowMessageBox(title, message, buttons);
            // The keys that answered the box are not the game's.
            DropKeysTypedDuringMessageBox();
            if (pressed) return pressed;
        }
        std::string wanted = Lower(engine.settings().GetString(answerSetting));
        for (size_t i = 0; i < buttons.size(); ++i)
            if (Lower(buttons[i]) == wanted) return static_cast<int>(i);
        return std::nullopt;
    };
}

PlatformServices InstallDesktopServices(Engine& engine) {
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
    for (std::string app; std::getline(apps, app, ',');)
        if (!app.empty()) s.adBridge->installed.insert(app);
    s.adBridge->defaultSetGranted = settings.GetBool("vendor.adbridge.permissionsGranted", true);
    s.adBridge->grantOnRequest = settings.GetBool("vendor.adbridge.grantOnRequest", true);
    s.purchases = std::make_shared<StandInPurchases>(queue, data / "purchases" / "orders.txt",
                                                   DesktopAsk(engine, "vendor.purchase.desktopAnswer"));
    RegisterAll(engine, s);
    return s;
}

PlatformServices InstallFakeServices(Engine& engine) {
    auto queue = ServiceResultQueue::For(engine);
    PlatformServices s;
    s.launches = std::make_shared<std::vector<std::vector<std::string>>>();
    s.device = std::make_shared<Device>(engine, [launches = s.launches](const std::vector<std::string>& argv) {
        launches->push_back(argv);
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
