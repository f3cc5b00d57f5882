// RPopupManager: the popup stack and wait queue, a component of the root object. Opening a
// popup makes a copy of its template under popupRoot; index 0 of the shown list is the front
// popup. Closing one raises EVENT_CLOSE_CURPOP, which takes it off the list and opens the next
// waiting popup when none is left shown.
//
// Rules: templates and copies are referenced (Ref), never owned: a template belongs to the
// screen that offers it, a copy to popupRoot. A template whose screen has gone by the time
// its turn comes is skipped; a copy destroyed without closing drops off the list. Main
// thread only; openings and closings run to completion inside the caller.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/framework/screens/CommonPopupRequest.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenScale.h"

namespace hl {

class RPopupController;
class CommonPop;
class PermissionPop;

class RPopupManager : public ComponentT<RPopupManager> {
public:
    using CommonPopupRequest = hl::CommonPopupRequest;

    std::vector<Ref<RPopupController>> m_WaitPopupList;
    std::vector<Ref<RPopupController>> m_ShowPopupList;
    Ref<GameObject> popupRoot;
    Ref<CommonPop> commonPopupObj;
    Ref<PermissionPop> permissionPopupObj;
    Ref<hl::TweenScale> tweenScale;
    Ref<hl::TweenAlpha> TweenAlpha;
    int popupDepth = 0;

    // What CreateCommonPopup was asked, oldest first (the test tools and tests read it).
    std::vector<CommonPopupRequest> commonPopups;

    // Returns the copy, or nullptr when the template is gone.
    RPopupController* OpenPopupForce(RPopupController* popup, bool useParticleCam);
    void AddPopup(RPopupController* popup, bool useParticleCam);
    void AddForcePopup(RPopupController* popup, bool useParticleCam);
    void InsertForceMenuallyPopup(RPopupController* popup);
    void CheckOpenPop();
    bool IsNullList();
    void RemoveForceCurPop();
    int GetCurPopupCount() const;

    // Fills the common message popup and opens it in front of everything. A title or message
    // of nullopt hides its label; captions are localization keys, empty hides the button.
    CommonPop* CreateCommonPopup(GameObject* target, const std::string& okMethod, const std::string& cancelMethod,
                                 const std::optional<std::string>& title, const std::optional<std::string>& message,
                                 const std::string& okCaption, const std::string& cancelCaption, bool useClose = false,
                                 bool customColour = false);
    PermissionPop* CreatePermissionPopup(GameObject* target, const std::string& okMethod,
                                         const std::optional<std::string>& message);

    // The front copy, or nullptr.
    RPopupController* CurPopup();

    // Handler of EVENT_CLOSE_CURPOP.
    void OnClosePopup();
    // The closing popup makes itself known for the length of its close event.
    void SetClosingPopup(RPopupController* popup);
    // During a close event: the popup that closes; else nullptr.
    RPopupController* closingPopup() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RPopupController* MakeCopy(RPopupController& popup);
    void Prune();
    void QueuePopup(RPopupController* popup, bool useParticleCam, bool atFront);
    void SetParticleCamEnable(bool enable);

    Ref<RPopupController> m_Closing;
};

}  // namespace hl
