// BootedGame: boot with the fake HttpClient answering the clock and the ad list.
#include "game/framework/services/SaveStore.h"
#include "tests/support/BootedGame.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/platform/PlatformServices.h"
#include "engine/storage/PreferenceStore.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/looks/LookTemplates.h"

namespace hl::test {

namespace {
// Turns a test's boot choices into a running game with scripted answers. GameOptions passes on
// what TestGame takes at construction; the permission and the ad-list answer are applied to its
// engine afterwards. BootOnContentCopy adds a content folder of the test's own, and RunUntilScene
// steps frames until a scene change has ended.
TestGameOptions GameOptions(const BootOptions& o) {
    TestGameOptions t;
    t.installGame = true;
    t.testMode = o.testMode;
    t.hubStartPopups = o.hubStartPopups;
    t.titlePromoPopups = o.titlePromoPopups;
    t.language = o.language;
    t.settings = o.settings;
    t.dataDir = o.dataDir;
    t.contentDir = o.contentDir;
    return t;
}
}  // namespace

BootedGame::BootedGame(BootOptions options) : m_Game(GameOptions(options)) {
    // Left unset, nothing is written and the preference stays as the data folder has it.
    if (options.permission) engine().preferences().SetInt(kPermissionSaveKey.name, *options.permission);
    m_Services = InstallFakeServices(engine());
    m_Http = &FakeHttpClient::Install(engine());
    if (options.answerWithSample)
        m_Http->On(KavoADLib::kAdListPath, [](FakeHttpRequest& r, size_t) { r.Answer(200, SampleAdList()); });
    // The server clock answers at once with the device's own time.
    m_Http->On(RConditionManager::kServerTimePath, [this](FakeHttpRequest& r, size_t) {
        // The time is read per request, so later answers follow the engine's clock.
        r.Answer(200, ServerTimeBody(FormatDateText(engine().wallClock().Now())));
    });
    // The sample list's pictures are not served: each answers 404 at once.
    m_Http->OnEvery([](FakeHttpRequest& r, size_t) {
        if (r.method == "GET" && r.path().starts_with("/kavoAd/img/")) r.Answer(404, "");
    });
}

std::unique_ptr<BootedGame> BootOnContentCopy(const TempDir& content) {
    // The folder stays the caller's and must outlive the returned game, which uses it as its
    // content folder.
    std::filesystem::copy(SourceContentDir(), content.path(), std::filesystem::copy_options::recursive);
    BootOptions o;
    o.permission = 1;
    o.contentDir = content.path();
    // Built on the heap so its address stays fixed: the clock's handler holds a pointer to this
    // object.
    auto booted = std::make_unique<BootedGame>(o);
    RegisterLookTemplates(booted->engine());
    return booted;
}

std::string BootedGame::ActiveScene() {
    Scene* s = engine().ActiveScene();
    return s ? s->name() : std::string();
}

bool BootedGame::RunUntilScene(const std::string& name, double maxSeconds) {
    return m_Game.RunUntil(
        [&] {
            GameBase* r = root();
            // The name alone is not enough: the manager must also have ended its change and set
            // curScene.
            return ActiveScene() == name && r && r->sceneManager && !r->sceneManager->isChange &&
                   r->sceneManager->curScene;
        },
        maxSeconds);
}

std::string BootedGame::SampleAdList() {
    // Found from the source folder, so the working directory does not matter.
    std::ifstream in(std::filesystem::path(HL_SOURCE_DIR) / "tests" / "support" / "data" / "SampleAdList.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace hl::test
