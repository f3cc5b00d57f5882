// LoginStep: the sign-in step the start-up screens open (the player data side's login
// manager), and LoginScreens, the service that builds it with its popups in a scene.
#pragma once
#include "engine/core/Component.h"

namespace hl {

class GameObject;

class LoginStep : public Component {
public:
    // Opens the popup of the current sign-in state.
    virtual void OpenCurStateLoginPop() = 0;
    // The title's cloud button: signs a cloud player in again, offers a guest the choice.
    virtual void OpenCloudChoice() = 0;
    void DoOpenLogin() { OpenCurStateLoginPop(); }
};

class LoginScreens {
public:
    virtual ~LoginScreens() = default;
    // Adds the login step and its popups to the object; answers the step.
    virtual LoginStep* Build(GameObject* loginObj) = 0;
};

// The scene's login step from the registered LoginScreens, or nothing (logged) without one.
LoginStep* BuildLoginStep(GameObject* loginObj);

}  // namespace hl
