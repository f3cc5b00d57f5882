// PermissionPop: asks for the device's storage permission before a picture is shared, and
// answers the opener by method name once the permission is there.
//
// Rules: OK asks the device through the ad library's bridge and waits for the player's answer
// in the device's own dialog: the OK method is sent only when the permission has been granted
// (the bridge is asked again each frame until the app comes back from the dialog, or for
// answerWaitSeconds); a refusal is told in the common popup. Cancel and the back key close
// without a callback, also while the device is asked. Without a bridge (desktop) every
// permission counts as granted.
#pragma once
#include <optional>
#include <string>

#include "engine/ui/Label.h"
#include "game/framework/screens/RPopupController.h"

namespace hl {

class PermissionPop : public ComponentT<PermissionPop, RPopupController> {
public:
    static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    std::string m_OkMethod;
    Ref<GameObject> m_targetObj;
    Ref<Label> contantsLabel;
    float answerWaitSeconds = 30;

    PermissionPop();

    // The message is shown as given (no colour, no lookup); nullopt hides its label.
    void Create(GameObject* target, const std::string& okMethod, const std::optional<std::string>& message);

    void OnOK();
    void OnCancel();
    // The back key closes, also while the device is asked; the answer then sends nothing.
    void OnClosePopupForce() override;
    bool IsAsking() const { return m_Asking; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    Step AskStep();
    bool m_Asking = false;
    bool m_Resumed = false;
};

}  // namespace hl
