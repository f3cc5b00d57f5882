// LoginManager: the sign-in step of the start-up and the choice between the cloud save and
// the save on the device. Every way through ends by raising EVENT_LOGIN_COMPLETE.
//
// Rules:
// - The login mode is the device-only key "LoginType" ("CloudLogin", "Guest"; absent reads
//   as Undefine); it never goes into the aggregate.
// - The four popups are objects of the scene data at the positions of eLoginPopType; at
//   most one shows at a time. Their buttons call this component's handlers by name.
// - A stored cloud player whose sign-in fails at start is told so and gets the login popup,
//   so the start-up can always go on (as a guest or by trying the cloud again). A refused
//   sign-in from the cloud button is told too, with a popup that offers the guest way.
// - The loading overlay goes off with every answer of a sign-in.
// - The choice popups show the snapshot's description only when it is a save time as the game
//   writes it (CloudSaveManager::IsDescription), never as mark-up; any other text shows as none.
// - Subscriptions to the cloud's load events exist while the component is switched on;
//   the one to the sign-in result from a sign-in request until its answer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/services/LoginStep.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/framework/vocabulary/EnumNames.h"

namespace hl {

namespace LoginTypes {
#define HL_ENUM_eLoginPopType(X) \
    X(OpenSaveDataPop, 0) X(GuestOpenDataPop, 1) X(LoginPop, 2) X(GuestLoginPop, 3) X(MAXCOUNT, 4) X(Undefine, 5)
HL_DEFINE_ENUM(eLoginPopType, HL_ENUM_eLoginPopType)
}  // namespace LoginTypes
HL_ENUM_INFO(LoginTypes::eLoginPopType, HL_ENUM_eLoginPopType)

class LoginManager : public ComponentT<LoginManager, LoginStep> {
public:
    using eLoginPopType = LoginTypes::eLoginPopType;

    std::vector<Ref<GameObject>> loginPopArr;

    const std::string& cloudStringData() const { return m_CloudStringData; }
    // The last snapshot's save time; empty when its description was none.
    const std::string& lastSaveDataDate() const { return m_LastSaveDataDate; }

    LoginManager();

    void OpenLoginPop(eLoginPopType popType);
    void OpenCurStateLoginPop() override;
    // The title's cloud button: a cloud player is signed in again, anyone else is offered
    // the sign-in (the login popup).
    void OpenCloudChoice() override;
    // The popup on show; Undefine when none.
    eLoginPopType ShownPop() const;
    void OnLogin();
    void EventLogin(bool isSuccess);
    void OnPlayGuest();
    void OnCheckGuest();
    void OnStartGame();
    void OnCloud();
    void EventCloudLogin(bool isSuccess);
    void OnCloudDataLoadSuccess(const std::string& _stringData, const std::string& _Description,
                                int64_t _LastModifiedTimestamp);
    void OnCloudDataLoadFail();
    void OnCloudDataEmpty();
    void OnSaveCloudDataToLocal();
    void OnSaveLocalDataToCloud();
    void EventGameStart();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SignIn(void (LoginManager::*handler)(bool));
    static void SetLoading(bool visible);
    // The common one-button alert with this message.
    void Tell(const std::string& messageKey);

    std::string m_CloudStringData;
    std::string m_LastSaveDataDate;
};

}  // namespace hl
