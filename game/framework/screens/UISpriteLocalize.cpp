// UISpriteLocalize: the language variant of a sprite.
#include "game/framework/screens/UISpriteLocalize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/root/Global_Base.h"

namespace hl {

// The sprite is looked up again on every call, so one added later is found.
void UISpriteLocalize::LocalizeSprite() {
    m_UISprite = gameObject()->GetComponent<Sprite>();
    if (!m_UISprite) {
        Log::Error("UISpriteLocalize: m_UISprite is null!");
        return;
    }
    m_UISprite->SetSpriteName(Global_Base::LocalizeSpriteName(m_UISprite->spriteName()));
    // This comes after the name change because the size is taken from the new picture.
    if (isMakePixelPerfect) m_UISprite->MakePixelPerfect();
}

}  // namespace hl
