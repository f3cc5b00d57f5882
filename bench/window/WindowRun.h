// What the window benches share: their options, the game program run with its output read, a
// player made in-process against the local services, and an Xvfb of their own.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "tests/support/ServedGame.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::windowbench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    fs::path heartline = fs::path(HL_BINARY_DIR) / "app" / "heartline";
    fs::path bundles = fs::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS";
    fs::path content = test::SourceContentDir();
    std::string language = "en";
    double settleSeconds = 5;
    double stillSeconds = 10;
    int roundTrips = 0;
    bool storyTaps = false;  // each tap of the first two episodes, click to pixels
    double tapGap = 0.6;     // how long the window stands still before each timed tap
    double tapEvery = 0;     // a story's page taps this long after the tap before; 0: after tapGap still
    int tapRounds = 1;       // the tap benches' rounds, each tree in turn
    std::string hubTaps;     // "on": each tap of the hub's popups and of the date screen; "popups" or "dates": one of the two
    int downloadRounds = 0;  // the first download, timed, this many rounds
    // The tree measured beside this one, round by round: its program, bundles, content.
    fs::path beforeHeartline, beforeBundles, beforeContent;
    std::string screens;  // comma-separated labels; empty: every screen
    std::vector<std::string> extraSettings;  // KEY=VALUE passed on to the program
    bool Measures(const char* label) const {
        return screens.empty() || ("," + screens + ",").find("," + std::string(label) + ",") != std::string::npos;
    }
};

// The house ad's notice or front picture may stand in front of the hub: closed when it does.
inline const std::string kClearHub = "?KavoADRoot/KavoADLib/Canvas/ADNotice/Close,?KavoADRoot/KavoADLib/Canvas/ADFront/Close";
inline const std::string kClothBtn = "Scene_WaitRoom/WaitRoom/Places/OutSide/ClothBtn";
inline const std::string kClothExit = "Scene_WaitRoom/WaitRoom/Places/OutSide/ClothCabinet/Cabinet/ExitBtn";

// One screen: the scene it goes to (none: the permission screen of a new player), the scene
// whose loading shows it is there, and the tour that opens it there (none: the scene itself).
struct GameScreen {
    const char* label;
    const char* goTo;
    const char* loaded;
    std::string tour;
};

