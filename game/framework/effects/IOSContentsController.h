// IOSContentsController: hides, each time it is switched on, the objects meant only for the
// other mobile platform. `iosHideObjArr` is kept as scene data and not acted on here.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

class IOSContentsController : public ComponentT<IOSContentsController> {
public:
    std::vector<Ref<GameObject>> iosHideObjArr;
    std::vector<Ref<GameObject>> iosShowObjArr;

    void HideiOSObj() {
        for (auto& ref : iosShowObjArr)
            if (GameObject* obj = ref.get()) obj->SetActive(false);
    }

protected:
    void OnEnable() override { HideiOSObj(); }
};

}  // namespace hl
