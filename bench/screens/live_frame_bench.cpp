// Every screen a player reaches, with time moving: each sample runs the game one frame (1/60 s)
// and then draws that frame's list through SDL's software renderer at 720x1280, by the painter,
// the plain way (every picture blended and scaled by SDL on every frame) and, as the floor, one
// full-screen copy. The game is served by the local web services with its bundles loaded, and
// each screen is reached by the taps a player makes. Counters in milliseconds: the median, the
// 90th percentile and the worst frame of each way.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/OffscreenTarget.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UISystem.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/AttendanceHub.h"
#include "game/rewards/DailyMission.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StorySceneManager.h"
#include "tests/support/PlainDrawing.h"
#include "tests/support/ServedGame.h"

namespace {

using namespace hl;
using CommonDefine::eScene;
using Clock = std::chrono::steady_clock;

// Each prefix ends in a slash, so a route appends the child's path directly: kRoom plus
// "Tabs/MyRoomTab".
constexpr const char* kRoom = "Scene_WaitRoom/WaitRoom/";
constexpr const char* kOutSide = "Scene_WaitRoom/WaitRoom/Places/OutSide/";
constexpr const char* kMyRoom = "Scene_WaitRoom/WaitRoom/Places/MyRoom/";
constexpr const char* kPop = "GameBase/PopupRoot/";

// A served game driven by a player's taps; a failed step ends the way to the screen.
class Player : public test::ServedGame {
public:
    // An empty body, so that the test fixture can be created as an ordinary object and driven by
    // the benchmarks.
    void TestBody() override {}
    using ServedGame::BootServed;
    using ServedGame::CloseTitleAd;
    using ServedGame::FrontName;
    using ServedGame::game;
    // Once false it stays false, and Tap, Reach, Run and Check do nothing more. A route can thus
    // be a plain list of steps, but code that reaches into the game directly must test it first.
    bool ok = true;
    std::string error;

