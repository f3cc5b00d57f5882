// RPopupController: the base of every popup. A popup is a template (held by the screen that
// offers it, never shown itself) from which RPopupManager makes a fresh copy at each opening;
// the copy destroys itself when it closes.
//
// Rules: subclasses override OnOpenPopup and OnClosePopup and call the base in them; the
// base's close raises EVENT_CLOSE_CURPOP (the manager takes the popup off its list inside that
// raise) and then destroys the popup's object at the end of the frame. The fields are
// template data, filled by the opener before opening.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Panel.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class RPopupController : public ComponentT<RPopupController>, public ITapBox {
public:
    // One display condition; counted under m_PrefKey at each opening.
    struct Conditions {
        CommonDefine::eCondition conditionType = CommonDefine::eCondition::Undefine;
        int count = 0;
        CommonDefine::eScene showSceneType = CommonDefine::eScene::Undefine;
    };

    static constexpr const char* kDefaultOpenSound = "effect_popup";

    std::string m_PrefKey;
    std::vector<Conditions> m_PopupConditions;
    Ref<Panel> popupPanel;
    bool isUseParticleCam = false;
    bool isOpenPopup = false;
    bool isStartPopup = false;
    Ref<GameObject> sendMsgObject;
    std::string sendMsgMethodName;
    std::string openSoundName;
    bool isMenuallyPop = false;
    Ref<GameObject> popTweenGroup;
    std::vector<Ref<Panel>> childPanel;
    bool isAutoOpen = false;

    virtual void OnOpenPopup();
    // Whether the popup may open by itself when its scene starts.
    virtual bool CheckMenuallyConditionCheck() { return true; }
    // Closing by the back key.
    virtual void OnClosePopupForce() { OnClosePopup(); }
    virtual void OnClosePopup();
    virtual void SetPanelDepth(int depth);

    // Queues this template (particle camera off) when its own start test passes.
    void PopupConditionCheck();

protected:
    // Before the copy's first frame: the open sound and the open animation, then DoStart.
    void Start() final;
    virtual void DoStart() {}

private:
    void PlayOpenTween();
    bool m_Closed = false;
};

}  // namespace hl
