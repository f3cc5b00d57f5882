// CommonPopupRequest: one request for the common message popup, as asked and as the popup
// manager records it: the target whose components answer by method name, and the texts.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

struct CommonPopupRequest {
    Ref<GameObject> target;
    std::string okMethod;
    std::string cancelMethod;  // empty: none
    std::string title;         // shown as given
    std::string message;       // shown as given
    std::string okCaption;     // localization keys; empty hides the button
    std::string cancelCaption;
    bool useClose = false;
    bool customColour = false;
};

}  // namespace hl
