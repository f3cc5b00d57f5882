// The language helpers.
#include "game/framework/root/Global_Base.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/text/Localization.h"
#include "game/framework/root/GameBase.h"

namespace hl {

// Uses FindInstance and not Instance, so asking for the language never creates a root object as a
// side effect.
SystemLanguage Global_Base::CurrentLanguage() {
    GameBase* root = GameBase::FindInstance();
    return root ? SystemLanguageFromName(root->m_Lang) : SystemLanguage::English;
}

SystemLanguage Global_Base::ChooseLanguage(SystemLanguage device) {
    if (device == SystemLanguage::Chinese || device == SystemLanguage::ChineseTraditional)
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::English;
}

std::string Global_Base::GetLanguageFileString_B(SystemLanguage _lang) {
    switch (_lang) {
    case SystemLanguage::Korean: return "KR";
    case SystemLanguage::Japanese: return "JP";
    case SystemLanguage::ChineseTraditional: return "TW";
    default: return "EN";
    }
}

// Lower-case codes for name suffixes, not interchangeable with the folder codes of
// GetLanguageFileString_B. Korean has no case of its own here: its folder is "KR" but its suffix
// is "en".
std::string Global_Base::GetLanguageFileString(SystemLanguage _lang) {
    switch (_lang) {
    case SystemLanguage::Japanese: return "jp";
    case SystemLanguage::ChineseTraditional: return "tw";
    default: return "en";
    }
}

// English and Korean share a column. The empty result for other languages is not reached from
// start-up, because ChooseLanguage yields only English or ChineseTraditional.
std::string Global_Base::GetLocalizationColumn(SystemLanguage _lang) {
    switch (_lang) {
    case SystemLanguage::English:
    case SystemLanguage::Korean: return "ENG";
    case SystemLanguage::Japanese: return "JP";
    case SystemLanguage::ChineseTraditional: return "TW";
    default: return "";
    }
}

std::string Global_Base::Name_Localize(SystemLanguage _lang, std::string_view _famName, std::string_view _name) {
    // Family "Kim" and given "Mina" give "Mina Kim" in English and "KimMina" otherwise. Nothing is
    // trimmed, so an empty given name leaves a leading space in English.
    if (_lang == SystemLanguage::English) return std::string(_name) + " " + std::string(_famName);
    return std::string(_famName) + std::string(_name);
}

// "title" in Japanese becomes "title_jp".
std::string Global_Base::LocalizeSpriteName(SystemLanguage _lang, std::string_view _spriteName) {
    return std::string(_spriteName) + "_" + GetLanguageFileString(_lang);
}

std::string Global_Base::GlobalTextureFolder(SystemLanguage _lang) {
    return std::string(GLOBAL_PATH) + "/" + GetLanguageFileString_B(_lang);
}

// Only chooses and logs; the caller has to store the result, as OnEnable does in m_Lang.
SystemLanguage Global_Base::SetLanguage(SystemLanguage device) {
    SystemLanguage chosen = ChooseLanguage(device);
    Log::Info(std::string("Current SystemLanguage : ") + SystemLanguageName(device));
    Log::Info(std::string("Current Language :") + SystemLanguageName(chosen));
    return chosen;
}

void Global_Base::SetLocalization(Engine& engine, SystemLanguage _lang) {
    auto text = engine.resources().Load("Localization");
    Log::Info("Load Localization.csv!!");
    Localization& loc = Localization::Of(engine);
    // The texts are loaded before the column is selected. Without a text asset the column is still
    // selected, on whatever the Localization already holds.
    if (text) loc.LoadCsv(*text);
    loc.SetLanguage(GetLocalizationColumn(_lang));
}

void Global_Base::OnEnable() {
    // Looks for the root on its own object only. A Global_Base standing elsewhere, such as one
    // that Instance() made on a new object, changes neither the language nor the texts.
    GameBase* root = gameObject()->GetComponent<GameBase>();
    if (!root) return;
    Engine& engine = Engine::Current();
    // m_Lang is written first, and the texts then follow the stored name, so both agree with what
    // CurrentLanguage reads later.
    root->m_Lang = SystemLanguageName(SetLanguage(SystemLanguageFromCode(Device(engine).Language())));
    SetLocalization(engine, SystemLanguageFromName(root->m_Lang));
}

}  // namespace hl
