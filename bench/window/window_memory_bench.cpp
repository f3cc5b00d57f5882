// The real game program's memory and processor time on its screens, in a window and headless.
// A player with the bundles cached is made first, in-process against the local services; each
// screen is then one run of the program on a copy of that data folder, brought to the screen by
// the test-mode "testMode.goTo" setting (and a "testMode.tour" of taps for the screens that open
// over the hub). The peak resident memory (VmHWM) is read once the screen has stood a few
// seconds, with the processor time the program has used by then (what its workers did before
// any tap among it); a still screen's processor time is the scheduler's count over a stretch, on every
// screen, in a window and headless. --screens takes the labels of the screens to measure.
// With --round-trips N, one window goes from the hub to a story page and back, and to the
// wardrobe and back, N times, and the resident memory (VmRSS) after each return is printed.
// With --story-taps on, each tap of the first two episodes is timed in the window from the click
// to the pixels (story_taps.cpp); with --hub-taps on, each tap of the hub's popups and of the
// date screen (hub_taps.cpp; "popups" or "dates" for one of the two); --tap-gap S clicks once
// the window has stood S seconds (0.6 unless set), as a quick reader taps; --tap-every S clicks
// each story page S seconds after the click before, as a page-turner taps; --rounds N times the
// taps N rounds. With --download N, the first download of every bundle is timed N rounds, in
// turn this tree, this tree with four workers and frames back to back (download_rounds.cpp).
// The --before-* options name the tree before, measured beside this one: screen by screen, and
// in the same rounds of taps or downloads.
//
//   hl_window_bench [--heartline PATH] [--bundles DIR] [--content DIR] [--lang LANG]
//                   [--settle SECONDS] [--still SECONDS] [--round-trips N] [--screens LABEL,...]
//                   [--story-taps on] [--hub-taps on|popups|dates] [--tap-gap S] [--tap-every S]
//                   [--rounds N] [--download N] [--before-heartline PATH] [--before-bundles DIR]
//                   [--before-content DIR]
//
// An older tree is measured with its program, its bundles and its content folder, so the
// download list and the bundles agree. Its player is made as this tree's (by this tree's code,
// on this tree's content) and opened once by its program, which fetches what its own list
// names otherwise; the trees' services take turns on one port (WindowRun.h).
//
// The window needs an X display: $DISPLAY, else an Xvfb of its own on a free display; without
// either the window column is skipped. SDL_RENDER_DRIVER passes on to the game as it is set.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

#include "bench/window/HubTaps.h"
#include "bench/window/DownloadRounds.h"
#include "bench/window/StoryTaps.h"
#include "bench/window/WindowRun.h"

namespace {

using namespace hl;
using namespace hl::windowbench;

const GameScreen kScreens[] = {
    {"permission", nullptr, "Scene_Permission", ""},
    {"title", "Scene_Main", "Scene_Main", ""},
    {"hub", "Scene_WaitRoom", "Scene_WaitRoom", ""},
    {"wardrobe", "Scene_WaitRoom", "Scene_WaitRoom", kClearHub + "," + kClothBtn},
    {"shop", "Scene_WaitRoom", "Scene_WaitRoom", kClearHub + ",GameBase/TopBar/Goods/GoldChargeBtn"},
    {"date", "Scene_SelectDate", "Scene_SelectDate", ""},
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

// The program brought to the screen and stood there: nothing when it did not get there.
std::unique_ptr<GameRun> RunOn(const Options& o, const LocalServer& server, const fs::path& player, const GameScreen& s,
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

// The peak, and the processor time the whole program (its workers with it) has used by then.
struct Peak {
    long kib = -1;
    double cpuSeconds = -1;
};

std::optional<Peak> PeakOn(const Options& o, const LocalServer& server, const fs::path& player, const GameScreen& s,
                           const char* display) {
    test::TempDir data;
    auto run = RunOn(o, server, player, s, display, data.path());
    if (!run) return std::nullopt;
    return Peak{StatusKiB(run->pid(), "VmHWM:"), ProcessCpuSeconds(run->pid())};
}

// One window from the hub to a story page and back, then to the wardrobe and back, again and
// again; the resident memory once each return has stood, and the peak at the end.
void RoundTrips(const Options& o, const LocalServer& server, const fs::path& player, const char* display) {
    // A return from the story is the second step; from the wardrobe, the last.
    const std::vector<std::string> trip{"Scene_Prologue", "Scene_WaitRoom", kClearHub, kClothBtn, kClothExit};
    const size_t tripSteps = trip.size() + 1;  // the hub's clearing is two steps
    GameScreen s{"round trips", "Scene_WaitRoom", "Scene_WaitRoom", ""};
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
        else if (a == "--story-taps") o.storyTaps = std::string(argv[i + 1]) == "on";
        else if (a == "--hub-taps") o.hubTaps = argv[i + 1];
        else if (a == "--tap-gap") o.tapGap = std::atof(argv[i + 1]);
        else if (a == "--tap-every") o.tapEvery = std::atof(argv[i + 1]);
        else if (a == "--rounds") o.tapRounds = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--download") o.downloadRounds = std::atoi(argv[i + 1]);
        else if (a == "--before-heartline") o.beforeHeartline = argv[i + 1];
        else if (a == "--before-bundles") o.beforeBundles = argv[i + 1];
        else if (a == "--before-content") o.beforeContent = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: hl_window_bench [--heartline PATH] [--bundles DIR] [--content DIR] [--lang LANG] "
                                 "[--settle S] [--still S] [--round-trips N] [--screens LABEL,...] [--story-taps on] "
                                 "[--hub-taps on|popups|dates] [--tap-gap S] [--tap-every S] [--rounds N] [--download N] "
                                 "[--before-heartline PATH] [--before-bundles DIR] [--before-content DIR]\n");
            return 2;
        }
    }
    if (o.downloadRounds > 0) return TimeDownloads(o);
    const bool taps = o.storyTaps || !o.hubTaps.empty();
    std::vector<Tree> trees = TreesOf(o);
    // Each tree's player, for the screens.
    std::vector<std::unique_ptr<test::TempDir>> players;
    for (const Tree& tree : trees) {
        if (taps) break;
        players.push_back(std::make_unique<test::TempDir>());
        if (!MakeTreePlayer(tree, players.back()->path())) return 1;
    }

