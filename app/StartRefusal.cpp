/*
 * Shows why a start was refused, with a small engine and a window of its own that hold one
 * message. The reason goes to standard error first, so a headless run, or one whose window does
 * not open, still leaves it there. With a window, its own loop runs frames until a quit is
 * requested or the time limit passes. The exit status is 1 on each path.
 */
#include "app/StartRefusal.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/DesktopWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextResources.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderBackend.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "game/framework/vocabulary/GameVersion.h"
#include "game/framework/root/Global_Base.h"

namespace hl {

int RefuseStart(const StartRefusal& how, const char* messageKey, const std::string& logLine) {
    std::fprintf(stderr, "heartline: %s\n", logLine.c_str());
    if (how.settings.GetBool("app.headless", false)) return 1;

    Localization texts;
    // A text table that does not load is no reason to stop: the notice goes on without it, and the
    // start stays refused.
    if (auto csv = TextResources(how.contentDir).Load("Localization")) texts.LoadCsv(*csv);
    const SystemLanguage language = Global_Base::ChooseLanguage(SystemLanguageFromCode(how.settings.GetString("device.language")));
    texts.SetLanguage(Global_Base::GetLocalizationColumn(language));

    // An engine without a data folder: it opens no store and writes nothing.
    EngineConfig config;
    config.contentDir = how.contentDir;
    config.settings = how.settings;
    Engine engine(std::move(config));
    auto backend = DesktopWindow::Open(GameTitle());
    if (!backend) return 1;
    UISystem::Install(engine, std::move(backend));

    GameObject* notice = engine.CreateObject("StartRefusal");
    auto* label = notice->AddComponent<Label>(texts.Get(messageKey), 34);
    label->SetMaxWidth(600);
    // A tap anywhere closes it.
    notice->AddComponent<Collider>()->size = {720, 1280};
    // The tap only asks for the quit; the loop sees it at its next check, and Shutdown runs after
    // the loop. The captured engine is a local that outlives the loop.
    notice->AddComponent<Button>()->onClick = [&engine] { engine.RequestQuit(); };

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!engine.QuitRequested()) {
        const auto now = clock::now();
        engine.Tick(std::chrono::duration<double>(now - last).count());
        last = now;
        // Checked after the tick, so even a limit of 0 runs one frame.
        if (how.quitAfterSeconds && engine.frame().time >= *how.quitAfterSeconds) break;
        // The sleep comes on top of the tick's own time, so the pace stays below 1000 / 16 = 62.5
        // frames a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    engine.Shutdown();
    return 1;
}

}  // namespace hl
