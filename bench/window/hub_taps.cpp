// Each tap of the hub's popups and of the date screen in a real window, from the click to the
// pixels (WindowWatch.h): every popup of the hub opened from its button, each of its tabs, and
// closed; the date screen entered from the hub, then every date kind of every boy.
//
// Where each tap lands comes from a rehearsal: the same player's game, in-process on a copy of
// its data folder, takes the same taps by the objects' paths, and each tap's point (the centre
// of its tap area, where only that object takes a pointer) is noted as it goes. The window then
// gets a click at each of those points. The hub's petals drift all the time, so on the hub a
// read counts as a change only past what the petals change by themselves.
#include "bench/window/HubTaps.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UISystem.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
// Last: Xlib's macros.
#include "bench/window/WindowWatch.h"

namespace hl::windowbench {

namespace {

using test::TestGame;
using test::TestGameOptions;

// One tap by the path of what it taps: a path from a scene's or the root's object, or after
// "front:" a path within the popup in front; a tap that changes the scene names the next one.
struct PathStep {
    const char* label;
    std::string path;
    const char* scene = nullptr;
};

const std::string kHub = "Scene_WaitRoom/WaitRoom/";
const std::string kOut = kHub + "Places/OutSide/";
const std::string kCabinet = kOut + "ClothCabinet/Cabinet/";

// A popup opened from its button, its tabs, and closed by its cross.
void Popup(std::vector<PathStep>& steps, const char* open, const std::string& button, const std::string& close = "front:Window/CloseBtn") {
    steps.push_back({open, button});
    steps.push_back({"  close", close});
}

std::vector<PathStep> HubSteps() {
    std::vector<PathStep> s{{"wardrobe: open", kOut + "ClothBtn"},
                            {"  couple looks", kCabinet + "Tabs/CoupleLookTab"},
                            {"  his looks", kCabinet + "Tabs/HisLookTab"},
                            {"  special looks", kCabinet + "Tabs/SpecialLookTab"},
                            {"  my looks", kCabinet + "Tabs/MyLookTab"},
                            {"  close", kCabinet + "ExitBtn"},
                            {"shop: open", "GameBase/TopBar/Goods/GoldChargeBtn"},
                            {"  gold", "front:Window/TapGrid/Tap_gold"},
                            {"  tickets", "front:Window/TapGrid/Tap_gotya"},
                            {"  packages", "front:Window/TapGrid/Tap_package"},
                            {"  close", "front:Window/CloseBtn"},
                            {"  offer: close", "front:Window/CloseBtn"}};
    Popup(s, "daily mission: open", kOut + "DailyMissionBtn");
    Popup(s, "missions: open", kHub + "HubButtons/RewardBtn");
    Popup(s, "his room: open", kHub + "HubButtons/HisRoomBtn");
    Popup(s, "invite: open", kHub + "HubButtons/InviteBtn");
    Popup(s, "attraction: open", kHub + "HubButtons/AttractionBtn");
    Popup(s, "hints: open", kHub + "HubButtons/HintBtn");
    Popup(s, "packages: open", kHub + "HubButtons/PackageBtn");
    Popup(s, "pass: open", kHub + "HubButtons/OneWeekBtn");
    s.push_back({"dates: open", kHub + "HubButtons/DateBtn", "Scene_SelectDate"});
    return s;
}

// The default boy's four dates, then each other boy and his four.
std::vector<PathStep> DateSteps() {
    static const char* const kKinds[] = {"NormalDate_1", "NormalDate_2", "SpecialDate_1", "SpecialDate_2"};
    static const char* const kKindLabels[] = {"  date 1", "  date 2", "  special 1", "  special 2"};
    static const char* const kBoys[] = {"boy_1", "boy_2", "boy_3", "boy_4", "boy_5", "boy_6"};
    static const char* const kBoyLabels[] = {"boy 1", "boy 2", "boy 3", "boy 4", "boy 5", "boy 6"};
    std::vector<PathStep> s;
    for (size_t b = 0; b < std::size(kBoys); ++b) {
        if (b > 0) s.push_back({kBoyLabels[b], std::string("Scene_SelectDate/DateSelectRoom/BoyRow/Buttons/Boy_") + kBoys[b]});
        for (size_t k = 0; k < std::size(kKinds); ++k)
            s.push_back({kKindLabels[k], std::string("Scene_SelectDate/DateSelectRoom/DateKinds/") + kKinds[k]});
    }
    return s;
}

GameObject* FrontPopup() {
    GameBase* root = GameBase::FindInstance();
    RPopupController* front = root && root->popupManager ? root->popupManager->CurPopup() : nullptr;
    return front ? front->gameObject() : nullptr;
}

GameObject* Resolve(TestGame& game, const std::string& path) {
    if (!path.starts_with("front:")) return game.Find(path);
    GameObject* front = FrontPopup();
    return front ? front->Find(path.substr(6)) : nullptr;
}

// What could be tapped instead (in the popup in front, else on the scene), for the message of a
// step that found nothing.
std::string Tappables(TestGame& game, const char* scene) {
    std::string out;
    UISystem* ui = UISystem::Current();
    GameObject* front = FrontPopup();
    if (!front) front = game.Find(scene);
    std::vector<Collider*> colliders;
    if (front) front->GetComponentsInChildren<Collider>(colliders);
    for (Collider* c : colliders)
        if (c->IsLive() && ui && ui->HitTest(UISystem::TapPoint(*c->gameObject())) == c->gameObject())
            out += "  " + c->gameObject()->Path() + "\n";
    return out.empty() ? "  (nothing)\n" : out;
}

// The player's game in-process, on a copy of its folder, brought to `scene` as the program is.
std::unique_ptr<TestGame> BootAt(const Options& o, const LocalServer& server, const fs::path& data, const char* scene) {
    TestGameOptions t;
    t.contentDir = o.content;
    t.installGame = true;
    t.testMode = true;
    t.language = o.language;
    t.dataDir = data;
    t.settings = server.ServiceSettings();
    t.settings.emplace_back("testMode", "true");
    t.settings.emplace_back("testMode.goTo", scene);
    auto game = std::make_unique<TestGame>(t);
    InstallHttpClient(game->engine());
    InstallFakeServices(game->engine());
    InstallBundleCache(game->engine());
    RegisterLookTemplates(game->engine());
    if (!test::ReachServedScene(*game, scene, 120, 60)) return nullptr;
    for (const char* notice : {"KavoADRoot/KavoADLib/Canvas/ADNotice/Close", "KavoADRoot/KavoADLib/Canvas/ADFront/Close"})
        if (GameObject* close = game->Find(notice); close && close->IsLive()) {
            game->Tap(notice);
            game->RunFrames(60);
        }
    return game;
}

// The points of the steps, taken one after another in the rehearsal; nothing (with the reason)
// when a step finds nothing a pointer would hit there.
std::optional<std::vector<TapStep>> Rehearse(const Options& o, const LocalServer& server, const fs::path& player,
                                             const char* scene, const std::vector<PathStep>& steps) {
    test::TempDir data;
    fs::copy(player, data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto game = BootAt(o, server, data.path(), scene);
    if (!game) {
        std::fprintf(stderr, "rehearsal: %s was not reached\n", scene);
        return std::nullopt;
    }
    UISystem* ui = UISystem::Current();
    std::vector<TapStep> points;
    for (const PathStep& step : steps) {
        GameObject* target = Resolve(*game, step.path);
        const Vec2 at = target ? UISystem::TapPoint(*target) : Vec2{};
        if (!target || !target->IsLive() || ui->HitTest(at) != target) {
            std::fprintf(stderr, "rehearsal: %s (%s) cannot be tapped; what can:\n%s", step.label, step.path.c_str(),
                         Tappables(*game, scene).c_str());
            return std::nullopt;
        }
        points.push_back({step.label, at.x, at.y});
        game->Tap(target->Path());
        if (step.scene && !test::ReachServedScene(*game, step.scene, 60, 60)) return std::nullopt;
        game->RunFrames(60);
    }
    return points;
}

// One window on `scene`, each step clicked at its point once the window stands still: each
// tap's milliseconds.
std::optional<std::vector<double>> TimeIn(const Tree& tree, const fs::path& player, const char* display, const char* name,
                                          const char* scene, const std::vector<TapStep>& taps, bool drifting) {
    const GameScreen screen{name, scene, scene, kClearHub};
    LocalServer* server = tree.Serve();
    if (!server) return std::nullopt;
    test::TempDir data;
    fs::copy(player, data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    GameRun run(tree.options, data.path(), *server, screen, display);
    if (!run.AwaitScene(scene) || !run.AwaitLine("Tour done")) {
        std::fprintf(stderr, "%s: not reached; the program wrote:\n%s\n", name, run.output().c_str());
        return std::nullopt;
    }
    WindowWatch watch;
    if (!watch.Open(display, run.pid())) return std::nullopt;
    // What the screen changes by itself between two reads a frame apart, with room to spare: a
    // read counts as the tap's when it changes more than that from the read before it.
    const size_t noise = drifting ? watch.Noise(2, 1.0 / 60) * 2 : 0;
    std::printf("%s, %s (%s): milliseconds from the click to the pixels", name, tree.label.c_str(), tree.options.language.c_str());
    if (noise > 0) std::printf(" (more than %zu pixels changed from one read to the next)", noise);
    std::printf("\n");
    return ClickEach(watch, run, name, taps, ClickPace{.noise = noise, .gap = tree.options.tapGap});
}

}  // namespace

int TimeHubTaps(const std::vector<Tree>& trees, const char* display) {
    if (!display) {
        std::fprintf(stderr, "hub taps need a window\n");
        return 1;
    }
    std::vector<std::unique_ptr<test::TempDir>> players;
    for (const Tree& tree : trees) {
        players.push_back(std::make_unique<test::TempDir>());
        if (!MakeTreePlayer(tree, players.back()->path())) return 1;
    }
    struct Screen {
        const char* name;
        const char* scene;
        std::vector<PathStep> steps;
        bool drifting;
        std::vector<TapStep> taps;
        TapTable table;
    };
    std::vector<Screen> screens;
    const std::string& which = trees[0].options.hubTaps;
    if (which != "dates") screens.push_back({"hub popups", "Scene_WaitRoom", HubSteps(), true, {}, {}});
    if (which != "popups") screens.push_back({"date screen", "Scene_SelectDate", DateSteps(), false, {}, {}});
    // The points are this tree's: the trees are measured at the same places.
    for (Screen& s : screens) {
        LocalServer* server = trees[0].Serve();
        auto taps = server ? Rehearse(trees[0].options, *server, players[0]->path(), s.scene, s.steps) : std::nullopt;
        if (!taps) return 1;
        s.taps = *taps;
    }
    int failed = 0;
    for (int round = 1; round <= trees[0].options.tapRounds; ++round)
        for (size_t t = 0; t < trees.size(); ++t)
            for (Screen& s : screens) {
                if (auto ms = TimeIn(trees[t], players[t]->path(), display, s.name, s.scene, s.taps, s.drifting))
                    s.table.Add(trees[t].label, s.taps, *ms);
                else ++failed;
            }
    for (const Screen& s : screens) s.table.Print(s.name);
    return failed ? 1 : 0;
}

}  // namespace hl::windowbench
