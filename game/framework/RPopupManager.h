// RPopupManager: the popup stack and wait queue. For now it listens for closing popups and
// records the common message popups asked for; the stack, queue and popups themselves come
// with the popup work.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

class RPopupManager : public ComponentT<RPopupManager> {
public:
    struct CommonPopupRequest {
        Ref<GameObject> target;
        std::string okMethod, cancelMethod, title, message, okCaption, cancelCaption;
        bool useClose = false;
        bool customColour = false;
    };

    void CreateCommonPopup(GameObject* target, const std::string& okMethod, const std::string& cancelMethod,
                           const std::string& title, const std::string& message, const std::string& okCaption,
                           const std::string& cancelCaption, bool useClose = false, bool customColour = false);
    void OnClosePopup() {}

    std::vector<CommonPopupRequest> commonPopups;  // every request, oldest first

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
