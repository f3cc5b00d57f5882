// GameSetup: the game's services, then one install call per subsystem, lowest first.
#include "game/GameSetup.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/RootHost.h"
#include "game/ads/AdsSetup.h"
#include "game/framework/FrameworkSetup.h"
#include "game/framework/root/GameCatalog.h"
#include "game/gacha/GachaServices.h"
#include "game/gacha/GachaSetup.h"
#include "game/hub/HubServices.h"
#include "game/hub/HubSetup.h"
#include "game/looks/LooksSetup.h"
#include "game/playerdata/PlayerDataServices.h"
#include "game/playerdata/PlayerDataSetup.h"
#include "game/rewards/RewardsServices.h"
#include "game/rewards/RewardsSetup.h"
#include "game/story/StorySetup.h"

namespace hl {

// The install order is kept here and matters twice, since root slots and wait-room add-ons run
// in the order they were added:
// - root slots: the framework's managers come first (the language is chosen before any manager
//   switches on, and the player data hands the condition manager to the save store); the
//   player data's store precedes the rewards, which give it the reward granter and the goods
//   manager its shop; the rewards' product catalogue precedes the ads' SDK manager, which
//   takes it.
// - add-ons: the rewards' daily-gold pass is on the outside place before the ads' share box,
//   which hands itself to the pass's widget.
std::string InstallGame(Engine& engine) {
    RegisterGameServices(engine);
    GameCatalog catalog(engine);
    InstallFramework(catalog);
    InstallPlayerData(catalog);
    InstallLooks(catalog);
    InstallStory(catalog);
    InstallHub(catalog);
    InstallGacha(catalog);
    InstallRewards(catalog);
    InstallAds(catalog);
    // The first scene holds the root object; the start-up scenes follow from it.
    return std::string(EnumName(CommonDefine::eScene::Scene_Base));
}

void RegisterGameServices(Engine& engine) {
    RegisterFrameworkServices(engine);
    engine.SetService<PlayerDataHost>(std::make_shared<RootHost>());
    RegisterPlayerDataServices(engine);
    RegisterHubServices(engine);
    RegisterGachaServices(engine);
    RegisterRewardsServices(engine);
    RegisterAdsServices(engine);
}

}  // namespace hl
