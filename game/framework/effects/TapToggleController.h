// TapToggleController: the look of one place tab: the title's colour and the tab sprite's
// object follow whether the tab is the active one.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/HubScreenTypes.h"

namespace hl {

class TapToggleController : public ComponentT<TapToggleController> {
public:
    std::array<Color, 2> m_Color{};  // active tab, inactive tab
    Ref<Label> titleLabel;
    Ref<Sprite> disableSprite;
    HubScreenTypes::eWaitPlaceType waitPlaceType = HubScreenTypes::eWaitPlaceType::MAXCOUNT;

    void OnSetToggleUI(bool active) {
        if (Label* l = titleLabel.get()) l->color = active ? m_Color[0] : m_Color[1];
        if (Sprite* s = disableSprite.get())
            if (GameObject* go = s->gameObject()) go->SetActive(active);
    }
};

}  // namespace hl
