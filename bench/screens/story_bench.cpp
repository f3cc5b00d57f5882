// The story player on a generated 2,000-page script: loading it and stepping through every
// page, per page, against the bare table read of the same file; and one frame of a story
// page (background, figure, dialogue box, top bar), drawn offscreen, to set against the bare
// SDL frame of ui_frame_bench.cpp.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/bundles/BundleCache.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UISystem.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/looks/LookTemplates.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/story/StoryCoverManager.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StorySceneManager.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace {

using namespace hl;
namespace fs = std::filesystem;
using CommonDefine::eScene;

// The writer, the stepping loop and both per-page counters share this number; they must agree for
// the time per page to hold.
constexpr int kPages = 2000;
// Without the extension, as the game's reader takes it; the bench adds ".xml" only when it writes
// the file.
constexpr const char* kScript = "Datas/EN/Episode/Bench_1";

void WriteBenchScript(const fs::path& file) {
    // Five figures against eight objects: the two cycles have no common factor, so a pairing comes
    // back only after 40 pages. The empty entries give pages without a figure or without an
    // object.
    const char* figures[] = {"boy_1", "girl", "npc_1", "", "boy_2"};
    const char* objects[] = {"", "Shake", "Memory", "Scar", "", "Focus", "Message_Script,Call", "Band"};
    const char* backgrounds[] = {"story_bg_classroom", "story_bg_rooftop", "story_bg_park,story_side_window",
                                 "story_bg_street"};
    fs::create_directories(file.parent_path());
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ScriptDataList>\n";
    for (int i = 0; i < kPages; ++i) {
        out << "  <ScriptData CharacterType=\"" << figures[i % 5] << "\" CurStoryObjType=\"" << objects[i % 8]
            << "\" EmotionType=\"" << i % 3 << "\" ShowEffectType=\"8\" Name=\"Ren\"";
        // A new background every 25 pages: page 0 has the classroom, 25 the rooftop, 50 the park,
        // 75 the street and 100 the classroom again. The pages between carry no such attribute.
        if (i % 25 == 0) out << " BGFileName=\"" << backgrounds[(i / 25) % 4] << "\"";
        // Every 100 pages the music alternates: page 0 names bgm_story_2, page 100 bgm_story_1,
        // page 200 bgm_story_2 again.
        if (i % 100 == 0) out << " BGMFileName=\"" << (i % 200 ? "bgm_story_1" : "bgm_story_2") << "\"";
        out << ">\n    <Script_1>Page " << i << ": the evening light falls across the classroom, UserName.</Script_1>\n"
            << "  </ScriptData>\n";
    }
    // The stream is flushed and closed as the function returns, so the file is complete before the
    // game boots.
    out << "</ScriptDataList>\n";
}

// Has no behaviour of its own; it gives the bundle loading a component to run its steps on.
class BundleHost : public ComponentT<BundleHost> {};

