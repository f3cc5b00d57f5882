// Button clicks.
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace hl {

bool Button::isEnabled() const {
    auto* c = gameObject() ? gameObject()->GetComponent<Collider>() : nullptr;
    return c && c->enabled();
}

void Button::SetIsEnabled(bool enabled) {
    if (!gameObject()) return;
    auto* c = gameObject()->GetComponent<Collider>();
    // A missing tap area is added only to enable; without one, isEnabled is false already.
    if (!c && enabled) c = gameObject()->AddComponent<Collider>();
    if (c) c->SetEnabled(enabled);
}

void Button::Click() {
    if (onClick) onClick();
    // Read after onClick has run, so a handler that binds another method changes this same click.
    if (!methodName.empty()) {
        if (GameObject* t = target.get()) t->SendMessage(methodName, methodArg);
    }
}

}  // namespace hl