    OwnDisplay own;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        display = nullptr;
        if (own.Start()) display = own.name.c_str();
        else std::fprintf(stderr, "no X display and no Xvfb of its own: the window column is skipped\n");
    }
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    for (const Tree& tree : trees)
        std::printf("%s: %s, renderer %s, display %s, language %s\n", tree.label.c_str(), tree.options.heartline.c_str(),
                    driver ? driver : "default", display ? display : "none", o.language.c_str());
    if (taps) {
        int failed = o.storyTaps ? TimeStoryTaps(trees, display) : 0;
        if (!o.hubTaps.empty()) failed += TimeHubTaps(trees, display);
        return failed ? 1 : 0;
    }
    if (o.roundTrips > 0) {
        if (LocalServer* server = trees[0].Serve()) RoundTrips(o, *server, players[0]->path(), display);
        return 0;
    }
    std::printf("%-12s %-12s %14s %14s %16s\n", "screen", "tree", "window MiB", "headless MiB", "headless cpu s");
    auto mib = [](std::optional<Peak> peak) {
        char b[32];
        if (peak && peak->kib >= 0) std::snprintf(b, sizeof b, "%.1f", static_cast<double>(peak->kib) / 1024);
        else std::snprintf(b, sizeof b, "-");
        return std::string(b);
    };
    for (const GameScreen& s : kScreens)
        for (size_t t = 0; t < trees.size() && o.Measures(s.label); ++t) {
            LocalServer* server = trees[t].Serve();
            if (!server) return 1;
            const Options& to = trees[t].options;
            std::optional<Peak> window = display ? PeakOn(to, *server, players[t]->path(), s, display) : std::nullopt;
            std::optional<Peak> headless = PeakOn(to, *server, players[t]->path(), s, nullptr);
            char cpu[32] = "-";
            if (headless && headless->cpuSeconds >= 0) std::snprintf(cpu, sizeof cpu, "%.2f", headless->cpuSeconds);
            std::printf("%-12s %-12s %14s %14s %16s\n", s.label, trees[t].label.c_str(), mib(window).c_str(),
                        mib(headless).c_str(), cpu);
            std::fflush(stdout);
        }

    // A still screen: each one standing, its processor time over the stretch once settled, in
    // a window and headless (what the frame costs without drawing).
    auto stillShare = [&](size_t t, const GameScreen& s, const char* on) -> std::optional<double> {
        test::TempDir data;
        LocalServer* server = trees[t].Serve();
        auto run = server ? RunOn(trees[t].options, *server, players[t]->path(), s, on, data.path()) : nullptr;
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
    std::printf("%-12s %-12s %14s %14s   (%% of a core over %.0f s standing)\n", "still", "tree", "window", "headless",
                o.stillSeconds);
    for (const GameScreen& s : kScreens)
        for (size_t t = 0; t < trees.size() && o.Measures(s.label); ++t) {
            const std::optional<double> window = display ? stillShare(t, s, display) : std::nullopt;
            const std::optional<double> headless = stillShare(t, s, nullptr);
            std::printf("%-12s %-12s %14s %14s\n", s.label, trees[t].label.c_str(), share(window).c_str(),
                        share(headless).c_str());
            std::fflush(stdout);
        }
    return 0;
}
