// The real game program's memory and processor time on its screens, in a window and headless.
// A player with the bundles cached is made first, in-process against the local services; each
// screen is then one run of the program on a copy of that data folder, brought to the screen by
// the test-mode "testMode.goTo" setting (and a "testMode.tour" of taps for the screens that open
// over the hub). The peak resident memory (VmHWM) is read once the screen has stood a few
// seconds; a still screen's processor time is the scheduler's count over a stretch, on every
// screen, in a window and headless. --screens takes the labels of the screens to measure.
// With --round-trips N, one window goes from the hub to a story page and back, and to the
// wardrobe and back, N times, and the resident memory (VmRSS) after each return is printed.
//
//   hl_window_bench [--heartline PATH] [--bundles DIR] [--content DIR] [--lang LANG]
//                   [--settle SECONDS] [--still SECONDS] [--round-trips N] [--screens LABEL,...]
//
// An older tree is measured with its program, its bundles and its content folder, so the
// download list and the bundles agree.
//
// The window needs an X display: $DISPLAY, else an Xvfb of its own on a free display; without
// either the window column is skipped. SDL_RENDER_DRIVER passes on to the game as it is set.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ServedGame.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using namespace hl;
using Clock = std::chrono::steady_clock;

struct Options {
    fs::path heartline = fs::path(HL_BINARY_DIR) / "app" / "heartline";
    fs::path bundles = fs::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS";
    fs::path content = test::SourceContentDir();
    std::string language = "en";
    double settleSeconds = 5;
    double stillSeconds = 10;
    int roundTrips = 0;
    std::string screens;  // comma-separated labels; empty: every screen
    bool Measures(const char* label) const {
        return screens.empty() || ("," + screens + ",").find("," + std::string(label) + ",") != std::string::npos;
    }
};

// The house ad's notice or front picture may stand in front of the hub: closed when it does.
const std::string kClearHub = "?KavoADRoot/KavoADLib/Canvas/ADNotice/Close,?KavoADRoot/KavoADLib/Canvas/ADFront/Close";
const std::string kClothBtn = "Scene_WaitRoom/WaitRoom/Places/OutSide/ClothBtn";
const std::string kClothExit = "Scene_WaitRoom/WaitRoom/Places/OutSide/ClothCabinet/Cabinet/ExitBtn";

// One screen: the scene it goes to (none: the permission screen of a new player), the scene
// whose loading shows it is there, and the tour that opens it there (none: the scene itself).
struct Screen {
    const char* label;
    const char* goTo;
    const char* loaded;
    std::string tour;
};
const Screen kScreens[] = {
    {"permission", nullptr, "Scene_Permission", ""},
    {"title", "Scene_Main", "Scene_Main", ""},
    {"hub", "Scene_WaitRoom", "Scene_WaitRoom", ""},
    {"wardrobe", "Scene_WaitRoom", "Scene_WaitRoom", kClearHub + "," + kClothBtn},
    {"shop", "Scene_WaitRoom", "Scene_WaitRoom", kClearHub + ",GameBase/TopBar/Goods/GoldChargeBtn"},
    {"story page", "Scene_Prologue", "Scene_Story", ""},
    {"gacha", "Scene_Gotya", "Scene_Gotya", ""},
};

long StatusKiB(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + field.size(), nullptr, 10);
    return -1;
}

// The processor time the program has used, in seconds: the scheduler's own count (nanoseconds)
// where the kernel keeps it, else utime+stime, whose clock ticks are too coarse for a still
// screen's few milliseconds a second.
double CpuSeconds(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid);
    if (std::ifstream sched(dir + "/schedstat"); sched) {
        unsigned long long ns = 0;
        if (sched >> ns) return static_cast<double>(ns) / 1e9;
    }
    std::ifstream in(dir + "/stat");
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

