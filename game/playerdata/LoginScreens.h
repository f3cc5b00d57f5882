// LoginScreens: builds a scene's login manager with its popups (open save, guest open, login,
// guest login), switched off, in the order of eLoginPopType.
#pragma once
#include "game/framework/services/LoginStep.h"

namespace hl {

class PlayerLoginScreens final : public LoginScreens {
public:
    LoginStep* Build(GameObject* loginObj) override;
};

}  // namespace hl
