// Global_Base: the language helpers: table folders, name suffixes, the localization column,
// the order of a full name and localized sprite names, all decided by the game's language.
//
// Rules: every operation is static. The forms without a language read the game's language,
// GameBase.m_Lang (English while there is no root object); the forms with one read only their
// arguments. The language is chosen at start-up by the Global_Base on the root object: as the
// root switches on it sets GameBase.m_Lang from the device and loads the texts.
#pragma once
#include <string>
#include <string_view>

#include "engine/platform/SystemLanguage.h"
#include "game/framework/root/Singleton.h"

namespace hl {

class Engine;

class Global_Base : public Singleton<Global_Base> {
public:
    // Root of the localized textures: GLOBAL_PATH + "/" + folder code + the rest of the path.
    static constexpr const char* GLOBAL_PATH = "Texture/Global";

    // GameBase.m_Lang as a language; English without a root object.
    static SystemLanguage CurrentLanguage();

    static std::string GetLanguageFileString_B() { return GetLanguageFileString_B(CurrentLanguage()); }
    static std::string GetLanguageFileString() { return GetLanguageFileString(CurrentLanguage()); }
    static std::string GetLocalizationColumn() { return GetLocalizationColumn(CurrentLanguage()); }
    static std::string Name_Localize(std::string_view _famName, std::string_view _name) {
        return Name_Localize(CurrentLanguage(), _famName, _name);
    }
    static std::string LocalizeSpriteName(std::string_view _spriteName) {
        return LocalizeSpriteName(CurrentLanguage(), _spriteName);
    }
    static std::string GlobalTextureFolder() { return GlobalTextureFolder(CurrentLanguage()); }

    // The game's language for a device language: Chinese without a script and Traditional
    // Chinese give ChineseTraditional, everything else English.
    static SystemLanguage ChooseLanguage(SystemLanguage device);

    // The table folder: "EN", "KR", "JP" or "TW" ("EN" for any other language).
    static std::string GetLanguageFileString_B(SystemLanguage _lang);
    // The name suffix: "en", "jp" or "tw" (Korean and any other language: "en").
    static std::string GetLanguageFileString(SystemLanguage _lang);
    // The localization column: "ENG" (English, Korean), "JP", "TW", or "" for any other.
    static std::string GetLocalizationColumn(SystemLanguage _lang);
    // English: given name, a space, family name. Every other language: family then given name.
    static std::string Name_Localize(SystemLanguage _lang, std::string_view _famName, std::string_view _name);
    // The language variant of a sprite or asset name: "{0}_{1}" with the name suffix.
    static std::string LocalizeSpriteName(SystemLanguage _lang, std::string_view _spriteName);
    // The localized texture folder under GLOBAL_PATH: "Texture/Global/EN".
    static std::string GlobalTextureFolder(SystemLanguage _lang);

    // The start-up's two steps. SetLanguage writes "Current SystemLanguage : " and
    // "Current Language :" lines and returns the game's language.
    static SystemLanguage SetLanguage(SystemLanguage device);
    // Loads "Localization" in replace mode (nothing is handed over when it is missing), logs
    // "Load Localization.csv!!" and selects the language's column.
    static void SetLocalization(Engine& engine, SystemLanguage _lang);

protected:
    // On the root object: chooses the game language from the device and loads its texts.
    void OnEnable() override;
};

}  // namespace hl
