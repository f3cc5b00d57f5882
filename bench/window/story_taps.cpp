// Each tap of the first two episodes in a real window, from the click to the pixels (WindowWatch.h).
// Before each click the window has stood still, so the change is the tap's and not an animation's.
#include "bench/window/StoryTaps.h"

#include <algorithm>
#include <optional>

#include "bench/window/WindowWatch.h"

namespace hl::windowbench {

namespace {

constexpr TapStep kCover{"cover: start", 0, -450};
constexpr TapStep kPage{"page", 0, 250};

// Episode 1 from its cover through the date choice to the end of Kai's walk home; the free
// line of the first choice (the paid one depends on the player's gold).
std::vector<TapStep> EpisodeOneTaps() {
    std::vector<TapStep> taps{kCover};
    for (int i = 0; i < 11; ++i) taps.push_back(kPage);
    taps.push_back({"choice: say nothing", 0, 120});
    for (int i = 0; i < 3; ++i) taps.push_back(kPage);
    taps.push_back({"choice: walk with Kai", 0, 185});
    for (int i = 0; i < 3; ++i) taps.push_back(kPage);
    return taps;
}

// Episode 2, the competition: lost by a new player, gone on with anyway, and read to its end.
std::vector<TapStep> EpisodeTwoTaps() {
    return {kCover, {"competition: go on", 150, -436}, {"dissuade: go on", 140, -370}, kPage, kPage};
}

// One episode in one window: the program goes to the hub and opens the next episode's cover,
// then each step is clicked once the window stands still. The worst tap's milliseconds.
std::optional<double> TimeEpisode(const Options& o, const LocalServer& server, const fs::path& player,
                                  const char* display, const char* name, const std::vector<TapStep>& taps) {
    const GameScreen cover{name, "Scene_WaitRoom", "Scene_WaitRoom",
                       kClearHub + ",Scene_WaitRoom/WaitRoom/Places/OutSide/EpisodeBtn"};
    test::TempDir data;
    fs::copy(player, data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    GameRun run(o, data.path(), server, cover, display);
    if (!run.AwaitScene(cover.loaded) || !run.AwaitLine("Tour done") || TourMissed(run)) {
        std::fprintf(stderr, "%s: the cover was not reached; the program wrote:\n%s\n", name, run.output().c_str());
        return std::nullopt;
    }
    WindowWatch watch;
    if (!watch.Open(display, run.pid())) return std::nullopt;
    std::printf("%s (%s): milliseconds from the click to the pixels\n", name, o.language.c_str());
    return ClickEach(watch, run, name, taps, 0, o.tapGap);
}

}  // namespace

int TimeStoryTaps(const Options& o, const LocalServer& server, const char* display) {
    if (!display) {
        std::fprintf(stderr, "story taps need a window\n");
        return 1;
    }
    int failed = 0;
    const std::pair<const char*, std::vector<TapStep>> episodes[] = {{"episode 1", EpisodeOneTaps()},
                                                                      {"episode 2", EpisodeTwoTaps()}};
    for (int row = 0; row < 2; ++row) {
        test::TempDir player;
        if (!MakePlayer(o, server, player.path(), row)) {
            std::fprintf(stderr, "no player could be made against %s\n", o.bundles.c_str());
            return 1;
        }
        const auto& [name, taps] = episodes[row];
        if (!TimeEpisode(o, server, player.path(), display, name, taps)) ++failed;
    }
    return failed ? 1 : 0;
}

}  // namespace hl::windowbench
