// The composition root registers each scene once and builds the root from the slots in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/GameCatalog.h"
#include "game/GameSetup.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using CommonDefine::eScene;

TEST(GameCatalog, ASceneAddedTwiceKeepsTheFirstAndIsReported) {
    test::TestGame game({.installGame = false});
    GameCatalog catalog(game.engine());
    std::vector<std::string> built;
    EXPECT_TRUE(catalog.AddScene(eScene::Scene_Album, [&](Scene&) { built.push_back("first"); }));
    EXPECT_FALSE(catalog.AddScene(eScene::Scene_Album, [&](Scene&) { built.push_back("second"); }));
    EXPECT_EQ(game.log().Count("GameCatalog: scene Scene_Album is already registered"), 1);
    game.engine().LoadScene("Scene_Album");
    game.RunFrames(2);
    EXPECT_EQ(built, std::vector<std::string>{"first"});
}

TEST(GameCatalog, TheWholeGameRegistersEverySceneOnce) {
    test::TestGame game({.installGame = false});
    EXPECT_EQ(InstallGame(game.engine()), "Scene_Base");
    EXPECT_EQ(game.log().Count("is already registered"), 0);
    for (const auto& [name, value] : EnumInfo<eScene>::members)
        EXPECT_TRUE(game.engine().sceneRegistry().Has(name)) << name;
}

TEST(GameCatalog, RootSlotsRunInInstallOrder) {
    test::TestGame game({.installGame = false});
    GameCatalog catalog(game.engine());
    std::vector<int> order;
    catalog.AddRootSlot([&](Scene&, GameObject& rootObj, GameBase&) { order.push_back(rootObj.name == "GameBase" ? 1 : -1); });
    catalog.AddRootSlot([&](Scene&, GameObject&, GameBase&) { order.push_back(2); });
    game.engine().LoadScene("Scene_Base");
    game.RunFrames(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace hl
