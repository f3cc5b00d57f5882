// UISpriteLocalize: turns the sprite on its object into the variant of the game's language,
// "{name}_{suffix}" ("main_title" -> "main_title_tw"), once, when the object first comes
// alive; with isMakePixelPerfect the sprite takes the new picture's pixel size.
//
// Rules: the sprite name the scene data gives is the bare name. Without a sprite on the
// object an error line is written and nothing changes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace hl {

class UISpriteLocalize : public ComponentT<UISpriteLocalize> {
public:
    Ref<Sprite> m_UISprite;
    bool isMakePixelPerfect = false;

    void LocalizeSprite();

protected:
    void Awake() override { LocalizeSprite(); }
};

}  // namespace hl
