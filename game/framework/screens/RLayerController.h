// RLayerController: the base of a full-screen panel inside a scene (a layer). Switched on, it
// starts its music and joins the layer list; switched off, it leaves it. The back key steps
// back through the list before it steps back through the scenes.
//
// Rules: the engine's switch-on and switch-off hooks call DoEnable and DoDisable; overrides
// call the base first unless the screen says otherwise. DoDisable does not run while the app
// shuts down. The fields are scene data.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

class RLayerController : public ComponentT<RLayerController>, public ITapBox {
public:
    std::string layerBGM;
    Ref<RLayerController> prevLayerObj;
    Ref<GameObject> deactiveObj;
    bool isHavePrev = false;
    bool isDontUseAutoAddLayer = false;

    virtual void DoDisable();
    virtual void DoEnable();
    // The back step: hides deactiveObj and shows the previous layer again.
    virtual void GoBackPrevLayer();

    // Joins the list unless it needs a previous layer and has none.
    void AddLayer();

protected:
    void OnEnable() final { DoEnable(); }
    void OnDisable() final;
};

}  // namespace hl
