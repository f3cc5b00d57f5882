// RPopupManager: the close listener and the common-popup requests.
#include "game/framework/RPopupManager.h"

#include "game/framework/EventManager.h"

namespace hl {

// Keeps a record of the common message popups asked for, appended in order of request and not
// shown here. It listens for the close-popup event only between enabling and disabling.
void RPopupManager::CreateCommonPopup(GameObject* target, const std::string& okMethod,
                                      const std::string& cancelMethod, const std::string& title,
                                      const std::string& message, const std::string& okCaption,
                                      const std::string& cancelCaption, bool useClose, bool customColour) {
    commonPopups.push_back(
        {target, okMethod, cancelMethod, title, message, okCaption, cancelCaption, useClose, customColour});
}

void RPopupManager::OnEnable() { EventManager::EVENT_CLOSE_CURPOP.Subscribe(this, &RPopupManager::OnClosePopup); }

// Has to name the same object and method as the subscription in OnEnable, so that the two cancel
// out.
void RPopupManager::OnDisable() { EventManager::EVENT_CLOSE_CURPOP.Unsubscribe(this, &RPopupManager::OnClosePopup); }

}  // namespace hl