// The game program running with its output read for "Scene loaded:" lines.
class GameRun {
public:
    GameRun(const Options& o, const fs::path& data, const LocalServer& server, const Screen& screen, const char* display) {
        std::vector<std::string> args{o.heartline.string(), "--data-dir", data.string(), "--content", o.content.string(),
                                      "--lang", o.language};
        if (!display) args.emplace_back("--headless");
        if (screen.goTo) {
            args.insert(args.end(), {"--test-mode", "--set", std::string("testMode.goTo=") + screen.goTo});
        }
        if (!screen.tour.empty()) args.insert(args.end(), {"--set", "testMode.tour=" + screen.tour});
        for (auto& [k, v] : server.ServiceSettings()) args.insert(args.end(), {"--set", k + "=" + v});
        int fds[2];
        if (pipe(fds) != 0) return;
        m_Pid = fork();
        if (m_Pid == 0) {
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
        while (m_Out >= 0) {
            if (auto at = m_Seen.find(want, m_Read); at != std::string::npos) {
                m_Read = at + want.size();
                return true;
            }
            pollfd p{m_Out, POLLIN, 0};
            if (poll(&p, 1, 200) > 0) {
                char buf[4096];
                ssize_t n = read(m_Out, buf, sizeof buf);
                if (n <= 0) return false;
                m_Seen.append(buf, static_cast<size_t>(n));
                last = Clock::now();
            } else if (std::chrono::duration<double>(Clock::now() - last).count() > quietSeconds) {
                return false;
            }
        }
        return false;
    }
    // Keeps the pipe drained while time passes, so the program never blocks on its output.
    void Stand(double seconds) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            pollfd p{m_Out, POLLIN, 0};
            if (poll(&p, 1, 100) > 0) {
                char buf[4096];
                if (read(m_Out, buf, sizeof buf) <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    }
    const std::string& output() const { return m_Seen; }

private:
    pid_t m_Pid = -1;
    int m_Out = -1;
    std::string m_Seen;
    size_t m_Read = 0;  // how far AwaitLine has read
};

// A player past the name and the download, in test mode so the prologue is not in the way.
bool MakePlayer(const Options& o, const LocalServer& server, const fs::path& data) {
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
    return reach("Scene_WaitRoom", 1e6);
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

bool TourMissed(const GameRun& run) {
    return run.output().find("nothing live at ") != std::string::npos || run.output().find(" is covered") != std::string::npos;
}

// The program brought to the screen and stood there: nothing when it did not get there.
std::unique_ptr<GameRun> RunOn(const Options& o, const LocalServer& server, const fs::path& player, const Screen& s,
                               const char* display, const fs::path& data) {
    if (s.goTo) fs::copy(player, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto run = std::make_unique<GameRun>(o, data, server, s, display);
    // A tour's taps that found nothing, or something in front, leave the screen unopened.
    const bool there = run->AwaitScene(s.loaded) && (s.tour.empty() || run->AwaitLine("Tour done")) && !TourMissed(*run);
    if (!there) {
        std::fprintf(stderr, "%s (%s): not reached; the program wrote:\n%s\n", s.label, display ? "window" : "headless",
                     run->output().c_str());
        return nullptr;
    }
    run->Stand(o.settleSeconds);
    return run;
}

std::optional<long> PeakOn(const Options& o, const LocalServer& server, const fs::path& player, const Screen& s,
                           const char* display) {
    test::TempDir data;
    auto run = RunOn(o, server, player, s, display, data.path());
    if (!run) return std::nullopt;
    return StatusKiB(run->pid(), "VmHWM:");
}

// One window from the hub to a story page and back, then to the wardrobe and back, again and
// again; the resident memory once each return has stood, and the peak at the end.
void RoundTrips(const Options& o, const LocalServer& server, const fs::path& player, const char* display) {
    // A return from the story is the second step; from the wardrobe, the last.
    const std::vector<std::string> trip{"Scene_Prologue", "Scene_WaitRoom", kClearHub, kClothBtn, kClothExit};
    const size_t tripSteps = trip.size() + 1;  // the hub's clearing is two steps
    Screen s{"round trips", "Scene_WaitRoom", "Scene_WaitRoom", ""};
    for (int i = 0; i < o.roundTrips; ++i)
        for (const std::string& step : trip) s.tour += (s.tour.empty() ? "" : ",") + step;
    test::TempDir data;
    fs::copy(player, data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    GameRun run(o, data.path(), server, s, display);
    if (!run.AwaitScene(s.loaded)) {
        std::fprintf(stderr, "round trips: the hub was not reached; the program wrote:\n%s\n", run.output().c_str());
        return;
    }
    auto rss = [&] { return static_cast<double>(StatusKiB(run.pid(), "VmRSS:")) / 1024; };
    std::printf("round trips (%s): resident MiB once back in the hub\n", display ? "window" : "headless");
    std::printf("%-6s %14s %14s\n", "trip", "from story", "from wardrobe");
    // Each step's line comes once the step before has stood: the memory of what it left.
    const size_t steps = tripSteps * static_cast<size_t>(o.roundTrips);
    if (!run.AwaitLine("Tour step 1:")) return;
    std::printf("%-6s %14.1f\n", "start", rss());
    for (size_t n = 2; n <= steps + 1; ++n) {
        const bool last = n == steps + 1;
        if (!run.AwaitLine(last ? std::string("Tour done") : "Tour step " + std::to_string(n) + ":")) {
            std::fprintf(stderr, "round trips: the tour stopped before step %zu; the program wrote:\n%s\n", n,
                         run.output().c_str());
            return;
        }
        const size_t done = n - 1;  // steps taken and stood
        if (done % tripSteps == 2) std::printf("%-6zu %14.1f", done / tripSteps + 1, rss());
        if (done % tripSteps == 0) std::printf(" %14.1f\n", rss());
        std::fflush(stdout);
    }
    if (TourMissed(run)) std::fprintf(stderr, "round trips: a tap missed:\n%s\n", run.output().c_str());
    std::printf("peak %.1f MiB\n", static_cast<double>(StatusKiB(run.pid(), "VmHWM:")) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--heartline") o.heartline = argv[i + 1];
        else if (a == "--bundles") o.bundles = argv[i + 1];
        else if (a == "--content") o.content = argv[i + 1];
        else if (a == "--lang") o.language = argv[i + 1];
        else if (a == "--settle") o.settleSeconds = std::atof(argv[i + 1]);
        else if (a == "--still") o.stillSeconds = std::atof(argv[i + 1]);
        else if (a == "--round-trips") o.roundTrips = std::atoi(argv[i + 1]);
        else if (a == "--screens") o.screens = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: hl_window_bench [--heartline PATH] [--bundles DIR] [--content DIR] [--lang LANG] "
                                 "[--settle S] [--still S] [--round-trips N] [--screens LABEL,...]\n");
            return 2;
        }
    }
    LocalServer server{LocalServerConfig{.contentDir = o.content, .bundleDir = o.bundles}};
    if (!server.Start()) {
        std::fprintf(stderr, "the local services did not start\n");
        return 1;
    }
    test::TempDir player;
    if (!MakePlayer(o, server, player.path())) {
        std::fprintf(stderr, "no player could be made against %s\n", o.bundles.c_str());
        return 1;
    }

    OwnDisplay own;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        display = nullptr;
        if (own.Start()) display = own.name.c_str();
        else std::fprintf(stderr, "no X display and no Xvfb of its own: the window column is skipped\n");
    }
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    std::printf("%s, renderer %s, display %s, language %s\n", o.heartline.c_str(), driver ? driver : "default",
                display ? display : "none", o.language.c_str());
    if (o.roundTrips > 0) {
        RoundTrips(o, server, player.path(), display);
        return 0;
    }
    std::printf("%-12s %14s %14s\n", "screen", "window MiB", "headless MiB");
    auto mib = [](std::optional<long> kib) {
        char b[32];
        if (kib && *kib >= 0) std::snprintf(b, sizeof b, "%.1f", static_cast<double>(*kib) / 1024);
        else std::snprintf(b, sizeof b, "-");
        return std::string(b);
    };
    for (const Screen& s : kScreens) {
        if (!o.Measures(s.label)) continue;
        std::optional<long> window = display ? PeakOn(o, server, player.path(), s, display) : std::nullopt;
        std::optional<long> headless = PeakOn(o, server, player.path(), s, nullptr);
        std::printf("%-12s %14s %14s\n", s.label, mib(window).c_str(), mib(headless).c_str());
        std::fflush(stdout);
    }

    // A still screen: each one standing, its processor time over the stretch once settled, in
    // a window and headless (what the frame costs without drawing).
    auto stillShare = [&](const Screen& s, const char* on) -> std::optional<double> {
        test::TempDir data;
        auto run = RunOn(o, server, player.path(), s, on, data.path());
        if (!run) return std::nullopt;
        const double before = CpuSeconds(run->pid());
        run->Stand(o.stillSeconds);
        return 100.0 * (CpuSeconds(run->pid()) - before) / o.stillSeconds;
    };
    auto share = [](std::optional<double> p) {
        char b[32];
        if (p) std::snprintf(b, sizeof b, "%.2f %%", *p);
        else std::snprintf(b, sizeof b, "-");
        return std::string(b);
    };
    std::printf("%-12s %14s %14s   (%% of a core over %.0f s standing)\n", "still", "window", "headless",
                o.stillSeconds);
    for (const Screen& s : kScreens) {
        if (!o.Measures(s.label)) continue;
        const std::optional<double> window = display ? stillShare(s, display) : std::nullopt;
        const std::optional<double> headless = stillShare(s, nullptr);
        std::printf("%-12s %14s %14s\n", s.label, share(window).c_str(), share(headless).c_str());
        std::fflush(stdout);
    }
    return 0;
}
