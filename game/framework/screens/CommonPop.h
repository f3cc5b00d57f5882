// CommonPop: the shared message popup for every alert, confirmation and yes/no question. It
// answers the object that opened it by calling a method of a given name on it.
//
// Rules: Create fills the template (held by RPopupManager); the copy the manager opens
// carries the same content. OK and cancel call back before the popup closes, so a callback
// may open another popup in front of it; the back key closes first and then sends the cancel
// method. A target gone by then gets nothing; a method no component of the target has is the
// engine's error line. The close button answers nothing.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "game/framework/screens/RPopupController.h"

namespace hl {

class CommonPop : public ComponentT<CommonPop, RPopupController> {
public:
    static constexpr const char* Default_LABEL_COLOR = "[3e3e3e]";

    std::string m_OkMethod;
    std::string m_CancelMethod;
    Ref<GameObject> m_targetObj;
    Ref<Label> titleLabel, mentLabel, okLabel, cancelLabel;
    std::array<Ref<GameObject>, 2> btns;  // OK, cancel
    Ref<GameObject> closeBtn;
    Ref<Grid> btnGrid;

    CommonPop();

    // The title and the captions are looked up in the localization table; the message is not.
    // Without custom colour the message is wrapped in the grey mark-up.
    void Create(GameObject* target, const std::string& okMethod, const std::string& cancelMethod,
                const std::optional<std::string>& title, const std::optional<std::string>& message,
                const std::string& okCaption, const std::string& cancelCaption, bool useClose, bool customColour);

    void OnOK();
    void OnCancel();
    void OnClose();
    void OnClosePopupForce() override;

private:
    void Answer(const std::string& method);
};

}  // namespace hl
