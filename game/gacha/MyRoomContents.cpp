// MyRoomContents: the room's show steps and its buttons.
#include "game/gacha/MyRoomContents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"

namespace hl {

namespace {
using eScene = CommonDefine::eScene;

// Without a root or a scene manager the request is dropped and the room stays as it is.
void ChangeScene(eScene scene, bool unloadFirst) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->sceneManager) root->sceneManager->OnChangeScene(scene, unloadFirst);
}

// An empty popup is skipped here, so callers can pass their field unchecked, and an album button
// without a registered popup does nothing.
void OpenOnTop(RPopupController* popup) {
    GameBase* root = GameBase::FindInstance();
    if (popup && root && root->popupManager) root->popupManager->OpenPopupForce(popup, false);
}
}  // namespace

// These strings are what the buttons and CheckOpenForceTap look up, so each must stay equal to its
// eOpenTapType name. EventOpenAlbumStory is subscribed directly and needs no name.
MyRoomContents::MyRoomContents() {
    RegisterMethod("OnGotYa", &MyRoomContents::OnGotYa);
    RegisterMethod("OnDecoItem", &MyRoomContents::OnDecoItem);
    RegisterMethod("OnMemoryBox", &MyRoomContents::OnMemoryBox);
    RegisterMethod("OnMiniStory", &MyRoomContents::OnMiniStory);
    RegisterMethod("OnMemoryAlbum", &MyRoomContents::OnMemoryAlbum);
}

// The album event is subscribed before CheckOpenMark reads the state, so no story opened in
// between is missed. CheckOpenMark also runs after the forced action, so the stored state decides
// the mark even if that action was OnMemoryAlbum.
void MyRoomContents::DoStart() {
    WaitPlaceController::DoStart();
    CheckFirstTime();
    CheckOpenForceTap();
    InitGirlObject();
    EventManager::EVENT_OPEN_ALBUM_STORY.Subscribe(this, &MyRoomContents::EventOpenAlbumStory);
    CheckOpenMark();
    CheckAlbumInducePop();
}

void MyRoomContents::DoDisable() {
    WaitPlaceController::DoDisable();
    EventManager::EVENT_OPEN_ALBUM_STORY.Unsubscribe(this, &MyRoomContents::EventOpenAlbumStory);
}

void MyRoomContents::CheckFirstTime() {
    DataManager* data = DataManager::Find();
    UIData* ui = DataManager::FindUIData();
    // Without the save or UI data nothing is written, so the tip is still due at a later show.
    if (!data || !ui || data->ReadLocal(kFirstCheck)) return;
    data->WriteLocal(kFirstCheck, true);
    ui->ShowMyRoomFirstAlert();
}

void MyRoomContents::CheckOpenForceTap() {
    UIData* ui = DataManager::FindUIData();
    if (!ui || ui->openForceTapType == eOpenTapType::Undefine) return;
    const eOpenTapType tap = ui->openForceTapType;
    // Cleared before the message goes out, because the handler may leave the scene or open
    // something, and the next show must not repeat the action.
    ui->openForceTapType = eOpenTapType::Undefine;
    gameObject()->SendMessage(std::string(EnumName(tap)));
}

void MyRoomContents::InitGirlObject() {
    // The figure is copied only while none is held; later shows keep it and only set her pose
    // again below.
    if (!m_GirlUnit && girlUnit && girlRoot) {
        GameObject* copy = Instantiate(*girlUnit, girlRoot.get());
        copy->SetActive(true);
        // Place and size are reset so that girlRoot alone decides where she stands.
        copy->localPosition = {0, 0};
        copy->localScale = {1, 1};
        m_GirlUnit = copy->GetComponent<GirlObjectUnit>();
    }
    if (GirlObjectUnit* girl = m_GirlUnit.get()) {
        girl->SetChangeGirlPose(CommonDefine::eGirlLookType::NowLook, CommonDefine::eCouplePoseType::Normal,
                                CommonDefine::eOldType::Default);
        girl->SetEmotion(0);
    }
}

void MyRoomContents::CheckOpenMark() {
    UIData* ui = DataManager::FindUIData();
    // Without UI data the mark is switched off instead of keeping its last state.
    if (GameObject* mark = openMark.get()) mark->SetActive(ui && ui->GetNewAlbumStory());
}

void MyRoomContents::CheckAlbumInducePop() {
    UIData* ui = DataManager::FindUIData();
    // Index 0 already counts as a guide to show; only a negative one means none.
    if (ui && ui->albumInduceIndex >= 0) OpenOnTop(albumInducePop.get());
}

void MyRoomContents::OnGotYa() { ChangeScene(eScene::Scene_Gotya, true); }

void MyRoomContents::OnDecoItem() {
    if (MyRoomDecoManager* deco = myRoomDecoManager.get()) deco->OnShowDecoCabinet();
}

void MyRoomContents::OnMemoryBox() {
    // Reset before the scene change, so a boy chosen earlier is not carried into the record.
    if (UIData* ui = DataManager::FindUIData()) ui->selectRecordTapBoy = CommonDefine::eCharacterType::Undefine;
    ChangeScene(eScene::Scene_Record, false);
}

void MyRoomContents::OnMiniStory() { ChangeScene(eScene::Scene_MiniStory, true); }

void MyRoomContents::OnMemoryAlbum() {
    OpenOnTop(albumSelectPop.get());
    // The tap itself clears the mark; EventOpenAlbumStory or the next CheckOpenMark can bring it
    // back.
    if (GameObject* mark = openMark.get()) mark->SetActive(false);
}

void MyRoomContents::EventOpenAlbumStory() {
    if (GameObject* mark = openMark.get()) mark->SetActive(true);
}

}  // namespace hl
