// StoryPhoneUIController: the phone ring overlay of the story scene: an incoming or outgoing
// message alert or an incoming call, with the device's vibration when asked for. It holds the
// page until the player taps the phone.
//
// Rules: the page tap area is off from the ring until the tap, which switches it on again and
// steps the page. The overlay hides itself on the first later page that lists none of its types.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/story/ObjectManager.h"

namespace hl {

class StoryPhoneUIController : public ComponentT<StoryPhoneUIController, ObjectManager> {
public:
    enum class ePhoneStateType { Message = 0, Calling = 1, Undefine = 2 };

    StoryPhoneUIController() { RegisterMethod("OnNextPage", &StoryPhoneUIController::OnNextPage); }

    std::vector<Ref<GameObject>> phoneObjs;  // by ePhoneStateType
    std::vector<Ref<Label>> alertLabel;      // by ePhoneStateType

    void InitObj() override { ObjectManager::InitObj(); }
    void SetPhoneState(ePhoneStateType state, const std::string& alertText, bool isVibration);
    void SetPhoneStateActive(bool isVisible);
    void OnNextPage();
};

}  // namespace hl
