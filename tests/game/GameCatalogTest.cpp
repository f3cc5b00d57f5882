// The composition root registers each scene once, builds the root from the slots in order, and
// gives a test root the services the game gets.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "game/GameSetup.h"
#include "game/ads/KavoADSample.h"
#include "game/framework/root/GameCatalog.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/services/LoginStep.h"
#include "game/framework/services/PlayerProgress.h"
#include "game/framework/services/SaveStore.h"
#include "game/framework/services/SoundSettings.h"
#include "game/framework/services/TitleVisit.h"
#include "game/hub/AlbumDecoShare.h"
#include "game/hub/HubAds.h"
#include "game/looks/WardrobeHub.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/rewards/CouponSample.h"
#include "game/rewards/RewardAds.h"
#include "game/story/StoryReports.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using CommonDefine::eScene;

// Each row adds the same name twice through the two entry points, then loads it to see which
// builder survived. Row two adds Scene_Album as a game scene and then as a sample: the second add
// returns false, one message is logged and only "first" is built.
TEST(GameCatalog, ASceneAddedTwiceKeepsTheFirstAndIsReported) {
    // A game scene and a sample scene share one list of names.
    struct Case {
        // A row that adds a game scene must use "Scene_Album", because the lambda below passes
        // that enum value to AddScene and ignores this name.
        const char* name;
        bool sampleFirst;
        bool sampleSecond;
    };
    const Case cases[] = {{"Scene_Album", false, false}, {"Scene_Album", false, true}, {"CouponSample", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.sampleFirst ? " sample" : " scene") + (c.sampleSecond ? " sample" : " scene"));
        // The game is not installed, so the names are still free and the first add can succeed.
        test::TestGame game({.installGame = false});
        GameCatalog catalog(game.engine());
        std::vector<std::string> built;
        auto add = [&](bool sample, const char* tag) {
            // The builder runs after add has returned, so tag is captured by value, while built
            // outlives it and is captured by reference.
            SceneBuilder build = [&built, tag](Scene&) { built.push_back(tag); };
            return sample ? catalog.AddSampleScene(c.name, std::move(build)) : catalog.AddScene(eScene::Scene_Album, std::move(build));
        };
        EXPECT_TRUE(add(c.sampleFirst, "first"));
        EXPECT_FALSE(add(c.sampleSecond, "second"));
        EXPECT_EQ(game.log().Count(std::string("GameCatalog: scene ") + c.name + " is already registered"), 1);
        // Scene_Base is listed though no row adds it, and the refused add leaves no second entry.
        EXPECT_EQ(catalog.scenes(), (std::vector<std::string>{"Scene_Base", c.name}));
        game.engine().LoadScene(c.name);
        game.RunFrames(2);
        EXPECT_EQ(built, std::vector<std::string>{"first"});
    }
}

TEST(GameCatalog, TheWholeGameRegistersEverySceneOnce) {
    test::TestGame game({.installGame = false});
    // Installed by hand here so that the returned scene name can be checked as well.
    EXPECT_EQ(InstallGame(game.engine()), "Scene_Base");
    EXPECT_EQ(game.log().Count("is already registered"), 0);
    for (const auto& [name, value] : EnumInfo<eScene>::members)
        EXPECT_TRUE(game.engine().sceneRegistry().Has(name)) << name;
    for (const char* sample : {sampleManager::kSceneName, KavoADSample::kSceneName})
        EXPECT_TRUE(game.engine().sceneRegistry().Has(sample)) << sample;
}

// What a test root gets is what the game gets: each service there, and of the same kind.
template <class T>
void ExpectTheSameService(Engine& partial, Engine& whole) {
    T* inTest = partial.GetService<T>();
    T* inGame = whole.GetService<T>();
    // A failed ASSERT returns from this helper only, so the null pointer is not dereferenced below
    // and the remaining services are still compared.
    ASSERT_NE(inGame, nullptr) << typeid(T).name();
    ASSERT_NE(inTest, nullptr) << typeid(T).name();
    // Dereferencing makes typeid report the dynamic type when T is polymorphic, so a substituted
    // subclass shows up as a difference.
    EXPECT_EQ(typeid(*inTest), typeid(*inGame)) << typeid(T).name();
}

// The comma fold runs the comparison for each listed type, from left to right.
template <class... Services>
void ExpectTheSameServices(Engine& partial, Engine& whole) {
    (ExpectTheSameService<Services>(partial, whole), ...);
}

TEST(GameCatalog, APartialRootGetsTheServicesOfTheGame) {
    test::TestGame partial({.installGame = false});
    test::TestGame whole({.installGame = true});
    ExpectTheSameServices<PlayerDataHost, SaveStore, SoundSettings, PlayerProgress, LoginScreens, WardrobeHub,
                          AlbumDecoShare, TitleVisit, AdFacade, RewardAds, HubAds, StoryReports>(partial.engine(),
                                                                                                    whole.engine());
}

TEST(GameCatalog, RootSlotsRunInInstallOrder) {
    test::TestGame game({.installGame = false});
    GameCatalog catalog(game.engine());
    std::vector<int> order;
    // A wrong root name records -1 in place of 1, so one comparison of the list checks both the
    // object passed in and the order.
    catalog.AddRootSlot([&](Scene&, GameObject& rootObj, GameBase&) { order.push_back(rootObj.name == "GameBase" ? 1 : -1); });
    catalog.AddRootSlot([&](Scene&, GameObject&, GameBase&) { order.push_back(2); });
    // The slots have run by the end of these two frames, so order is read only afterwards.
    game.engine().LoadScene("Scene_Base");
    game.RunFrames(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace hl
