// AdServerGame: the whole game in-process against the local web services on loopback (the
// real HTTP client), its server clock pinned, so the house-ad library fetches the sample ad
// list and its pictures as it would in play. Boot again for a later start of the same
// installation (the data folder is kept).
#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlatformServices.h"
#include "game/ads/KavoADLib.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {

// Server times inside and outside the sample list's notice window (2026-01-01 .. 2027-12-31).
std::chrono::system_clock::time_point AdServerTime(int year, int month, int day);
inline std::chrono::system_clock::time_point OutsideNoticeWindow() { return AdServerTime(2028, 3, 1); }
inline std::chrono::system_clock::time_point InsideNoticeWindow() { return AdServerTime(2026, 6, 1); }

// The sample list's app that the tests' phone bridge reports installed.
inline constexpr const char* kInstalledSampleApp = "com.example.installed_app";

// Runs frames until the condition holds, as TestGame::AwaitOutside: game time runs no faster
// than real time while a request to the local server is in flight, so its answers arrive within
// the game's own time limits on a busy machine; false (with the reason) once nothing moved for
// stallSeconds. pauseMs is no longer used.
[[nodiscard]] bool RunPaced(TestGame& game, const std::function<bool()>& condition, double stallSeconds = 60, int pauseMs = 2,
                            std::string_view what = "a condition");

class AdServerGame {
public:
    explicit AdServerGame(std::chrono::system_clock::time_point serverNow = OutsideNoticeWindow());

    // A fresh start on the same data folder, with "Permission" accepted and the guest login.
    void Boot(bool testMode = false);
    // Boots and runs until the library's start-up tries ended, in real time, so each try
    // has its whole time limit even right after an earlier start; false when they did not.
    [[nodiscard]] bool BootUntilAdList(bool testMode = false);
    // Runs frames until that scene is the active one. The limits below are real seconds without
    // progress (RunPaced).
    [[nodiscard]] bool RunUntilScene(const std::string& name, double maxSeconds = 40);
    // Runs frames until the server logged at least n requests on the route.
    [[nodiscard]] bool RunUntilRequests(const std::string& route, size_t n, double maxSeconds = 30);
    // Runs frames until a cached picture exists.
    [[nodiscard]] bool RunUntilCached(const std::string& fileName, double maxSeconds = 30);
    // The form fields of the requests the server logged on a route, decoded, in order.
    std::vector<std::vector<std::pair<std::string, std::string>>> Forms(const std::string& route) const;

    TestGame& game() { return *m_Game; }
    KavoADLib& lib() { return *KavoADLib::Instance(); }
    LocalServer& server() { return m_Server; }
    PlatformServices& services() { return m_Services; }
    const std::filesystem::path& dataDir() const { return m_Data.path(); }

private:
    LocalServer m_Server;
    TempDir m_Data;
    std::unique_ptr<TestGame> m_Game;
    PlatformServices m_Services;
};

}  // namespace hl::test
