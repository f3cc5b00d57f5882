// PermissionPop: the storage permission request and its answer.
#include "game/framework/screens/PermissionPop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AdBridgeService.h"
#include "engine/text/Localization.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"

namespace hl {

namespace {
// The device side goes through the ad library's phone bridge; no bridge means nothing to ask.
bool HasStoragePermission() {
    AdBridgeService* bridge = Engine::Current().GetService<AdBridgeService>();
    return !bridge || bridge->CheckPermissionArr(PermissionPop::kStoragePermission);
}

void RequestStoragePermission() {
    if (AdBridgeService* bridge = Engine::Current().GetService<AdBridgeService>())
        bridge->RequestPermissionArr(PermissionPop::kStoragePermission);
}
}  // namespace

PermissionPop::PermissionPop() {
    RegisterMethod("OnOK", &PermissionPop::OnOK);
    RegisterMethod("OnCancel", &PermissionPop::OnCancel);
}

void PermissionPop::Create(GameObject* target, const std::string& okMethod, const std::optional<std::string>& message) {
    m_OkMethod = okMethod;
    m_targetObj = target;
    if (!contantsLabel) return;
    contantsLabel->gameObject()->SetActive(message.has_value());
    if (message) contantsLabel->SetText(*message);
}

void PermissionPop::OnOK() {
    if (m_Asking) return;  // one request at a time; the device dialog is already up
    m_Asking = true;
    m_Resumed = false;
    StartStep(AskStep());
}

// While the device is asked too: the answer then reaches nobody.
void PermissionPop::OnCancel() { OnClosePopupForce(); }

void PermissionPop::OnClosePopupForce() {
    StopAllSteps();
    m_Asking = false;
    OnClosePopup();
}

void PermissionPop::OnApplicationPause(bool paused) {
    if (!paused) m_Resumed = true;
}

Step PermissionPop::AskStep() {
    RequestStoragePermission();
    co_await NextFrame{};
    // The request reports nothing back: the answer shows in the permission itself. The
    // device's dialog pauses the app, so a resume without the permission is a refusal.
    double giveUpAt = Engine::Current().frame().time + answerWaitSeconds;
    while (!HasStoragePermission() && !m_Resumed && Engine::Current().frame().time < giveUpAt) co_await NextFrame{};
    bool granted = HasStoragePermission();
    if (GameObject* target = m_targetObj.get(); granted && target && !m_OkMethod.empty())
        target->SendMessage(m_OkMethod);
    m_Asking = false;
    OnClosePopup();
    if (granted) co_return;
    Log::Warning("Storage permission not granted");
    Localization& texts = Localization::Of(Engine::Current());
    if (GameBase* root = GameBase::FindInstance(); root && root->popupManager)
        root->popupManager->CreateCommonPopup(nullptr, "", "", texts.Get("COMMON_ALERT"), texts.Get("PERMISSION_REFUSED"), "COMMON_OK", "");
}

}  // namespace hl
