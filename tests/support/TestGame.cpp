/*
 * Runs an engine without a window: the constructor fills the settings, hands over a manual clock
 * and a null renderer, then loads the game or only registers its services. The helpers move the
 * game through Engine::Tick, and those for input push an event before the tick that is to take it.
 * RunUntil and AwaitOutside share one loop, Wait, and differ in the limits they give it. The tap
 * point resolver, the log sink and the log echo belong to the whole process, not to one game.
 */
#include "tests/support/TestGame.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "tests/support/HubStartPopups.h"
#include "tests/support/ThreadTime.h"

namespace hl::test {

namespace {
// Being static inside a function, the resolver is built on first use. Each TestGame constructor
// overwrites it, so a test's own resolver must be set after the game is made.
std::function<Vec2(GameObject&)>& TapResolver() {
    static std::function<Vec2(GameObject&)> resolver;
    return resolver;
}
}  // namespace

LogCapture::LogCapture() {
    const char* echo = std::getenv("HL_TEST_LOG");
    Log::SetEcho(echo && std::string(echo) == "1");
    // The sink holds this, so the capture must stay at its address. Captures that overlap must end
    // in reverse order, since each puts back the sink it found.
    m_Previous = Log::SetSink([this](LogLevel level, const std::string& line) { m_Lines.emplace_back(level, line); });
}

LogCapture::~LogCapture() {
    Log::SetSink(m_Previous);
    Log::SetEcho(true);
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    // A line counts once, however often it holds the text.
    for (auto& [level, line] : m_Lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::CountExact(std::string_view text) const {
    int n = 0;
    for (auto& [level, line] : m_Lines)
        if (line == text) ++n;
    return n;
}

int KillRounds(int fallback) {
    const char* text = std::getenv("HL_KILL_ROUNDS");
    // atoi gives 0 for text that does not start with a number, so an unset variable, "abc", "0"
    // and "-3" all lead to fallback, while "12" gives 12.
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : fallback;
}

double TestGame::StallSeconds() {
    // Worked out on the first call and kept: changing the variable later in the run has no effect.
    static const double seconds = [] {
        const char* text = std::getenv("HL_STALL_SECONDS");
        const double s = text ? std::atof(text) : 0;
        return s > 0 ? s : 30.0;
    }();
    return seconds;
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hl-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
    // writable buffer.
    char* made = mkdtemp(tmpl.data());
    m_Path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

std::filesystem::path SourceContentDir() { return std::filesystem::path(HL_SOURCE_DIR) / "content"; }

TestGame::TestGame(TestGameOptions options) {
    if (options.dataDir.empty()) {
        m_OwnDir = std::make_unique<TempDir>();
        m_DataDir = m_OwnDir->path();
    } else {
        m_DataDir = options.dataDir;
    }
    EngineConfig config;
    config.contentDir = options.contentDir.empty() ? SourceContentDir() : options.contentDir;
    config.dataDir = m_DataDir;
    config.seed = options.seed;
    config.maxFrameDelta = options.maxFrameDelta;
    config.settings.LoadFile(config.contentDir / "settings.json");
    config.settings.Set("device.language", options.language);
    config.settings.Set("testMode", options.testMode ? "true" : "false");
    config.settings.Set("app.headless", "true");
    // Applied last, so a test's own settings win over the file and over the language, test mode
    // and headless values above.
    for (auto& [k, v] : options.settings) config.settings.Set(k, v);
    auto clock = std::make_unique<ManualWallClock>(options.start);
    // Taken before the move below empties clock; ownership goes on with the config, so this
    // pointer only observes.
    m_WallClock = clock.get();
    config.wallClock = std::move(clock);
    m_Engine = std::make_unique<Engine>(std::move(config));
    UISystem::Install(*m_Engine, std::make_unique<NullRenderBackend>());
    SetTapPointResolver([](GameObject& obj) { return UISystem::TapPoint(obj); });
    // A partial root built by hand reaches the higher subsystems through the same services.
    if (options.installGame && !options.hubStartPopups) HoldBackHubStartPopups(m_Engine->preferences());
    if (options.installGame && !options.titlePromoPopups) HoldBackTitlePromoPopups(m_Engine->preferences());
    if (options.installGame)
        m_Engine->LoadScene(InstallGame(*m_Engine));
    else
        RegisterGameServices(*m_Engine);
}

// Ends the engine while m_Log and the data folder still exist.
TestGame::~TestGame() { m_Engine.reset(); }

void TestGame::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) m_Engine->Tick(dt);
}

void TestGame::Advance(double seconds, double dt) {
    // The nanosecond absorbs rounding: if sixty steps of 1/60 add up to a hair less than 1,
    // Advance(1) still stops there instead of running a 61st frame.
    double end = m_Engine->frame().time + seconds - 1e-9;
    while (m_Engine->frame().time < end) m_Engine->Tick(dt);
}

bool TestGame::RunUntil(const std::function<bool()>& condition, double maxGameSeconds, double maxRealSeconds, double dt) {
    // Without the real client nothing outside the frames is awaited: game time alone bounds the wait.
    const bool outside = dynamic_cast<CurlHttpClient*>(m_Engine->GetService<HttpClient>()) != nullptr || maxGameSeconds >= 1e6;
    // Running out of game time returns false quietly, while a stall also adds a test failure
    // inside Wait.
    return Wait("a condition", condition, {}, outside ? maxRealSeconds : 0, maxGameSeconds, dt) == WaitEnd::Done;
}

std::string TestGame::OutsideState() {
    Scene* scene = m_Engine->ActiveScene();
    std::string state = "scene " + (scene ? scene->name() : std::string("none"));
    // The count alone would hide a request that moves on, or one that ends as another starts; the
    // activity number makes the text differ.
    if (auto* curl = dynamic_cast<CurlHttpClient*>(m_Engine->GetService<HttpClient>()))
        state += ", " + std::to_string(curl->ActiveCount()) + " requests in flight (activity " +
                 std::to_string(curl->Activity()) + ")";
    return state;
}

bool TestGame::AwaitOutside(std::string_view what, const std::function<bool()>& condition,
                            const std::function<std::string()>& seen, double stallSeconds) {
    // With an endless game limit only the stall can end a failed wait, so stallSeconds must be
    // above 0 here.
    return Wait(what, condition, seen, stallSeconds, std::numeric_limits<double>::infinity(), 1.0 / 60) == WaitEnd::Done;
}

TestGame::WaitEnd TestGame::Wait(std::string_view what, const std::function<bool()>& condition,
                                 const std::function<std::string()>& seen, double stallSeconds, double maxGameSeconds,
                                 double dt) {
    using Clock = std::chrono::steady_clock;
    auto* curl = dynamic_cast<CurlHttpClient*>(m_Engine->GetService<HttpClient>());
    auto state = [&] { return OutsideState() + (seen ? "; " + seen() : std::string()); };
    const double gameEnd = m_Engine->frame().time + maxGameSeconds;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
    // Without a stall limit the state is never put together, so seen is not called at all.
    std::string last = stallSeconds > 0 ? state() : std::string();
    auto lastProgress = Clock::now();
    auto lastFrame = Clock::now();
    // Work on the other threads (a worker's long decode, a server's answer) is progress too:
    // nothing shows of it until it ends.
    CpuProgress threads(getpid());
    // The condition is asked before the limits: one that already holds costs no frame, and one
    // that comes true on the last allowed frame still counts as Done.
    while (!condition()) {
        if (m_Engine->frame().time >= gameEnd) return WaitEnd::GameLimit;
        if (stallSeconds > 0) {
            const auto now = Clock::now();
            if (std::string s = state(); s != last) {
                last = std::move(s);
                lastProgress = now;
            } else if (threads.SecondsStill() == 0) {
                // SecondsStill gives 0 when it has just seen enough work, and the time since then
                // on later calls, so the stall is counted from the last movement.
                lastProgress = now;
            } else if (now - lastProgress >= std::chrono::duration<double>(stallSeconds)) {
                ADD_FAILURE() << "gave up waiting for " << what << ": nothing moved for " << stallSeconds
                              << " s of real time, nor did other threads work; last seen: " << last << " (game time "
                              << m_Engine->frame().time << " s)";
                return WaitEnd::Stalled;
            }
        }
        // A request in flight: game time keeps pace with real time, never ahead of it, so the
        // game's own time limits run out neither before the services had that long nor much after.
        double step = dt;
        if (curl && curl->ActiveCount() > 0) {
            std::this_thread::sleep_until(lastFrame + frameTime);
            // With dt at 1/60, a last round of 5 ms sleeps about 12 ms more and steps about 1/60;
            // one of 50 ms does not sleep and steps 0.05.
            step = std::max(dt, std::chrono::duration<double>(Clock::now() - lastFrame).count());
        }
        // Taken before the tick, so the time the tick itself needs counts towards the next step.
        lastFrame = Clock::now();
        m_Engine->Tick(step);
    }
    return WaitEnd::Done;
}

GameObject* TestGame::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) return m_Engine->FindPath(nameOrPath);
    return m_Engine->Find(nameOrPath);
}

