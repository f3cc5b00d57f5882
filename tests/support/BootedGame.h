// BootedGame: the whole game installed in a TestGame, with its requests going to a fake
// HttpClient, so a test drives the start-up and the scene changes frame by frame.
#pragma once
#include "engine/platform/PlatformServices.h"
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/ads/KavoADLib.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"
#include "tests/support/FakeHttpClient.h"
#include "tests/support/TestGame.h"

namespace hl::test {

// Counts the library's start-up reports while alive.
struct InitReports {
    InitReports() { KavoADLib::InitAdComplete.Subscribe(this, &InitReports::On); }
    ~InitReports() { KavoADLib::InitAdComplete.Unsubscribe(this, &InitReports::On); }
    InitReports(const InitReports&) = delete;
    InitReports& operator=(const InitReports&) = delete;
    void On(bool success) {
        results.push_back(success);
        times.push_back(Engine::Current().frame().time);
    }
    std::vector<bool> results;
    std::vector<double> times;
};

struct BootOptions {
    std::optional<int> permission;  // the "Permission" preference before start
    bool testMode = false;
    bool hubStartPopups = false;  // the hub offers its attendance popups (HubStartPopups.h)
    bool titlePromoPopups = false;  // the title offers its promotion popups
    // Answer every ad-list request at once with the sample list.
    bool answerWithSample = true;
    std::string language = "en";
    std::vector<std::pair<std::string, std::string>> settings;
    std::filesystem::path dataDir;  // empty: a temporary folder of its own
    std::filesystem::path contentDir;  // empty: the source tree's content/
};

class BootedGame {
public:
    explicit BootedGame(BootOptions options = {});

    TestGame& game() { return m_Game; }
    Engine& engine() { return m_Game.engine(); }
    // Every request of the game; the clock's and (unless told not to) the ad list's are answered,
    // and the sample list's pictures answer 404.
    FakeHttpClient& http() { return *m_Http; }
    std::vector<FakeRequestPtr> AdListRequests() const { return m_Http->RequestsTo(KavoADLib::kAdListPath); }
    GameBase* root() { return GameBase::FindInstance(); }
    RSceneManager& scenes() { return *root()->sceneManager; }
    KavoADLib& lib() { return *KavoADLib::Instance(); }
    // The scripted device and vendor services the game runs against.
    PlatformServices& services() { return m_Services; }
    // The loaded game scene's name; empty while none is loaded.
    std::string ActiveScene();
    // Runs frames until the game scene is loaded and no change is pending.
    bool RunUntilScene(const std::string& name, double maxSeconds = 30);

    static std::string SampleAdList();

private:
    TestGame m_Game;
    FakeHttpClient* m_Http = nullptr;
    PlatformServices m_Services;
};

// The whole game on a copy of the sample content made in `content` (so a test may rewrite
// its tables and scripts), past the permission screen, with the figure templates.
std::unique_ptr<BootedGame> BootOnContentCopy(const TempDir& content);

}  // namespace hl::test
