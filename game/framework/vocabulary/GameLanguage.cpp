// GameLanguage: reads the root object's language name back as a SystemLanguage.
#include "game/framework/vocabulary/GameLanguage.h"

#include "game/framework/root/GameBase.h"

namespace hl {

SystemLanguage GameLanguage() {
    GameBase* root = GameBase::FindInstance();
    if (!root) return SystemLanguage::English;
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        auto lang = static_cast<SystemLanguage>(i);
        if (root->m_Lang == SystemLanguageName(lang)) return lang;
    }
    return SystemLanguage::English;
}

}  // namespace hl