void TestGame::SetTapPointResolver(std::function<Vec2(GameObject&)> resolver) { TapResolver() = std::move(resolver); }

bool TestGame::Tap(std::string_view nameOrPath) {
    GameObject* obj = Find(nameOrPath);
    if (!obj || !obj->IsLive()) return false;
    Vec2 at = TapResolver() ? TapResolver()(*obj) : obj->WorldPosition();
    // A deliberate tap: where what stands at the point came there just now (a box opened or
    // closed where the last tap was), the player first looks at it, as a player would.
    if (auto* ui = m_Engine->GetService<UISystem>())
        for (int frame = 0; frame < 120 && !ui->TakesPressAt(at); ++frame) {
            m_Engine->Tick(1.0 / 60);
            // The tick may have destroyed or moved the object, so the pointer and the point are
            // both fetched anew.
            obj = Find(nameOrPath);
            if (!obj || !obj->IsLive()) return false;
            at = TapResolver() ? TapResolver()(*obj) : obj->WorldPosition();
        }
    // After 120 frames, two seconds of game time, the click goes out even if the point still takes
    // no press: true means clicked, not that the object reacted.
    Click(at);
    return true;
}

void TestGame::Click(Vec2 at) {
    m_Engine->input().PushPointer({PointerEvent::Type::Down, at});
    m_Engine->Tick(1.0 / 60);
    m_Engine->input().PushPointer({PointerEvent::Type::Up, at});
    m_Engine->Tick(1.0 / 60);
}

