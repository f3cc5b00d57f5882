// HubSetup: the hub's scenes, each with the top bar and a back entry, and the settings popup
// the title offers.
#include "game/hub/HubSetup.h"

#include "engine/core/TemplateRegistry.h"
#include "game/GameCatalog.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/hub/AlbumSceneManager.h"
#include "game/hub/HisRoomSceneManager.h"
#include "game/hub/RecordSceneManager.h"
#include "game/hub/SelectDateSceneManager.h"
#include "game/hub/SettingPopup.h"
#include "game/hub/WaitRoomSceneManager.h"

namespace hl {

using CommonDefine::eScene;

void InstallHub(GameCatalog& catalog) {
    catalog.AddControllerScene<WaitRoomSceneManager>({eScene::Scene_WaitRoom});
    catalog.AddControllerScene<SelectDateSceneManager>({eScene::Scene_SelectDate});
    catalog.AddControllerScene<HisRoomSceneManager>({eScene::Scene_HisRoom});
    catalog.AddControllerScene<AlbumSceneManager>({eScene::Scene_Album});
    catalog.AddControllerScene<RecordSceneManager>({eScene::Scene_Record});
    catalog.templates().Register(MainSceneManager::kSettingPopupPath, BuildSettingPopup);
}

}  // namespace hl
