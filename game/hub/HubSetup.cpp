// HubSetup: the hub's scenes, each with the top bar and a back entry, the wait room's scene
// data and hint shop, his room with its room choice, and the settings popup the title offers.
#include "game/hub/HubSetup.h"

#include <memory>

#include "engine/core/TemplateRegistry.h"
#include "game/GameCatalog.h"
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
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomAddOns.h"
#include "game/hub/WaitRoomScene.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/hub/WaitRoomToasts.h"
#include "game/looks/WardrobeHub.h"

namespace hl {

using CommonDefine::eScene;

namespace {
// The wardrobe's cells reach the wait room while it is loaded.
class WaitRoomWardrobe : public WardrobeHub {
public:
    void ShowClothCabinet() override {
        WaitRoomSceneManager* room = WaitRoomSceneManager::FindInstance();
        if (room && room->outSideContents) room->outSideContents->ShowClothCabinet();
    }
    void OnPackageBtn() override {
        if (WaitRoomSceneManager* room = WaitRoomSceneManager::FindInstance()) room->OnPackageBtn();
    }
};
}  // namespace

void WaitRoomAddOns::Add(GameCatalog& catalog, AddOn addOn) { Of(catalog.engine()).Add(std::move(addOn)); }

void InstallHub(GameCatalog& catalog) {
    catalog.AddControllerScene<WaitRoomSceneManager>({eScene::Scene_WaitRoom}, BuildWaitRoomScene);
    catalog.AddControllerScene<SelectDateSceneManager>({eScene::Scene_SelectDate}, BuildSelectDateScene);
    catalog.AddControllerScene<HisRoomSceneManager>({eScene::Scene_HisRoom}, BuildHisRoomScene);
    catalog.AddControllerScene<AlbumSceneManager>({eScene::Scene_Album}, BuildAlbumScene);
    catalog.AddControllerScene<RecordSceneManager>({eScene::Scene_Record}, BuildRecordScene);
    catalog.templates().Register(MainSceneManager::kSettingPopupPath, BuildSettingPopup);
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
    catalog.templates().Register(MemoryAlbumSelectPop::kTemplatePath, BuildMemoryAlbumSelectPop);
    catalog.templates().Register(AlbumInducePop::kTemplatePath, BuildAlbumInducePop);
    catalog.engine().SetService<WardrobeHub>(std::make_shared<WaitRoomWardrobe>());
}

}  // namespace hl
