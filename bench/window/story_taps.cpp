// Each tap of the first two episodes in a real window, from the click to its answer
// (WindowWatch.h). Without --tap-every each tap comes once the window has stood still, so any
// changed pixel is the tap's and not an animation's. With it, each page tap comes that long
// after the click before it, as a page-turner taps, with the page before perhaps still moving
// (a figure's show effect, a story object, a background change): its answer is the dialogue
// card's first changed read. The card takes the new page's name and line whole in the frame
// the page shows (nothing types itself out there) and nothing of a page's motion crosses it, so
// that read is the page the tap asked for, on screen; the rest of the window may still move.
// The cover, the choices and the competition are tapped once the window stands still, as a
// reader answers them (a choice that comes up under a burst takes none of it).
#include "bench/window/StoryTaps.h"

#include <algorithm>
#include <optional>

#include "bench/window/WindowWatch.h"

namespace hl::windowbench {

namespace {

constexpr TapStep kCover{"cover: start", 0, -450};
constexpr TapStep kPage{"page", 0, 250, true};
// Within the dialogue card (680 x 270 about its centre at 0, -480), clear of its rounded
// corners and its top edge, where a figure's show effect and the background show.
constexpr Region kDialogueCard{-320, -595, 640, 240};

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
// then each step is clicked. Each tap's milliseconds.
std::optional<std::vector<double>> TimeEpisode(const Tree& tree, const fs::path& player, const char* display, const char* name,
                                               const std::vector<TapStep>& taps) {
    const Options& o = tree.options;
    const GameScreen cover{name, "Scene_WaitRoom", "Scene_WaitRoom",
                           kClearHub + ",Scene_WaitRoom/WaitRoom/Places/OutSide/EpisodeBtn"};
    LocalServer* server = tree.Serve();
    if (!server) return std::nullopt;
    test::TempDir data;
    fs::copy(player, data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    GameRun run(o, data.path(), *server, cover, display);
    if (!run.AwaitScene(cover.loaded) || !run.AwaitLine("Tour done") || TourMissed(run)) {
        std::fprintf(stderr, "%s: the cover was not reached; the program wrote:\n%s\n", name, run.output().c_str());
        return std::nullopt;
    }
    WindowWatch watch;
    if (!watch.Open(display, run.pid())) return std::nullopt;
    std::printf("%s, %s (%s): milliseconds from the click to ", name, tree.label.c_str(), o.language.c_str());
    if (o.tapEvery > 0) std::printf("the dialogue card's change, page taps %.2f s apart\n", o.tapEvery);
    else std::printf("the pixels\n");
    return ClickEach(watch, run, name, taps, ClickPace{.gap = o.tapGap, .every = o.tapEvery, .answer = kDialogueCard});
}

}  // namespace

int TimeStoryTaps(const std::vector<Tree>& trees, const char* display) {
    if (!display) {
        std::fprintf(stderr, "story taps need a window\n");
        return 1;
    }
    const std::pair<const char*, std::vector<TapStep>> episodes[] = {{"episode 1", EpisodeOneTaps()},
                                                                      {"episode 2", EpisodeTwoTaps()}};
    // A player for each episode and tree, made once for every round.
    std::vector<std::vector<std::unique_ptr<test::TempDir>>> players(trees.size());
    for (size_t t = 0; t < trees.size(); ++t)
        for (int row = 0; row < 2; ++row) {
            players[t].push_back(std::make_unique<test::TempDir>());
            if (!MakeTreePlayer(trees[t], players[t].back()->path(), row)) return 1;
        }
    std::vector<TapTable> tables(std::size(episodes));
    int failed = 0;
    for (int round = 1; round <= trees[0].options.tapRounds; ++round)
        for (size_t t = 0; t < trees.size(); ++t)
            for (size_t e = 0; e < std::size(episodes); ++e) {
                const auto& [name, taps] = episodes[e];
                if (auto ms = TimeEpisode(trees[t], players[t][e]->path(), display, name, taps))
                    tables[e].Add(trees[t].label, taps, *ms);
                else ++failed;
            }
    for (size_t e = 0; e < std::size(episodes); ++e) tables[e].Print(episodes[e].first);
    return failed ? 1 : 0;
}

}  // namespace hl::windowbench
