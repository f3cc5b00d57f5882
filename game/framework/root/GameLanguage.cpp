// GameLanguage: reads the root object's language name back as a SystemLanguage.
#include "game/framework/root/GameLanguage.h"

#include "game/framework/root/GameBase.h"
#include "game/framework/root/Global_Base.h"

namespace hl {

SystemLanguage GameLanguage() {
    GameBase* root = GameBase::FindInstance();
    if (!root) return SystemLanguage::English;
    // The walk covers the values from 0 up to and including Unknown, so a language numbered above
    // Unknown would not be found and would read as English.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        auto lang = static_cast<SystemLanguage>(i);
        if (root->m_Lang == SystemLanguageName(lang)) return lang;
    }
    return SystemLanguage::English;
}

std::string GameLanguageFolder() {
    // Narrowed to two languages before the call, since GetLanguageFileString_B also knows "KR" and
    // "JP": an m_Lang of "Japanese" gives "EN" here.
    const bool traditional = GameLanguage() == SystemLanguage::ChineseTraditional;
    return Global_Base::GetLanguageFileString_B(traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::English);
}

}  // namespace hl
