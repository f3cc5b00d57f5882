// WaitPlaces: the places, the switch between them and the outside place's buttons.
#include "game/hub/WaitPlaces.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/ui/AtlasRegistry.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"

namespace hl {

// ---- a place

void WaitPlaceController::DoEnable() {
    RLayerController::DoEnable();
    DoStart();
}

// A place that is no longer shown leaves the layer list: left in it, it would take a back
// press of its own that changes nothing on screen.
void WaitPlaceController::DoDisable() { RLayerController::DoDisable(); }

void WaitPlaceController::GoBackPrevLayer() {
    RLayerController::GoBackPrevLayer();
    if (UIData* ui = DataManager::FindUIData()) ui->lastWaitRoomType(eWaitPlaceType::Undefine);
}

void WaitPlaceController::DoStart() {
    WaitRoomSceneManager* scene = WaitRoomSceneManager::Instance();
    WaitPlaceManager* places = scene ? scene->waitRoomManager.get() : nullptr;
    if (!places) return;
    places->curPlaceType = placeType;
    places->SetBtn(placeType);
}

// ---- the switch

WaitPlaceManager::WaitPlaceManager() { RegisterMethod("OnChangeTapBtn", &WaitPlaceManager::OnChangeTapBtn); }

void WaitPlaceManager::OnEnable() {
    EventManager::EVENT_WAITROOM_COLLIDER_ENABLE.Subscribe(this, &WaitPlaceManager::SetWaitRoomColliderEnable);
}

void WaitPlaceManager::OnDisable() {
    EventManager::EVENT_WAITROOM_COLLIDER_ENABLE.Unsubscribe(this, &WaitPlaceManager::SetWaitRoomColliderEnable);
}

void WaitPlaceManager::OnChangeTapBtn(int placeType) {
    const std::optional<eWaitPlaceType> type = EnumFromValue<eWaitPlaceType>(placeType);
    if (!type || *type == curPlaceType) return;
    GameBase* root = GameBase::FindInstance();
    if (root && root->soundManager) root->soundManager->PlaySFX(MOVE_ROOM_SOUND);
    SetTapActive(*type);
    SetBtn(*type);
}

void WaitPlaceManager::SetTapActive(eWaitPlaceType placeType) {
    curPlaceType = placeType;
    SetTapActiveAll(false);
    const auto at = static_cast<size_t>(EnumValue(placeType));
    if (at < m_WaitPlaceObjs.size() && m_WaitPlaceObjs[at]) m_WaitPlaceObjs[at]->gameObject()->SetActive(true);
    if (UIData* ui = DataManager::FindUIData()) ui->lastWaitRoomType(placeType);
}

void WaitPlaceManager::SetTapActiveAll(bool active) {
    for (auto& place : m_WaitPlaceObjs)
        if (place) place->gameObject()->SetActive(active);
}

void WaitPlaceManager::SetBtn(eWaitPlaceType placeType) {
    for (auto& tab : toggleObjs)
        if (tab) tab->OnSetToggleUI(tab->waitPlaceType == placeType);
}

void WaitPlaceManager::InitTapActive() {
    UIData* ui = DataManager::FindUIData();
    OnChangeTapBtn(EnumValue(ui ? ui->lastWaitRoomType() : eWaitPlaceType::OutSide));
}

void WaitPlaceManager::SetWaitRoomColliderEnable(bool enable) {
    for (auto& collider : colliderItem)
        if (collider) collider->SetEnabled(enable);
}

// ---- the outside

OutSideContents::OutSideContents() {
    RegisterMethod("OnClothCabinet", &OutSideContents::OnClothCabinet);
    RegisterMethod("ShowClothCabinet", &OutSideContents::ShowClothCabinet);
    RegisterMethod("OnDailyMissionPopOpen", &OutSideContents::OnDailyMissionPopOpen);
}

void OutSideContents::DoStart() {
    WaitPlaceController::DoStart();
    EventManager::ACTION_OPEN_CLOTH.Subscribe(this, &OutSideContents::OnClothCabinet);
    CheckEpisodeBtn();
}

void OutSideContents::DoDisable() {
    WaitPlaceController::DoDisable();
    EventManager::ACTION_OPEN_CLOTH.Unsubscribe(this, &OutSideContents::OnClothCabinet);
}

void OutSideContents::CheckEpisodeBtn() {
    WaitRoomSceneManager* scene = WaitRoomSceneManager::Instance();
    if (Label* title = episodeBtnTitle.get())
        title->SetText(LocalizeText(scene && scene->IsCompleteEpisode() ? "WAITROOM_ENDING_TITLE" : "WAITROOM_START_EPISODE"));
}

void OutSideContents::OnClothCabinet() {
    if (ClothCabinetManager* cabinet = clothCabinetMngr.get()) cabinet->SetShow(true);
}

void OutSideContents::ShowClothCabinet() {
    // Away and back, as after a wear or a buy.
    if (ClothCabinetManager* cabinet = clothCabinetMngr.get()) cabinet->OnSelectItemTween();
}

void OutSideContents::OnDailyMissionPopOpen() {
    GameBase* root = GameBase::FindInstance();
    if (!dailyMissionPop) {
        Log::Info("OutSideContents: no daily mission popup");
        return;
    }
    if (root && root->popupManager) root->popupManager->OpenPopupForce(dailyMissionPop.get(), false);
}

void OutSideContents::Start() {
    CheckOpenWindow();
    StartStep(ReadCabinetAhead());
}

// The cabinet is a tap away, and reading its icons in that tap's frame kept its first change
// past two frames; each of its other tabs a tap further, which reading its list's icons kept
// past 33 ms. Not in the outside's first frame, whose own pictures come first.
Step OutSideContents::ReadCabinetAhead() {
    co_await NextFrame{};
    ClothCabinetManager* cabinet = clothCabinetMngr.get();
    AtlasRegistry* atlases = AtlasRegistry::Current();
    if (!cabinet || !atlases) co_return;
    Workers& workers = InstallWorkers(Engine::Current());
    atlases->ReadAhead(workers, wardrobe::kAtlas, cabinet->FirstPictures());
    atlases->ReadAhead(workers, wardrobe::kAtlas, cabinet->TabPictures());
}

void OutSideContents::CheckOpenWindow() {
    UIData* ui = DataManager::FindUIData();
    if (!ui || !ui->isOpenCloth) return;
    ui->isOpenCloth = false;
    OnClothCabinet();
}

}  // namespace hl
