// LoginPopups: the four popups of the login step (login, guest confirmation, and the two
// questions cloud-or-device). They only set up what they show; their buttons call
// LoginManager's handlers by name, as the scene data binds them.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace hl {

class LoginManager;

class LoginPop : public ComponentT<LoginPop> {
public:
    enum class eCloudType { googleCloud = 0, iCloud = 1, MAXCOUNT = 2, Undefine = 3 };
    std::array<Ref<GameObject>, 2> cloudBtns;

protected:
    void Start() override;
};

class GuestLoginPop : public ComponentT<GuestLoginPop> {
public:
    Ref<GameObject> m_GoogleButton;
    Ref<GameObject> m_iCloudButton;

protected:
    void OnEnable() override;
};

// Both questions show the snapshot's save time in their message; only the key differs.
class SaveDataChoicePop : public ComponentT<SaveDataChoicePop> {
public:
    // Stands for the save time of a snapshot whose description is none.
    static constexpr const char* kNoTimeKey = "CLOUD_SAVE_TIME_UNKNOWN";

    Ref<Label> saveDataInfoLabel;
    Ref<LoginManager> loginManager;

protected:
    explicit SaveDataChoicePop(const char* messageKey) : m_MessageKey(messageKey) {}
    void OnEnable() override;

private:
    const char* m_MessageKey;
};

class GuestOpenDataPop : public ComponentT<GuestOpenDataPop, SaveDataChoicePop> {
public:
    GuestOpenDataPop() : ComponentT<GuestOpenDataPop, SaveDataChoicePop>("GUEST_LOGIN_ALERT") {}
};

class OpenSaveDataPop : public ComponentT<OpenSaveDataPop, SaveDataChoicePop> {
public:
    OpenSaveDataPop() : ComponentT<OpenSaveDataPop, SaveDataChoicePop>("REINSTALL_ALERT") {}
};

}  // namespace hl