// The game served by the local web services, with its bundles loaded, on the story scene.
struct StoryBench {
    // Members are destroyed in reverse order: the game goes first, then the server, and the
    // directories the game works in last.
    test::TempDir content, data;
    // Serves the source content and the built bundles. The generated script lies only in the copy
    // that the game reads as its own content directory.
    LocalServer server{LocalServerConfig{.contentDir = test::SourceContentDir(),
                                         .bundleDir = fs::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS"}};
    std::unique_ptr<test::TestGame> game;
    // Set by the constructor's last line alone, so an early return at any step leaves it false and
    // the benchmarks skip.
    bool ok = false;

    StoryBench() {
        fs::copy(test::SourceContentDir(), content.path(), fs::copy_options::recursive);
        WriteBenchScript(content.path() / (std::string(kScript) + ".xml"));
        if (!server.Start()) return;
        test::TestGameOptions o;
        o.installGame = true;
        o.contentDir = content.path();
        o.dataDir = data.path();
        // Taken after Start has succeeded, so the game is pointed at a server that is running.
        o.settings = server.ServiceSettings();
        game = std::make_unique<test::TestGame>(o);
        game->engine().preferences().SetInt("Permission", 1);
        InstallHttpClient(game->engine());
        InstallFakeServices(game->engine());
        InstallBundleCache(game->engine());
        RegisterLookTemplates(game->engine());
        // The scene must be up before the next lines, which dereference the GameBase instance.
        if (!Reach("Scene_BrandCover")) return;
        auto logic = std::make_shared<BundleManager::BundleLogic>();
        StepHandle load = GameBase::FindInstance()->gameObject()->AddComponent<BundleHost>()->StartStep(logic->LoadBundles());
        // Runs frames until the loading steps are over. The end of the steps does not mean
        // success, so failed() is asked separately.
        if (!game->RunUntil([&] { return !load.IsRunning(); }, 1e9, 60) || logic->failed()) return;
        if (!Change(eScene::Scene_WaitRoom) || !Reach("Scene_WaitRoom")) return;
        // The generated script gets a row made by hand, handed over before the story scene is
        // opened.
        StoryInfo row;
        row.StoryType = "Episode";
        row.StoryNum = "1";
        row.StoryKey = "Bench_1";
        DataManager::Get().storyData->SetStoryResourceData(CommonDefine::eScriptType::Episode, kScript,
                                                           CommonDefine::eStoryInfoType::EpisodeStoryInfo, row);
        if (!Change(eScene::Scene_Story) || !Reach("Scene_Story")) return;
        // The cover is closed here once, so that the benchmarks can step through the pages
        // directly.
        StorySceneManager::FindInstance()->coverMng->OnClose();
        game->Advance(1.0);
        ok = true;
    }
    bool Change(eScene scene) { return GameBase::FindInstance()->sceneManager->OnChangeScene(scene, true); }
    bool Reach(const std::string& name) {
        return game->RunUntil(
            [&] {
                // Both pointers are tested because either may be null while the game starts. The
                // name alone is not enough: the scene counts as reached only when the manager has
                // finished changing.
                Scene* s = game->engine().ActiveScene();
                GameBase* r = GameBase::FindInstance();
                return s && s->name() == name && r && !r->sceneManager->IsChanging();
            },
            30, 60);
    }
    static StoryBench& Get() {
        // Built on the first call and shared by the three benchmarks, so the costly start happens
        // once. A failed start is kept too, and is not tried again.
        static StoryBench b;
        return b;
    }
};

// Loads the script and shows every page in turn, one frame each, as taps would.
void BM_StoryLoadAndStepPerPage(benchmark::State& state) {
    StoryBench& b = StoryBench::Get();
    if (!b.ok) {
        state.SkipWithError("the story scene could not be opened");
        return;
    }
    StorySceneManager& story = *StorySceneManager::FindInstance();
    for (auto _ : state) {
        // Each iteration loads the script anew and goes back to the start; this is inside the
        // timed loop because loading is part of what is measured.
        story.storyDataMng->InitStorySceneInfo(true);
        story.SetCurIndex(false);
        // 1,999 steps for 2,000 pages, as the first page needs no step.
        for (int page = 1; page < kPages; ++page) {
            story.OnNextEpisodePageBtn(false, -1);
            b.game->engine().Tick(1.0 / 60);
        }
    }
    // The library multiplies the pages by the iterations, divides by the time and inverts the
    // result, which gives seconds per page: an iteration of 4 s would show 0.002 s.
    state.counters["per_page"] =
        benchmark::Counter(static_cast<double>(kPages), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoryLoadAndStepPerPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file read into its records, and nothing more.
void BM_BareScriptReadPerPage(benchmark::State& state) {
    StoryBench& b = StoryBench::Get();
    if (!b.ok) {
        state.SkipWithError("the story scene could not be opened");
        return;
    }
    for (auto _ : state) {
        auto pages = XmlParser::Read<ScriptData>(kScript);
        // Keeps the compiler from dropping the read, whose result is not used otherwise.
        benchmark::DoNotOptimize(pages.data());
    }
    state.counters["per_page"] =
        benchmark::Counter(static_cast<double>(kPages), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareScriptReadPerPage)->Unit(benchmark::kMillisecond);

// One frame of a story page with a figure, drawn offscreen at 720x1280.
void BM_StoryPageFrame(benchmark::State& state) {
    StoryBench& b = StoryBench::Get();
    if (!b.ok) {
        state.SkipWithError("the story scene could not be opened");
        return;
    }
    StorySceneManager& story = *StorySceneManager::FindInstance();
    // The scene is shared, so the story is set back to its start wherever an earlier benchmark
    // left it.
    story.storyDataMng->InitStorySceneInfo(true);
    story.SetCurIndex(false);
    b.game->Advance(1.0);
    auto target = OffscreenTarget::Open(720, 1280);
    UISystem* ui = UISystem::Current();
    DrawList list;
    for (auto _ : state) {
        // The game is not ticked in this loop, so each iteration builds and draws the same moment
        // of the page; game logic is not in the time.
        ui->BuildDrawList(list);
        target->Present(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_StoryPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