    // Keeps the first failure's message, since later ones would only be consequences of it. It
    // returns false so that a step can fail and return in one statement.
    bool Fail(const std::string& what) {
        if (ok) error = what;
        ok = false;
        return false;
    }
    // The three frames let the game act on the tap before the next step looks for its own object.
    bool Tap(const std::string& path) {
        if (ok && !game->Tap(path)) return Fail("no " + path);
        if (ok) game->RunFrames(3);
        return ok;
    }
    bool Reach(const std::string& scene) {
        if (ok && !test::ReachServedScene(*game, scene, 60, 10)) return Fail("no " + scene);
        return ok;
    }
    // The condition is worked out by the caller before the call, even after an earlier failure.
    // One that dereferences the game or calls into it therefore needs its own test of ok in front.
    bool Check(bool condition, const std::string& what) {
        if (ok && !condition) return Fail(what);
        return ok;
    }
    void Run(int frames) {
        if (ok) game->RunFrames(frames);
    }
    // The bundles loaded and a save past the prologue, from the permission screen.
    void Start(bool hubStartPopups = false) {
        // Returns at the first failure, because the lines after the bundles are loaded use the
        // engine, the save data and the GameBase instance without a further test.
        if (!Check(BootServed(false, "en", hubStartPopups), "the game did not boot")) return;
        if (!Reach("Scene_Permission")) return;
        if (!Check(LoadBundles(), "the bundles did not load")) return;
        DataManager& store = DataManager::Get();
        game->engine().preferences().SetInt("Permission", 1);
        store.SaveCurData(CharacterData::GIRL_FAM_NAME, "Park");
        store.SaveCurData(CharacterData::GIRL_LAST_NAME, "Mina");
        store.storyData->isCompletePrologue(true);
        GameBase::FindInstance()->goodsManager->canBuyValue("5000");
        GameBase::FindInstance()->goodsManager->canGotyaValue("8");
    }
    // Asks for the change and then waits for the scene by name. The caller must pass the name that
    // belongs to the enum value, as nothing here compares the two.
    void Change(eScene scene, const std::string& name) {
        if (ok) Check(GameBase::FindInstance()->sceneManager->OnChangeScene(scene, true), "no change to " + name);
        Reach(name);
    }
    void Hub() {
        Start();
        Change(eScene::Scene_WaitRoom, "Scene_WaitRoom");
        Run(30);
    }
    void Title() {
        Start();
        Change(eScene::Scene_Main, "Scene_Main");
        // The test of ok stands outside Check because CloseTitleAd would otherwise run as its
        // argument even when the title was not reached.
        if (ok) Check(CloseTitleAd(), "the title's ad did not close");
        Run(30);
    }
    void MyRoom() {
        Hub();
        Tap(std::string(kRoom) + "Tabs/MyRoomTab");
        Run(40);
        // The first visit's tip.
        if (ok && FrontName() == "CommonPop") Tap(std::string(kPop) + "CommonPop/Window/Btns/OkBtn");
        Run(30);
    }
    // Dereferences the instance unchecked, so use it only once the story scene is reached; the
    // loops below test ok before calling it.
    StorySceneManager& Reader() { return *StorySceneManager::FindInstance(); }
    void Story() {
        Hub();
        Tap(std::string(kOutSide) + "EpisodeBtn");
        Reach("Scene_Story");
        Run(30);
    }
    void StoryPage(int page) {
        Story();
        Tap("Scene_Story/Cover/CoverObj/CloseBtn");
        Run(30);
        // Goes by the page index, not by the number of taps, so a tap that turns no page only uses
        // up one of the 60 tries. The test of ok comes first and keeps Reader from being called
        // after a failed step.
        for (int guard = 0; ok && Reader().storyDataMng->curPageIndex() < page && guard < 60; ++guard) {
            Tap("Scene_Story/NextBtn");
            Run(10);
        }
        Run(30);
    }
    // Takes the button's full path, since some of the buttons lie in the top bar and not under the
    // hub.
    void Popup(const std::string& button) {
        Hub();
        Tap(button);
        Run(30);
    }
};

// The samples of one way of drawing, in milliseconds.
struct Samples {
    // In the order taken; At sorts a copy, so reporting one share does not disturb the samples.
    std::vector<double> ms;
    void Add(Clock::duration d) { ms.push_back(std::chrono::duration<double, std::milli>(d).count()); }
    double At(double share) const {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        // Must come before the index is worked out: with no samples, size() - 1 would wrap round
        // to a huge number.
        if (s.empty()) return 0;
        // Nearest rank, rounded by adding 0.5 and cutting off. With 240 samples the median is 0.5
        // * 239 + 0.5 = 120, the upper of the two middle ones; the 90th percentile is 215.6, cut
        // to 215; the worst is 239.5, cut to 239, the last.
        size_t i = std::min(s.size() - 1, static_cast<size_t>(share * static_cast<double>(s.size() - 1) + 0.5));
        return s[i];
    }
    void Report(benchmark::State& state, const std::string& prefix) const {
        state.counters[prefix + "median"] = At(0.5);
        state.counters[prefix + "p90"] = At(0.9);
        state.counters[prefix + "worst"] = At(1.0);
    }
};

void LiveFrames(benchmark::State& state, const std::function<void(Player&)>& reach) {
    Player p;
    // The whole way to the screen is walked here, before the measured loop, so booting and loading
    // are in no sample.
    reach(p);
    if (!p.ok || !p.game) {
        state.SkipWithError(("the screen could not be reached: " + p.error).c_str());
        // After SkipWithError the library runs this loop's body zero times.
        for (auto _ : state) {
        }
        return;
    }
    auto target = OffscreenTarget::Open(720, 1280);
    test::PlainDrawing plainly;
    // The floor copies on a target of its own, so the painter's pixels stay its own.
    auto floorTarget = OffscreenTarget::Open(720, 1280);
    SDL_Renderer* floorRenderer = floorTarget->renderer();
    // The same size as the target, so the copy with null rectangles below covers it all without
    // scaling.
    SDL_Texture* floor = SDL_CreateTexture(floorRenderer, SdlPainter::kTextureFormat, SDL_TEXTUREACCESS_STATIC, 720, 1280);
    // Without blending each pixel is simply overwritten, which keeps this a bare copy.
    SDL_SetTextureBlendMode(floor, SDL_BLENDMODE_NONE);
    UISystem* ui = UISystem::Current();
    DrawList list;
    // The pictures uploaded once, as a window that showed the screen before has them.
    for (int i = 0; i < 10; ++i) {
        p.game->RunFrames(1);
        ui->BuildDrawList(list);
        target->Present(list);
    }
    Samples ours, plain, copy;
    for (auto _ : state) {
        // Moving the game and building the list come before t0, so the samples hold drawing alone.
        // Both ways then draw the very same list.
        p.game->RunFrames(1);
        ui->BuildDrawList(list);
        auto t0 = Clock::now();
        target->Present(list);
        auto t1 = Clock::now();
        plainly.Draw(list);
        auto t2 = Clock::now();
        SDL_RenderCopy(floorRenderer, floor, nullptr, nullptr);
        // SDL may queue render commands; the flush makes it carry out the copy before t3 is read.
        SDL_RenderFlush(floorRenderer);
        auto t3 = Clock::now();
        ours.Add(t1 - t0);
        plain.Add(t2 - t1);
        copy.Add(t3 - t2);
        // Only the painter's time, in seconds, becomes the benchmark's own time; the plain way and
        // the floor appear just as counters.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // The texture belongs to the floor target's renderer, so it is destroyed while that target
    // still exists.
    SDL_DestroyTexture(floor);
    ours.Report(state, "");
    plain.Report(state, "plain_");
    state.counters["floor_median"] = copy.At(0.5);
    // The list is rebuilt on each frame, so this is the count of the last frame and not an
    // average.
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

void Live(const std::string& name, std::function<void(Player&)> reach) {
    // The route is captured by value because the benchmark runs long after Live has returned. The
    // fixed 240 iterations are four seconds of game time at 1/60 s a frame, and give the
    // percentiles their 240 samples.
    benchmark::RegisterBenchmark(name.c_str(), [reach](benchmark::State& s) { LiveFrames(s, reach); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(240);
}

// A start-up screen as it opens, changed to from the permission screen.
void StartUp(Player& p, eScene scene) {
    if (!p.Check(p.BootServed(false), "the game did not boot")) return;
    p.Reach("Scene_Permission");
    // Already on this screen after the boot, so there is no change to ask for.
    if (scene == eScene::Scene_Permission) {
        p.Run(60);
        return;
    }
    p.game->engine().preferences().SetInt("Permission", 1);
    // The enum value's name doubles as the scene's name, so the two must be spelled alike.
    p.Change(scene, std::string(EnumName(scene)));
    if (scene == eScene::Scene_Main && p.ok) p.Check(p.CloseTitleAd(), "the title's ad did not close");
}

// The initializer runs before main, so the benchmarks are registered by the time the library looks
// for them. The value itself only gives the lambda something to initialize.
const int registered = [] {
    for (eScene s : {eScene::Scene_Permission, eScene::Scene_BrandCover, eScene::Scene_Intro, eScene::Scene_Main,
                     eScene::Scene_ResourceDown})
        Live("Live/" + std::string(EnumName(s)), [s](Player& p) { StartUp(p, s); });
    Live("Live/HubOutside", [](Player& p) { p.Hub(); });
    Live("Live/HubMyRoom", [](Player& p) { p.MyRoom(); });
    Live("Live/StoryCover", [](Player& p) { p.Story(); });
    Live("Live/StoryPage", [](Player& p) { p.StoryPage(9); });
    Live("Live/StoryChoice", [](Player& p) { p.StoryPage(11); });
    Live("Live/StoryEndPanel", [](Player& p) {
        p.StoryPage(11);
        p.Tap("Scene_Story/Selection/Root/Selection_0");
        // Each tap runs three frames. Should the 80 taps not reach the end, the check for the end
        // panel below fails the route.
        for (int guard = 0; p.ok && !p.Reader().isAllStoryObjEnd && guard < 80; ++guard) p.Tap("Scene_Story/NextBtn");
        p.Run(60);
        p.Check(!test::TopEndPanel().empty(), "no end panel");
    });
    Live("Live/Wardrobe", [](Player& p) { p.Popup(std::string(kOutSide) + "ClothBtn"); });
    Live("Live/ShopPackageTab", [](Player& p) { p.Popup("GameBase/TopBar/Goods/GoldChargeBtn"); });
    for (const char* tab : {"Tap_gold", "Tap_gotya"}) {
        // The pointer is captured by value and points to a string literal, so it stays valid after
        // the loop.
        Live(std::string("Live/Shop_") + tab, [tab](Player& p) {
            p.Popup("GameBase/TopBar/Goods/GoldChargeBtn");
            p.Tap(std::string(kPop) + p.FrontName() + "/Window/TapGrid/" + tab);
            p.Run(30);
        });
    }
    Live("Live/Packages", [](Player& p) { p.Popup(std::string(kRoom) + "HubButtons/PackageBtn"); });
    Live("Live/HisRoomChoice", [](Player& p) { p.Popup(std::string(kRoom) + "HubButtons/HisRoomBtn"); });
    Live("Live/HisRoom", [](Player& p) {
        p.Popup(std::string(kRoom) + "HubButtons/HisRoomBtn");
        if (!p.ok) return;
        // The popup's name is read once, so both taps go to the same popup even if another comes
        // to the front between them.
        const std::string pop = std::string(kPop) + p.FrontName() + "/";
        p.Tap(pop + "Window/Units/CardTemplate");
        p.Tap(pop + "Window/EnterBtn");
        p.Run(60);
    });
    Live("Live/Dates", [](Player& p) { p.Popup(std::string(kRoom) + "HubButtons/DateBtn"); });
    Live("Live/Record", [](Player& p) {
        p.Title();
        p.Tap("Main/RecordBtn");
        p.Reach("Scene_Record");
        p.Run(30);
    });
    // Shared by the three album routes; the later two capture a copy, as this variable is gone
    // when they run.
    auto album = [](Player& p) {
        p.MyRoom();
        p.Tap(std::string(kMyRoom) + "Menu/AlbumBtn");
        p.Run(30);
    };
    Live("Live/AlbumSelect", album);
    Live("Live/Album", [album](Player& p) {
        album(p);
        p.Tap(std::string(kPop) + "MemoryAlbumSelectPop/Window/NineteenBtn");
        p.Reach("Scene_Album");
        p.Run(30);
    });
    Live("Live/AlbumStoryPage", [album](Player& p) {
        album(p);
        p.Tap(std::string(kPop) + "MemoryAlbumSelectPop/Window/NineteenBtn");
        p.Reach("Scene_Album");
        p.Tap("Scene_Album/ChapterSelect/ScrollView/Units/Chapter_2");
        p.Run(30);
    });
    Live("Live/Gacha", [](Player& p) {
        p.Hub();
        p.Change(eScene::Scene_Gotya, "Scene_Gotya");
        p.Run(30);
    });
    Live("Live/GachaEggs", [](Player& p) {
        p.Hub();
        p.Change(eScene::Scene_Gotya, "Scene_Gotya");
        p.Run(30);
        // No further frames are run here, so the warm-up and the samples follow closely on the
        // tap.
        p.Tap("Scene_Gotya/Gotya/Buttons/GotyaMultipleBtn");
    });
    Live("Live/HeroineRoom", [](Player& p) { p.MyRoom(); });
    Live("Live/DecoCabinet", [](Player& p) {
        p.MyRoom();
        p.Tap(std::string(kMyRoom) + "Menu/DecoBtn");
        p.Run(30);
    });
    Live("Live/Attendance", [](Player& p) {
        p.Start(true);
        if (!p.ok) return;
        RConditionManager& clock = *GameBase::FindInstance()->conditionManager;
        // Nine in the morning of the next day. From 22:30 the clock moves on by ten and a half
        // hours, so the date has changed before the wait room opens.
        const DateTime next = AddHours(AddDays(DateOf(clock.Now()), 1), 9);
        p.game->wallClock().Advance(std::chrono::duration_cast<std::chrono::microseconds>(next - clock.Now()));
        p.Change(eScene::Scene_WaitRoom, "Scene_WaitRoom");
        p.Run(30);
        p.Check(p.FrontName() == "SpecialAttendPop", "no attendance popup but " + p.FrontName());
    });
    Live("Live/Missions", [](Player& p) {
        p.Hub();
        if (!p.ok) return;
        GameObject* hub = p.game->Find("Scene_WaitRoom");
        GameObject* dailyBtn = art::Node(hub, "DailyMissionBtn");
        GameObject* rewardBtn = art::Node(hub, "RewardBtn");
        // The popup is built from the hub's nodes and opened directly, without a tap; the null
        // check must come before it is handed to the popup manager.
        DailyMissionPop* mission = AddAttendanceToWaitRoom({hub, dailyBtn, rewardBtn});
        if (!p.Check(mission != nullptr, "no mission popup")) return;
        GameBase::FindInstance()->popupManager->OpenPopupForce(mission, false);
        p.Run(30);
    });
    Live("Live/Settings", [](Player& p) {
        p.Title();
        p.Tap("Main/SettingBtn");
        p.Run(60);
    });
    return 0;
}();

}  // namespace
