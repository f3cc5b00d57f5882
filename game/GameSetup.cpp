// GameSetup: one install call per subsystem, lowest first.
#include "game/GameSetup.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/GameCatalog.h"
#include "game/RootHost.h"
#include "game/ads/AdsSetup.h"
#include "game/framework/FrameworkSetup.h"
#include "game/gacha/GachaSetup.h"
#include "game/hub/HubSetup.h"
#include "game/looks/LooksSetup.h"
#include "game/playerdata/PlayerDataServices.h"
#include "game/playerdata/PlayerDataSetup.h"
#include "game/rewards/RewardsSetup.h"
#include "game/story/StorySetup.h"

namespace hl {

std::string InstallGame(Engine& engine) {
    engine.SetService<PlayerDataHost>(std::make_shared<RootHost>());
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
    engine.SetService<PlayerDataHost>(std::make_shared<RootHost>());
    RegisterPlayerDataServices(engine);
    RegisterAdsServices(engine);
}

}  // namespace hl
