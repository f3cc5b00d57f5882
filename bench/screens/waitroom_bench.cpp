// Twenty round trips between the hub and a story, by taps, as a player makes them: the episode
// button, the cover, the pages, the end panels, and back to the wait room, through the five
// short episodes in turn (the plain episode rows from the fourth on; a competition row between
// them holds its page for a button the pages' taps never press). Prints the resident memory after each trip; the counters give the
// first and last trips' and the growth after the first pass over the five (whose first
// readings fill the caches of fonts, tables and pictures).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/StoryInfo.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/playerdata/DataManager.h"
#include "game/story/StoryCoverManager.h"
#include "game/story/StorySceneManager.h"
#include "tests/support/BootedGame.h"
#include "tests/support/StoryEndPanels.h"

namespace {

using namespace hl;
using CommonDefine::eScene;

constexpr int kRoundTrips = 20;

// The process's resident set, in kB, from /proc/self/status.
long ResidentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The counter values ("EpisodeCurStoryNum") of the plain episodes from the fourth row on.
std::vector<int> ShortEpisodes() {
    const auto rows = XmlParser::Read<StoryInfo>(SaveText::Format("Datas/{0}/EpisodeStoryInfo", {GameLanguageFolder()}));
    std::vector<int> found;
    for (size_t i = 3; i < rows.size(); ++i)
        if (rows[i].StoryType == "Episode") found.push_back(static_cast<int>(i));
    return found;
}

// One trip from the wait room's episode button back to the wait room; false when it stuck.
bool RoundTrip(test::BootedGame& g) {
    test::TestGame& game = g.game();
    if (!game.Tap("Scene_WaitRoom/WaitRoom/Places/OutSide/EpisodeBtn") || !g.RunUntilScene("Scene_Story")) return false;
    game.RunFrames(2);
    StorySceneManager* story = StorySceneManager::FindInstance();
    if (story->isOnCoverPage) story->coverMng->OnClose();
    game.RunFrames(30);
    for (int guard = 0; guard < 20 && !story->isAllStoryObjEnd; ++guard) game.Tap("Scene_Story/NextBtn");
    game.RunFrames(3);
    for (int guard = 0; guard < 6 && StorySceneManager::FindInstance(); ++guard) {
        const std::string panel = test::TopEndPanel();
        if (panel.empty()) break;
        if (!test::TapEndPanel(game, panel)) return false;
    }
    if (!g.RunUntilScene("Scene_WaitRoom")) return false;
    game.Advance(1.0);  // the room's first second: figures, scenery, music
    return true;
}

void BM_HubStoryRoundTrips(benchmark::State& state) {
    for (auto _ : state) {
        test::TempDir content;
        auto g = test::BootOnContentCopy(content);
        if (!g->RunUntilScene("Scene_BrandCover") || !g->scenes().OnChangeScene(eScene::Scene_WaitRoom, true) ||
            !g->RunUntilScene("Scene_WaitRoom")) {
            state.SkipWithError("the wait room could not be opened");
            return;
        }
        g->game().RunFrames(5);
        DataManager::Get().SaveCurData("SpecialAttendDayCheck", "6");
        const std::vector<int> episodes = ShortEpisodes();
        if (episodes.size() != 5) {
            state.SkipWithError(("expected five short episodes, found " + std::to_string(episodes.size())).c_str());
            return;
        }
        long first = 0, firstPass = 0, last = 0;
        for (int trip = 1; trip <= kRoundTrips; ++trip) {
            // The short episodes in turn, so the ending never comes.
            DataManager::Get().SaveCurData("EpisodeCurStoryNum", std::to_string(episodes[static_cast<size_t>(trip - 1) % 5]));
            if (!RoundTrip(*g)) {
                state.SkipWithError(("round trip " + std::to_string(trip) + " did not come back").c_str());
                return;
            }
            g->game().log().Clear();  // the harness keeps every log line; the game does not
            last = ResidentKb();
            if (trip == 1) first = last;
            if (trip == 5) firstPass = last;
            std::printf("round trip %2d: resident %ld kB\n", trip, last);
        }
        state.counters["rss_first_kB"] = static_cast<double>(first);
        state.counters["rss_last_kB"] = static_cast<double>(last);
        state.counters["growth_kB"] = static_cast<double>(last - first);
        state.counters["growth_after_5_kB"] = static_cast<double>(last - firstPass);
    }
}
BENCHMARK(BM_HubStoryRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
