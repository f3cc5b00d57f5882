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

// Runs frames of 1/60 s, each followed by a real pause of pauseMs, until the condition holds
// or maxRealSeconds passed: game time runs a few times faster than real time at most, so
// answers from the local server arrive within the game's own time limits on a busy machine.
bool RunPaced(TestGame& game, const std::function<bool()>& condition, double maxRealSeconds = 60, int pauseMs = 2);

class AdServerGame {
public:
    explicit AdServerGame(std::chrono::system_clock::time_point serverNow = OutsideNoticeWindow());

    // A fresh start on the same data folder, with "Permission" accepted and the guest login.
    void Boot(bool testMode = false);
    // Boots and runs until the library's start-up tries ended, in real time, so each try
    // has its whole time limit even right after an earlier start; false when they did not.
    bool BootUntilAdList(bool testMode = false);
    // Runs frames until that scene is the active one.
    bool RunUntilScene(const std::string& name, double maxSeconds = 40);
    // Runs frames until the server logged at least n requests on the route.
    bool RunUntilRequests(const std::string& route, size_t n, double maxSeconds = 30);
    // Runs frames until a cached picture exists.
    bool RunUntilCached(const std::string& fileName, double maxSeconds = 30);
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
