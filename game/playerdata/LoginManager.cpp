// LoginManager: the login paths of the start-up and of the cloud button.
#include "game/playerdata/LoginManager.h"

#include "game/framework/vocabulary/LocalizeText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"

namespace hl {

using CommonDefine::eLoginType;

// The strings are the names by which the popups' buttons call the handlers, so a renamed method
// keeps its string unless the scene data changes with it.
LoginManager::LoginManager() {
    RegisterMethod("OnCloud", &LoginManager::OnCloud);
    RegisterMethod("OnCheckGuest", &LoginManager::OnCheckGuest);
    RegisterMethod("OnPlayGuest", &LoginManager::OnPlayGuest);
    RegisterMethod("OnSaveCloudDataToLocal", &LoginManager::OnSaveCloudDataToLocal);
    RegisterMethod("OnSaveLocalDataToCloud", &LoginManager::OnSaveLocalDataToCloud);
    RegisterMethod("OpenCurStateLoginPop", &LoginManager::OpenCurStateLoginPop);
}

// The sign-in result is not subscribed here, because SignIn adds the one handler that fits the
// request. EVENT_LOGIN_COMPLETE leads back to EventGameStart, so a path that raises it need not
// close its own popup.
void LoginManager::OnEnable() {
    CloudSaveManager::ActionGameLoadSuccess.Subscribe(this, &LoginManager::OnCloudDataLoadSuccess);
    CloudSaveManager::ActionGameLoadFail.Subscribe(this, &LoginManager::OnCloudDataLoadFail);
    CloudSaveManager::ActionGameLoadEmpty.Subscribe(this, &LoginManager::OnCloudDataEmpty);
    EventManager::EVENT_LOGIN_COMPLETE.Subscribe(this, &LoginManager::EventGameStart);
    OpenLoginPop(eLoginPopType::Undefine);
}

void LoginManager::OnDisable() {
    CloudSaveManager::ActionGameLoadSuccess.Unsubscribe(this, &LoginManager::OnCloudDataLoadSuccess);
    CloudSaveManager::ActionGameLoadFail.Unsubscribe(this, &LoginManager::OnCloudDataLoadFail);
    CloudSaveManager::ActionGameLoadEmpty.Unsubscribe(this, &LoginManager::OnCloudDataEmpty);
    EventManager::EVENT_LOGIN_COMPLETE.Unsubscribe(this, &LoginManager::EventGameStart);
    // A sign-in still on its way must not call into a switched-off step.
    CloudSaveManager::ActionLogin.Unsubscribe(this, &LoginManager::EventLogin);
    // Either handler may be the pending one, depending on whether OnLogin or OnCloud asked, so
    // both are taken off.
    CloudSaveManager::ActionLogin.Unsubscribe(this, &LoginManager::EventCloudLogin);
}

// Switches on the popup at the index equal to the enum value and the rest off. LoginPop is 2, so
// only index 2 shows; Undefine is 5, past the four popups, so no index matches and all are hidden.
// Empty slots are skipped.
void LoginManager::OpenLoginPop(eLoginPopType popType) {
    const auto shown = static_cast<size_t>(EnumValue(popType));
    for (size_t i = 0; i < loginPopArr.size(); ++i)
        if (loginPopArr[i]) loginPopArr[i]->SetActive(i == shown);
}

// A stored guest goes straight on with no popup. An absent or unknown type reads as Undefine and
// lands in the default case.
void LoginManager::OpenCurStateLoginPop() {
    switch (DataManager::Get().GetCurLoginType()) {
        case eLoginType::CloudLogin: OnLogin(); break;
        case eLoginType::Guest: OnPlayGuest(); break;
        default: OpenLoginPop(eLoginPopType::LoginPop); break;
    }
}

void LoginManager::SetLoading(bool visible) {
    if (GameBase* root = GameBase::FindInstance(); root && root->loadingObj) root->loadingObj->SetLoading(visible);
}

// A player already signed in is signed out first, so each request runs a whole sign-in. The
// handler is subscribed before Login so that it is in place for the answer. The overlay may go on
// last only because answers come on a later frame; one raised inside Login would leave it on.
void LoginManager::SignIn(void (LoginManager::*handler)(bool)) {
    CloudSaveManager* cloud = CloudSaveManager::Instance();
    if (cloud->IsLogin()) cloud->Logout();
    CloudSaveManager::ActionLogin.Subscribe(this, handler);
    cloud->Login();
    SetLoading(true);
}

void LoginManager::OnLogin() { SignIn(&LoginManager::EventLogin); }

// Takes itself off first, so a repeated sign-in does not call it twice. Success loads nothing and
// writes no login type: OnLogin is chosen when "CloudLogin" is already stored, and play goes on
// with the device save.
void LoginManager::EventLogin(bool isSuccess) {
    CloudSaveManager::ActionLogin.Unsubscribe(this, &LoginManager::EventLogin);
    SetLoading(false);
    if (isSuccess) {
        EventManager::EVENT_LOGIN_COMPLETE.Raise();
        return;
    }
    // The player chooses again (cloud or guest) behind the alert, so the start-up goes on.
    OpenLoginPop(eLoginPopType::LoginPop);
    Tell("ANDROID_LOGIN_FAIL");
}

void LoginManager::Tell(const std::string& messageKey) {
    TellPlayer(gameObject(), messageKey);
}

// The type is stored before the event, so subscribers that read it see Guest.
void LoginManager::OnPlayGuest() {
    DataManager::Get().WriteLocal(DataManager::LOGIN_TYPE, CommonDefine::eLoginType::Guest);
    EventManager::EVENT_LOGIN_COMPLETE.Raise();
}

void LoginManager::OnCheckGuest() { OpenLoginPop(eLoginPopType::GuestLoginPop); }

// Storing CloudLogin makes the next start take the OnLogin path instead of showing the login
// popup.
void LoginManager::OnStartGame() {
    DataManager::Get().WriteLocal(DataManager::LOGIN_TYPE, CommonDefine::eLoginType::CloudLogin);
    EventManager::EVENT_LOGIN_COMPLETE.Raise();
}

void LoginManager::OnCloud() { SignIn(&LoginManager::EventCloudLogin); }

void LoginManager::EventCloudLogin(bool isSuccess) {
    CloudSaveManager::ActionLogin.Unsubscribe(this, &LoginManager::EventCloudLogin);
    if (isSuccess) {
        // The overlay stays on here; whichever load answer follows (success, fail or empty)
        // switches it off.
        CloudSaveManager::Instance()->Load();
        return;
    }
    SetLoading(false);
    // Told why, with a way on: the popup on show stays, else the one with the guest button.
    if (ShownPop() == eLoginPopType::Undefine) OpenLoginPop(eLoginPopType::LoginPop);
    Tell("ANDROID_LOGIN_FAIL");
}

void LoginManager::OpenCloudChoice() {
    if (DataManager::Get().GetCurLoginType() == eLoginType::CloudLogin)
        OnLogin();
    else
        OpenLoginPop(eLoginPopType::LoginPop);
}

// The index is cast back to the enum, so loginPopArr must keep the enum's order.
LoginManager::eLoginPopType LoginManager::ShownPop() const {
    for (size_t i = 0; i < loginPopArr.size(); ++i)
        if (loginPopArr[i] && loginPopArr[i]->activeSelf()) return static_cast<eLoginPopType>(i);
    return eLoginPopType::Undefine;
}

void LoginManager::OnCloudDataLoadSuccess(const std::string& _stringData, const std::string& _Description,
                                          int64_t /*_LastModifiedTimestamp*/) {
    SetLoading(false);
    // Only held in memory: the device save is untouched until the player picks the cloud save in
    // OnSaveCloudDataToLocal.
    m_CloudStringData = _stringData;
    // The description is the snapshot's, not ours to trust: only the time the game wrote there is shown.
    m_LastSaveDataDate = CloudSaveManager::IsDescription(_Description) ? _Description : std::string();
    // The kept text is either the whole description or empty, so the sizes differ only when a
    // non-empty one was refused. A refused five-letter text gives 0 against 5 and warns; an empty
    // description gives 0 against 0 and does not.
    if (m_LastSaveDataDate.size() != _Description.size())
        Log::Warning("LoginManager: the cloud save's description is no save time; it is not shown");
    // A player with a stored mode, such as a guest, gets popup 1; one with none gets popup 0.
    const bool hasMode = DataManager::Get().GetCurLoginType() != eLoginType::Undefine;
    OpenLoginPop(hasMode ? eLoginPopType::GuestOpenDataPop : eLoginPopType::OpenSaveDataPop);
}

// Signing out also stops uploads, which are skipped while signed out, so a snapshot that could not
// be read is not overwritten. The stored login type is left as it was.
void LoginManager::OnCloudDataLoadFail() {
    CloudSaveManager::Instance()->Logout();
    SetLoading(false);
    // The popup on show stays, so the player can try again; they are told why nothing came.
    if (DataManager* data = DataManager::Find()) data->Tell("CLOUD_LOAD_FAILED");
}

// With no snapshot there is nothing to choose between, so the player goes on with the device save
// as a cloud player.
void LoginManager::OnCloudDataEmpty() {
    SetLoading(false);
    OnStartGame();
}

void LoginManager::OnSaveCloudDataToLocal() {
    // On a refusal the choice stays on show, so the player may keep the device save instead.
    switch (DataManager::Get().SaveLocalDataByCloud(m_CloudStringData)) {
        // No login type is written here, since the restore stores CloudLogin in the same batch as
        // the save.
        case DataManager::RestoreResult::Restored: EventManager::EVENT_LOGIN_COMPLETE.Raise(); break;
        case DataManager::RestoreResult::NotASave: Tell("CLOUD_SAVE_UNREADABLE"); break;
        case DataManager::RestoreResult::NotWritten: Tell("CLOUD_RESTORE_FAILED"); break;
    }
}

// The start-up does not wait for the upload; CloudSaveManager tells the player of a failed one and
// sends it again.
void LoginManager::OnSaveLocalDataToCloud() {
    DataManager::Get().SaveCloud();
    EventManager::EVENT_LOGIN_COMPLETE.Raise();
}

void LoginManager::EventGameStart() { OpenLoginPop(eLoginPopType::Undefine); }

}  // namespace hl
