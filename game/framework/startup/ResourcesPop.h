// ResourcesPop: the title's offer to download the pictures: OK goes to the download scene,
// No closes the offer and leaves the title as it was.
#pragma once
#include "game/framework/screens/RPopupController.h"

namespace hl {

class ResourcesPop : public ComponentT<ResourcesPop, RPopupController> {
public:
    ResourcesPop();
    void OnOkBtn();
    void OnNoBtn();
};

}  // namespace hl
