// TestGame: boots an engine in-process for tests, with a temporary data folder, a manual wall
// clock and hand-driven frames. Scenario tests install the whole game into it.
//
// The interface system is installed with the null backend, so taps go through its hit test.
//
// Time only moves when a test runs frames; nothing sleeps, except AwaitOutside, the one wait on
// work outside the game's frames (a local server's answer, a worker thread).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hl::test {

// Collects log lines while alive; echo to stderr stays off unless HL_TEST_LOG=1.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<LogLevel, std::string>>& lines() const { return m_Lines; }
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    // Lines that contain the text.
    int Count(std::string_view text) const;
    int CountExact(std::string_view line) const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<std::pair<LogLevel, std::string>> m_Lines;
    Log::Sink m_Previous;
};

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// How many rounds a repeating test (the kill tests) runs: the environment variable "HL_KILL_ROUNDS"
// when it holds a positive number, so they can be run long; else fallback.
int KillRounds(int fallback);

struct TestGameOptions {
    bool installGame = false;  // register the game's scenes and load the first one
    bool hubStartPopups = false;  // with the game: the hub offers its attendance popups
    bool titlePromoPopups = false;  // with the game: the title offers its promotion popups
    std::string language = "en";
    bool testMode = false;
    DateTime start = MakeDateTime(2026, 12, 18, 9, 0, 0);
    uint64_t seed = 1234;
    std::filesystem::path contentDir;  // empty: the source tree's content/
    std::filesystem::path dataDir;     // empty: a temporary folder of its own
    std::vector<std::pair<std::string, std::string>> settings;
    double maxFrameDelta = EngineConfig{}.maxFrameDelta;
};

class TestGame {
public:
    explicit TestGame(TestGameOptions options = {});
    ~TestGame();

    Engine& engine() { return *m_Engine; }
    ManualWallClock& wallClock() { return *m_WallClock; }
    const std::filesystem::path& dataDir() const { return m_DataDir; }
    LogCapture& log() { return m_Log; }

    void RunFrames(int frames, double dt = 1.0 / 60);
    // Runs frames of dt until at least the given game seconds have passed.
    void Advance(double seconds, double dt = 1.0 / 60);
    // Runs frames until the condition holds; false when maxGameSeconds of game time passed
    // first. With the real HTTP client (or without a game-time limit) it waits on the outside
    // as AwaitOutside does: maxRealSeconds is then how long it may go without progress.
    bool RunUntil(const std::function<bool()>& condition, double maxGameSeconds = 30, double maxRealSeconds = 20,
                  double dt = 1.0 / 60);

    // Runs frames until the condition holds, for a wait on work outside the game's frames (the
    // local services' answers, a worker thread). It gives up only after stallSeconds of real
    // time without progress: no request started, moved on or ended, no scene change, no
    // change in what `seen` describes and no work on the other threads (CpuProgress: a worker's
    // long decode counts, a held worker does not). Then it adds a test failure naming `what` and the last
    // thing it saw, and returns false. While a request is in flight, game time runs no faster
    // than real time, so the game's own time limits give the services at least that long on a
    // busy machine; otherwise frames run as fast as the machine allows.
    [[nodiscard]] bool AwaitOutside(std::string_view what, const std::function<bool()>& condition,
                                    const std::function<std::string()>& seen = {}, double stallSeconds = StallSeconds());
    // 30 s, or HL_STALL_SECONDS: a run under a profiler checks a bundle's pictures many times
    // slower.
    static double StallSeconds();
    // What AwaitOutside counts as progress, as text: the scene, the requests in flight and how
    // far they moved.
    std::string OutsideState();

    GameObject* Find(std::string_view nameOrPath);
    // Taps an object found by name or path: a press and a release at its tap point, through
    // the same hit test as the window's mouse. Returns false when no such live object exists.
    bool Tap(std::string_view nameOrPath);
    // A press and a release at a point, each in a frame of its own, as the window's mouse gives
    // them: no look first, so a burst of them meets what a burst would.
    void Click(Vec2 at);
    // Clicks at a point, `gap` seconds of game time apart (from a release to the next press).
    void ClickBurst(Vec2 at, int clicks, double gap);
    // The back key, pressed once the last one that closed a box has let the player look.
    void PressBack();
    void TypeText(const std::string& utf8, bool submit = false);

    // Where Tap presses for an object; the interface toolkit supplies the centre of its tap
    // area. Without it, the object's world position.
    static void SetTapPointResolver(std::function<Vec2(GameObject&)> resolver);

    // Draws the screen as it stands offscreen (reference size) and writes it as a PNG.
    bool WriteScreenshot(const std::filesystem::path& file);

private:
    enum class WaitEnd { Done, GameLimit, Stalled };
    // stallSeconds 0: no real-time limit.
    WaitEnd Wait(std::string_view what, const std::function<bool()>& condition, const std::function<std::string()>& seen,
                 double stallSeconds, double maxGameSeconds, double dt);

    LogCapture m_Log;
    std::unique_ptr<TempDir> m_OwnDir;
    std::filesystem::path m_DataDir;
    ManualWallClock* m_WallClock = nullptr;
    std::unique_ptr<Engine> m_Engine;
};

// Runs a helper's steps, written with ASSERT_*: true when none of them failed, so the caller
// stops on ASSERT_TRUE(Helper()) with the step's reason instead of running on past it.
template <class Steps>
[[nodiscard]] bool PassedSteps(Steps&& steps) {
    steps();
    return !::testing::Test::HasFatalFailure();
}

// The source tree's content folder.
std::filesystem::path SourceContentDir();

}  // namespace hl::test
