// HubSetup: the hub's scenes, each with the top bar and a back entry, the wait room's popups by
// slot, the album's popups and the settings popup the title offers.
#include "game/hub/HubSetup.h"

#include "engine/core/TemplateRegistry.h"
#include "game/framework/root/GameCatalog.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/hub/AlbumScene.h"
#include "game/hub/AlbumSceneManager.h"
#include "game/hub/HisRoomScene.h"
#include "game/hub/AlbumStory.h"
#include "game/hub/HisRoomSceneManager.h"
#include "game/hub/InviteBoyScreens.h"
#include "game/hub/RecordScene.h"
#include "game/hub/RecordSceneManager.h"
#include "game/hub/SelectDateScene.h"
#include "game/hub/SelectDateSceneManager.h"
#include "game/hub/SettingPopup.h"
#include "game/hub/WaitRoomScene.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/hub/WaitRoomToasts.h"

namespace hl {

using CommonDefine::eScene;

// Ties each scene id to its controller class and its builder function. Builders are passed as
// functions, not called here, so their signatures must match what the catalog expects.
void InstallHub(GameCatalog& catalog) {
    catalog.AddControllerScene<WaitRoomSceneManager>({eScene::Scene_WaitRoom}, BuildWaitRoomScene);
    catalog.AddControllerScene<SelectDateSceneManager>({eScene::Scene_SelectDate}, BuildSelectDateScene);
    catalog.AddControllerScene<HisRoomSceneManager>({eScene::Scene_HisRoom}, BuildHisRoomScene);
    catalog.AddControllerScene<AlbumSceneManager>({eScene::Scene_Album}, BuildAlbumScene);
    catalog.AddControllerScene<RecordSceneManager>({eScene::Scene_Record}, BuildRecordScene);
    // The key is the title's own constant, so the title and this registration cannot drift apart.
    catalog.templates().Register(MainSceneManager::kSettingPopupPath, BuildSettingPopup);
    // The wait room's popups are keyed by slot: SlotTemplatePath derives the path from the enum
    // value, so a registration names the slot and never spells out the path. A new slot popup
    // needs its own line here with its builder.
    catalog.templates().Register(
        WaitRoomSceneManager::SlotTemplatePath(WaitRoomSceneManager::eWaitRoomPopType::BuyHintPop),
        BuildBuyHintSelectionPop);
    catalog.templates().Register(
        WaitRoomSceneManager::SlotTemplatePath(WaitRoomSceneManager::eWaitRoomPopType::InvitePop), BuildInvitePop);
    catalog.templates().Register(
        WaitRoomSceneManager::SlotTemplatePath(WaitRoomSceneManager::eWaitRoomPopType::HisRoomPop), BuildChoiceHisRoomPop);
    catalog.templates().Register(
        WaitRoomSceneManager::SlotTemplatePath(WaitRoomSceneManager::eWaitRoomPopType::InviteTicketUsePop),
        BuildInviteTicketPop);
    // The album's two popups belong to no wait room slot, so each is registered under the path
    // constant of its own class. Changing that constant moves the registration with it.
    catalog.templates().Register(MemoryAlbumSelectPop::kTemplatePath, BuildMemoryAlbumSelectPop);
    catalog.templates().Register(AlbumInducePop::kTemplatePath, BuildAlbumInducePop);
}

}  // namespace hl
