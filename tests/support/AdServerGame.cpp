// AdServerGame: boots against the local web services.
#include "game/framework/services/SaveStore.h"
#include "game/playerdata/DataManager.h"
#include "tests/support/AdServerGame.h"

#include <ctime>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoADImageCache.h"

namespace hl::test {

namespace {
// Boots the whole game against a local web server and steps it until an awaited result shows. The
// constructor starts the server on a fixed clock; Boot builds a game on the kept data folder with
// the server's settings, and must run before the waiting helpers, which need that game. They go
// through RunPaced with a condition read from the game, its picture cache or the server's request
// log. Forms turns that same log into decoded fields.
std::string UrlDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            // Two hex digits make one byte: "%41" reads "41" as 65, which is 'A'. A '%' with fewer
            // than two characters after it is kept as it stands.
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

std::chrono::system_clock::time_point AdServerTime(int year, int month, int day) {
    // The server writes its local time: 10:00 local time of that day.
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so 2026-06-01 becomes 126 and 5.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 10;
    // Lets mktime work out whether daylight saving applies on that day.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

bool RunPaced(TestGame& game, const std::function<bool()>& condition, double stallSeconds, int /*pauseMs*/, std::string_view what) {
    return game.AwaitOutside(what, condition, {}, stallSeconds);
}

AdServerGame::AdServerGame(std::chrono::system_clock::time_point serverNow)
    : m_Server(LocalServerConfig{.contentDir = SourceContentDir(), .clock = [serverNow] { return serverNow; }}) {
    m_Server.Start();
}

void AdServerGame::Boot(bool testMode) {
    // The services' result queue hooks into the engine: it goes first.
    m_Services = {};
    // The old game goes before the new one is built; assignment alone would have both alive at
    // once.
    m_Game.reset();
    TestGameOptions o;
    o.installGame = true;
    o.testMode = testMode;
    o.dataDir = m_Data.path();
    o.settings = m_Server.ServiceSettings();
    m_Game = std::make_unique<TestGame>(o);
    m_Game->engine().preferences().SetInt(kPermissionSaveKey.name, 1);
    m_Game->engine().preferences().SetString(DataManager::LOGIN_TYPE.name, "Guest");
    InstallHttpClient(m_Game->engine());
    m_Services = InstallFakeServices(m_Game->engine());
    m_Services.adBridge->installed = {kInstalledSampleApp};
}

bool AdServerGame::BootUntilAdList(bool testMode) {
    Boot(testMode);
    return RunPaced(*m_Game, [] {
        KavoADLib* lib = KavoADLib::Instance();
        // Either outcome ends the wait, so true does not by itself mean that ads are in use.
        return lib && (lib->isUseKavoAd() || lib->retry == 0);
    }, 40, 0, "the ad list's start-up tries");
}

bool AdServerGame::RunUntilScene(const std::string& name, double maxSeconds) {
    return RunPaced(*m_Game, [&] {
        Scene* s = m_Game->engine().ActiveScene();
        return s && s->name() == name;
    }, maxSeconds, 0, "scene " + name);
}

bool AdServerGame::RunUntilRequests(const std::string& route, size_t n, double maxSeconds) {
    // Boot does not replace the server, so requests logged before a later Boot can count towards
    // n.
    return RunPaced(*m_Game, [&] { return m_Server.Requests(route).size() >= n; }, maxSeconds, 0,
                    std::to_string(n) + " requests on route " + route);
}

bool AdServerGame::RunUntilCached(const std::string& fileName, double maxSeconds) {
    return RunPaced(*m_Game, [&] { return KavoADImageCache::IsCached(fileName); }, maxSeconds, 0,
                    "the cached picture " + fileName);
}

std::vector<std::vector<std::pair<std::string, std::string>>> AdServerGame::Forms(const std::string& route) const {
    std::vector<std::vector<std::pair<std::string, std::string>>> out;
    for (const auto& r : m_Server.Requests(route)) {
        std::vector<std::pair<std::string, std::string>> fields;
        size_t start = 0;
        // An empty body gives an empty field list. With "a=1&", start reaches the body's size and
        // one last empty field is added.
        while (start <= r.body.size() && !r.body.empty()) {
            size_t amp = r.body.find('&', start);
            std::string part = r.body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            size_t eq = part.find('=');
            // Split at the first '=' before decoding, so an encoded '&' or '=' stays inside its
            // value.
            fields.emplace_back(UrlDecode(part.substr(0, eq)), eq == std::string::npos ? "" : UrlDecode(part.substr(eq + 1)));
            if (amp == std::string::npos) break;
            start = amp + 1;
        }
        out.push_back(std::move(fields));
    }
    return out;
}

}  // namespace hl::test
