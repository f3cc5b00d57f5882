// The desktop executable: reads the command line and settings, starts the engine with the
// game installed, and runs frames in real time (60 a second) in a window or headless.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/AppOptions.h"
#include "app/DesktopWindow.h"
#include "app/FramePacing.h"
#include "app/StartRefusal.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/RenderBackend.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/framework/vocabulary/GameVersion.h"

namespace {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "heartline";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "heartline";
    return std::filesystem::current_path() / "heartline-data";
}

std::filesystem::path DefaultContentDir(const char* argv0) {
    // Next to the build tree's executable first, then the working folder.
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (std::filesystem::is_regular_file(dir / "content" / "settings.json")) return dir / "content";
    }
    (void)argv0;
    return std::filesystem::current_path() / "content";
}

// "zh_TW.UTF-8" -> "zh-TW"; empty when the locale names nothing.
std::string LocaleLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s = v;
        s = s.substr(0, s.find('.'));
        s = s.substr(0, s.find('@'));
        if (s == "C" || s == "POSIX") return "en";
        for (auto& ch : s)
            if (ch == '_') ch = '-';
        return s;
    }
    return "en";
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = hl::ParseAppOptions(argc, argv, error);
    if (!options) {
        if (!error.empty()) std::fprintf(stderr, "heartline: %s\n", error.c_str());
        std::fputs(hl::AppUsage().c_str(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }

    hl::EngineConfig config;
    config.contentDir = options->contentDir.empty() ? DefaultContentDir(argv[0]) : options->contentDir;
    config.dataDir = options->dataDir.empty() ? DefaultDataDir() : options->dataDir;
    auto settingsFile = options->settingsFile.empty() ? config.contentDir / "settings.json" : options->settingsFile;
    if (!config.settings.LoadFile(settingsFile)) return 1;
    for (auto& [k, v] : options->overrides) config.settings.Set(k, v);
    config.settings.Set("device.language", options->language.empty() ? LocaleLanguage() : options->language);
    if (options->testMode) config.settings.Set("testMode", "true");
    config.settings.Set("app.headless", options->headless ? "true" : "false");

    // One game per data folder, locked before anything is written there.
    const hl::StartRefusal refusal{config.contentDir, config.settings, options->quitAfterSeconds};
    const hl::DataFolderLock lock(config.dataDir);
    if (lock.state() == hl::DataFolderLock::State::InUse)
        return hl::RefuseStart(refusal, "DATA_FOLDER_IN_USE",
                               "the data folder is in use by another game: " + config.dataDir.string());
    // Unlocked, a second game could start on it too.
    if (lock.state() == hl::DataFolderLock::State::Unavailable)
        return hl::RefuseStart(refusal, "DATA_FOLDER_UNLOCKABLE",
                               "the data folder cannot be locked: " + config.dataDir.string());

    hl::Engine engine(std::move(config));
    if (!engine.hasPreferences() || !engine.preferences().ok())
        return hl::RefuseStart(refusal, "SAVE_STORE_UNUSABLE", "the data folder cannot be used");

    // The interface draws into the window, or nowhere when headless.
    std::unique_ptr<hl::RenderBackend> backend;
    if (options->headless) {
        backend = std::make_unique<hl::NullRenderBackend>();
    } else {
        backend = hl::DesktopWindow::Open(hl::GameTitle());
        if (!backend) return 1;
    }
    hl::UISystem::Install(engine, std::move(backend));

    // Sounds play on the device when there is a window; headless runs only record them.
    hl::AudioSystem::Install(engine, hl::AudioSystem::CreateBackend(engine.settings()));

    // Outside services: HTTP, the bundle cache, and the desktop stand-ins for the vendors.
    hl::InstallHttpClient(engine);
    hl::InstallBundleCache(engine);
    hl::InstallDesktopServices(engine);

    engine.LoadScene(hl::InstallGame(engine));

    using clock = std::chrono::steady_clock;
    hl::UISystem* ui = hl::UISystem::Current();
    // A measuring run may take its frames back to back, so a bench sees what the frames' pace costs.
    const bool backToBack = options->testMode && engine.settings().GetBool("testMode.framesBackToBack");
    auto last = clock::now();
    auto next = last;
    while (!engine.QuitRequested()) {
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Tick(dt);
        if (options->quitAfterSeconds && engine.frame().time >= *options->quitAfterSeconds) break;
        if (backToBack) continue;
        const auto length = hl::FrameLength(ui->stillFrames());
        next = hl::NextFrameStart(next + length, clock::now(), ui->backend().TookPress());
        // The player's input cuts a still frame short, and a press a moving one. Work that lands
        // in the background cuts it short too, but the frame after keeps its place in the pace.
        if (ui->backend().WaitForEvent(next, length == hl::kStillFrame, engine.wake())) next = clock::now();
    }
    engine.Shutdown();
    return 0;
}
