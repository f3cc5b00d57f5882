// NetworkAlert: how the server clock tells the player that it cannot reach the server. The
// popups stand above the clock, so the framework's setup implements it with them and registers
// it as an engine service (RegisterFrameworkServices); the clock asks for it on every use.
//
// Rules: main thread only; an implementation holds no state and finds the live popup manager
// on every call. Without the service the clock opens no alert.
#pragma once
#include <optional>
#include <string>

namespace hl {

class GameObject;

class NetworkAlert {
public:
    virtual ~NetworkAlert() = default;

    // Opens the common alert in front of everything; its OK calls okMethod on target. Nothing
    // when there is no popup manager to open it; else the alert copy's object, or nullptr when
    // the manager made no copy.
    virtual std::optional<GameObject*> Open(GameObject& target, const std::string& okMethod, const std::string& title,
                                            const std::string& message, const std::string& okCaption) = 0;
    // During a popup's close event: the object of the popup that closes; else nullptr.
    virtual GameObject* ClosingPopup() = 0;
};

}  // namespace hl