void TestGame::ClickBurst(Vec2 at, int clicks, double gap) {
    for (int i = 0; i < clicks; ++i) {
        // The gap lies only between clicks: three clicks 0.5 s apart take two gaps and six click
        // frames, about 1.1 s.
        if (i > 0) Advance(gap);
        Click(at);
    }
}

bool TestGame::WriteScreenshot(const std::filesystem::path& file) {
    auto* ui = m_Engine->GetService<UISystem>();
    auto img = ui ? ui->RenderScreen() : std::nullopt;
    // Without an interface system or a rendered image this is false and no file is written.
    return img && WritePng(*img, file, false);
}

void TestGame::PressBack() {
    // A deliberate press: right after one that closed a box, the player first looks.
    if (auto* ui = m_Engine->GetService<UISystem>())
        for (int frame = 0; frame < 60 && !ui->TakesBackKey(); ++frame) m_Engine->Tick(1.0 / 60);
    // Pushed even if nothing took the key within those 60 frames.
    m_Engine->input().PushBackKey();
    m_Engine->Tick(1.0 / 60);
}

void TestGame::TypeText(const std::string& utf8, bool submit) {
    // Text and submit are queued in this order before a single tick, so both reach the same frame.
    m_Engine->input().PushText(utf8);
    if (submit) m_Engine->input().PushSubmit();
    m_Engine->Tick(1.0 / 60);
}

}  // namespace hl::test
