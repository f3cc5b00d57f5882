// ServedGame: the whole game in a TestGame whose services are the local web services (a
// LocalServer the test started) and the scripted device, for the in-process scenarios.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {

inline std::unique_ptr<TestGame> BootServedGame(const LocalServer& server, const std::filesystem::path& dataDir) {
    TestGameOptions o;
    o.installGame = true;
    o.dataDir = dataDir;
    o.settings = server.ServiceSettings();
    auto game = std::make_unique<TestGame>(o);
    InstallHttpClient(game->engine());
    InstallFakeServices(game->engine());
    return game;
}

// Runs until the scene is loaded and no change is pending, then a few frames more.
inline bool ReachServedScene(TestGame& game, const std::string& name, double seconds = 30) {
    bool ok = game.RunUntil(
        [&] {
            GameBase* r = GameBase::FindInstance();
            Scene* s = game.engine().ActiveScene();
            return s && s->name() == name && r && r->sceneManager && !r->sceneManager->isChange && r->sceneManager->curScene;
        },
        seconds, 30);
    if (ok) game.RunFrames(30);
    return ok;
}

}  // namespace hl::test
