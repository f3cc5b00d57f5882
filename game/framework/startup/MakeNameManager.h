// MakeNameManager: the heroine's name entry on the title, a layer. OK asks to confirm the two
// names; the confirmation saves them, uploads the save and runs the title's start again.
//
// Rules: the spaces around a typed name are dropped; a field left empty keeps the saved
// name, while one with no visible character (spaces, zero-width characters) is no name. Both
// names must then be non-empty and free of "#", "@" and control characters (they would break
// the save text apart), and of at most kNameCharacterLimit characters (the fields take more,
// so a longer name is refused with the length alert, never cut); otherwise an alert says why
// and nothing is saved. The back key closes the entry.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/framework/screens/RLayerController.h"

namespace hl {

class MainSceneManager;

class MakeNameManager : public ComponentT<MakeNameManager, RLayerController> {
public:
    std::string userFamName;
    std::string userName;
    Ref<MainSceneManager> m_SceneManager;
    Ref<Label> famNameDefalutLabel, lastNameDefaultLabel;
    Ref<Label> famNameDefalutLabel_en, lastNameDefaultLabel_en;
    Ref<Label> m_famNameDefault, m_lastNameDefault;
    Ref<GameObject> NameGroup_Glo, NameGroup_En;
    // The two fields of each layout, read by the OK button.
    Ref<InputField> famNameInput, nameInput, famNameInput_en, nameInput_en;

    MakeNameManager();
    void DoEnable() override;
    void DoDisable() override;

    void OnOKBtn(const std::string& _famName, const std::string& _name);
    // The OK button: reads the fields of the layout in use.
    void OnOKBtnFromFields();
    void OnNameConfirmOK();
    void OnSubmitFamName(const std::string& _famName);
    void OnSubmitName(const std::string& _name);

    // Whether a name may be saved: "#", "@" and control characters are refused.
    static bool IsAllowedName(std::string_view name);
    // Whether a name fits the name's limit, in characters.
    static bool FitsNameLimit(std::string_view name);
    // The name without the spaces around it (plain, no-break and ideographic ones).
    static std::string TrimSpaces(std::string_view name);

    // The rules every name form shares (the title's entry and the settings' form).
    struct Names {
        std::string family, given;
    };
    // A part left empty takes the saved one (one of spaces does not); a missing or refused name gets its alert, else
    // the confirmation opens and its OK calls okMethod on target. Answers the names to confirm.
    static std::optional<Names> AskToConfirm(GameObject* target, const char* okMethod, const std::string& family,
                                             const std::string& given);
    // The placeholders of a form's two fields: the saved names, or the captions while none is
    // saved. A field whose own label shows its default keeps showing it until the player types.
    static void ShowPlaceholders(Ref<Label> famLabel, Ref<InputField> famField, Ref<Label> givenLabel,
                                 Ref<InputField> givenField);

private:
    bool m_IsEnglish = true;
};

}  // namespace hl