// The game program running with its output read for "Scene loaded:" lines.
class GameRun {
public:
    GameRun(const Options& o, const fs::path& data, const LocalServer& server, const GameScreen& screen, const char* display) {
        std::vector<std::string> args{o.heartline.string(), "--data-dir", data.string(), "--content", o.content.string(),
                                      "--lang", o.language};
        if (!display) args.emplace_back("--headless");
        if (screen.goTo) {
            args.insert(args.end(), {"--test-mode", "--set", std::string("testMode.goTo=") + screen.goTo});
        }
        if (!screen.tour.empty()) args.insert(args.end(), {"--set", "testMode.tour=" + screen.tour});
        for (const std::string& set : o.extraSettings) args.insert(args.end(), {"--set", set});
        for (auto& [k, v] : server.ServiceSettings()) args.insert(args.end(), {"--set", k + "=" + v});
        int fds[2];
        if (pipe(fds) != 0) return;
        m_Pid = fork();
        if (m_Pid == 0) {
            // A bench stopped from outside takes its game with it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            if (display) setenv("DISPLAY", display, 1);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        m_Out = fds[0];
    }
    ~GameRun() {
        if (m_Pid > 0) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
        if (m_Out >= 0) close(m_Out);
    }
    pid_t pid() const { return m_Pid; }
    // Reads output until the scene's loading line; false when the program ended or went quiet.
    bool AwaitScene(const std::string& scene) { return AwaitLine("Scene loaded: " + scene); }
    // Reads output until a line holding `want` comes after what was read before; false when the
    // program ended or went quiet.
    bool AwaitLine(const std::string& want, double quietSeconds = 60) {
        auto last = Clock::now();
        for (;;) {
            if (auto at = m_Seen.find(want, m_Read); at != std::string::npos) {
                m_Read = at + want.size();
                return true;
            }
            const int got = ReadSome(200);
            if (got < 0) return false;
            if (got > 0) {
                last = Clock::now();
            } else if (std::chrono::duration<double>(Clock::now() - last).count() > quietSeconds) {
                return false;
            }
        }
    }
    // Keeps the pipe drained while time passes, so the program never blocks on its output.
    void Stand(double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end)
            if (ReadSome(100) < 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Reads what output is waiting, without waiting for more.
    void Drain() {
        while (ReadSome(0) > 0) {
        }
    }
    const std::string& output() const { return m_Seen; }

private:
    // Keeps what output comes within `waitMs`: 1 when some came, 0 when none, -1 once the
    // program's output has ended.
    int ReadSome(int waitMs) {
        if (m_Out < 0) return -1;
        pollfd p{m_Out, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) return 0;
        char buf[4096];
        const ssize_t n = read(m_Out, buf, sizeof buf);
        if (n <= 0) return -1;
        m_Seen.append(buf, static_cast<size_t>(n));
        return 1;
    }

    pid_t m_Pid = -1;
    int m_Out = -1;
    std::string m_Seen;
    size_t m_Read = 0;  // how far AwaitLine has read
};

// The processor time of the whole program, its threads' with its main thread's, in seconds
// (clock ticks: fine for a second's work, not for a still screen's milliseconds).
inline double ProcessCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The processor time the program's main thread has used, in seconds: the scheduler's own count
// (nanoseconds) where the kernel keeps it, else the whole program's utime+stime, whose clock
// ticks are too coarse for a still screen's few milliseconds a second.
inline double CpuSeconds(pid_t pid) {
    if (std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat"); sched) {
        unsigned long long ns = 0;
        if (sched >> ns) return static_cast<double>(ns) / 1e9;
    }
    return ProcessCpuSeconds(pid);
}

// A player past the name and the download, in test mode so the prologue is not in the way, whose
// next episode is the row `episodeRow` of the episode list.
inline bool MakePlayer(const Options& o, const LocalServer& server, const fs::path& data, int episodeRow = 0) {
    auto game = test::BootServedGame(server, data, true, "en", false, o.content);
    InstallBundleCache(game->engine());
    auto reach = [&](const char* scene, double s) { return test::ReachServedScene(*game, scene, s); };
    bool ok = reach("Scene_Permission", 30) && game->Tap("Permission/Ui/CheckBox") && game->Tap("Permission/Ui/StartBtn") &&
              reach("Scene_Intro", 15) && game->Tap("Intro/LoginManager/LoginPop/GuestBtn") &&
              game->Tap("Intro/LoginManager/GuestLoginPop/PlayGuestBtn") && game->Tap("Intro/NextSceneCollider") &&
              reach("Scene_Main", 10) && game->Tap("Main/StartBtn") && game->Tap("Main/MakeNameRoot/NameGroup_En/NameInput");
    if (!ok) return false;
    game->TypeText("Mina");
    if (!game->Tap("Main/MakeNameRoot/NameGroup_En/FamNameInput")) return false;
    game->TypeText("Park");
    if (!game->Tap("Main/MakeNameRoot/OkBtn") || !test::AnswerFrontPopup(*game, "OnOK") ||
        !test::AnswerFrontPopup(*game, "OnOkBtn") || !reach("Scene_ResourceDown", 10))
        return false;
    if (!reach("Scene_WaitRoom", 1e6)) return false;
    if (episodeRow > 0) DataManager::Get().storyData->SetCurEpisodeNum(episodeRow);
    return true;
}

// The local services of the trees, taking turns on one port: the bundle cache keys its files
// by their addresses, so a player's cache made against one tree's services holds the same
// addresses for another's, and a bundle its list names otherwise is fetched again, as on a
// player's phone after an update. The coupon and event services keep their users in one file,
// so another tree's program meets the user this tree's code made for its player.
class ServiceTurns {
public:
    // The services on the options' content and bundles, those of the turn before ended; nothing
    // when they did not start.
    LocalServer* Serve(const Options& o) {
        if (m_Server && m_Content == o.content && m_Bundles == o.bundles) return m_Server.get();
        m_Server.reset();
        m_Server = std::make_unique<LocalServer>(LocalServerConfig{
            .port = m_Port, .contentDir = o.content, .bundleDir = o.bundles, .couponStateFile = m_State.path() / "coupons.json"});
        if (!m_Server->Start()) {
            std::fprintf(stderr, "the local services on %s did not start\n", o.bundles.c_str());
            m_Server.reset();
            return nullptr;
        }
        m_Port = m_Server->port();
        m_Content = o.content;
        m_Bundles = o.bundles;
        return m_Server.get();
    }

private:
    test::TempDir m_State;
    int m_Port = 0;
    std::unique_ptr<LocalServer> m_Server;
    fs::path m_Content, m_Bundles;
};

// A tree the benches time: its program, bundles and content, served in its turn.
struct Tree {
    std::string label;
    Options options;
    Options maker;  // this tree's, whose code makes the player on its content and bundles
    std::shared_ptr<ServiceTurns> turns;
    LocalServer* Serve() const { return turns->Serve(options); }
};

// This tree, then the tree before when the options name its program.
inline std::vector<Tree> TreesOf(const Options& o) {
    auto turns = std::make_shared<ServiceTurns>();
    std::vector<Tree> trees{{"this tree", o, o, turns}};
    if (o.beforeHeartline.empty()) return trees;
    Options before = o;
    before.heartline = o.beforeHeartline;
    if (!o.beforeBundles.empty()) before.bundles = o.beforeBundles;
    if (!o.beforeContent.empty()) before.content = o.beforeContent;
    trees.push_back({"tree before", before, o, turns});
    return trees;
}

// A player of `tree`'s, made in-process by this tree's code on this tree's content and bundles
// (the code cannot be trusted with another tree's: it asks for what its own list names and
// waits on the download screen for it). Another tree's program then starts once on the folder
// and goes to the hub, fetching what its own list names otherwise, so no timed run fetches it.
inline bool MakeTreePlayer(const Tree& tree, const fs::path& data, int episodeRow = 0) {
    LocalServer* maker = tree.turns->Serve(tree.maker);
    if (!maker || !MakePlayer(tree.maker, *maker, data, episodeRow)) {
        std::fprintf(stderr, "%s: no player could be made against %s\n", tree.label.c_str(), tree.maker.bundles.c_str());
        return false;
    }
    if (tree.options.heartline == tree.maker.heartline) return true;
    LocalServer* server = tree.Serve();
    if (!server) return false;
    const GameScreen hub{"hub", "Scene_WaitRoom", "Scene_WaitRoom", ""};
    GameRun run(tree.options, data, *server, hub, nullptr);
    if (!run.AwaitScene(hub.loaded)) {
        std::fprintf(stderr, "%s: its program did not reach the hub; it wrote:\n%s\n", tree.label.c_str(), run.output().c_str());
        return false;
    }
    // What the hub writes as it opens is written before the folder is copied.
    run.Stand(1);
    return true;
}

// An Xvfb of the bench's own on the first free display from :90, ended with the bench.
struct OwnDisplay {
    pid_t pid = -1;
    std::string name;
    bool Start() {
        for (int n = 90; n < 100; ++n) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            name = ":" + std::to_string(n);
            pid = fork();
            if (pid == 0) {
                int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                dup2(null, 2);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x1400x24", static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 50; ++i) {
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return true;
                if (waitpid(pid, nullptr, WNOHANG) == pid) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            return false;
        }
        return false;
    }
    ~OwnDisplay() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

inline bool TourMissed(const GameRun& run) {
    return run.output().find("nothing live at ") != std::string::npos || run.output().find(" is covered") != std::string::npos;
}

}  // namespace hl::windowbench
