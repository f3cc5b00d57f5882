// PlayerDataSetup: the save store with its models and the goods manager on the root.
#include "game/playerdata/PlayerDataSetup.h"

#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameCatalog.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"

namespace hl {

void InstallPlayerData(GameCatalog& catalog) {
    catalog.AddRootSlot([](Scene&, GameObject& rootObj, GameBase& root) {
        root.goodsManager = rootObj.AddComponent<RGoodsManager>();
        root.dataManager = rootObj.AddComponent<DataManager>();
        // The player models hang under the save store, on the root so they live for the run.
        root.dataManager->storyData = rootObj.AddComponent<StoryData>();
        root.dataManager->characterData = rootObj.AddComponent<CharacterData>();
        root.dataManager->UIdata = rootObj.AddComponent<UIData>();
        root.dataManager->conditionData = root.conditionManager;
        // SaveCloud hands the snapshot to the cloud manager on the root.
        rootObj.AddComponent<CloudSaveManager>();
    });
}

}  // namespace hl
