// DatePreviewController: the date excerpt layer and its line cells.
#include "game/hub/DatePreview.h"

#include "engine/text/TextMarkup.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/CharacterData.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

namespace {
// The search goes on behind the inserted text, so a replacement that contains the searched word
// cannot loop forever. With "Hi UserName" and "Ann" the match is at 3 and the next search starts
// at 6. The searched word must not be empty.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

// Built once, at the first call, and shared afterwards; the texts name the row's members in the
// data.
const RowMembers<DatePreviewInfo>& DatePreviewInfo::RecordMembers() {
    static const auto type =
        RowMembers<DatePreviewInfo>("DatePreviewInfo").Field("Name", &DatePreviewInfo::Name).Field("Script", &DatePreviewInfo::Script);
    return type;
}

// ---- a cell

std::string DateScriptUnit::ReplaceNames(const std::string& text) {
    // Without character data both placeholders are replaced by nothing, so the raw words never
    // reach the screen.
    const CharacterData* looks = CharacterModel();
    std::string out = text;
    // Typed names are shown as typed, never read as mark-up.
    ReplaceAll(out, "UserName", EscapeMarkup(looks ? looks->GetUserName(false) : ""));
    ReplaceAll(out, "FullName", EscapeMarkup(looks ? looks->GetUserName(true) : ""));
    return out;
}

void DateScriptUnit::InitScriptUnit(const DatePreviewInfo& info, ScrollView* scrollView) {
    if (Label* name = nameLabel.get()) {
        name->SetText(ReplaceNames(info.Name));
        art::PlaceNameOnPlate(*name, kNameHomeX, kNameLeftEdge, nullptr);
    }
    if (Label* line = scriptLabel.get()) line->SetText(ReplaceNames(info.Script));
    dragScrollView = scrollView;
}

// ---- the layer

DatePreviewController::DatePreviewController() { RegisterMethod("OnCloseLayer", &DatePreviewController::OnCloseLayer); }

// The old cells go before the new list is read and its cells are built. Without a tip illustration
// the picture of the previous opening stays.
void DatePreviewController::InitObject(CommonDefine::eCharacterType boy, CommonDefine::eDateType kind, const Sprite* tipIllust,
                                       const std::string& title) {
    ResetScript();
    m_CurDateType = kind;
    m_CurBoyType = boy;
    if (Sprite* picture = illustSprite.get(); picture && tipIllust) {
        // The atlas is set before the name, because a sprite name only means something within its
        // atlas.
        picture->SetAtlas(tipIllust->atlas());
        picture->SetSpriteName(tipIllust->spriteName());
    }
    if (Label* label = storyTitle.get()) label->SetText(title);
    LoadPreviewScript(boy, kind);
    CreateScriptUnit();
}

void DatePreviewController::ResetScript() {
    if (ScrollView* view = scriptScrollView.get()) view->ResetPosition();
    // Off at once, so the grid and the scroll range leave out the cells going away.
    if (GameObject* root = ScriptRoot.get())
        for (const auto& child : root->children()) {
            child->SetActive(false);
            Destroy(child.get());
        }
}

// The kind fills {0}, the boy {1} and the language folder {2}, so NormalDate_1 with boy_1 ends in
// "DatePreview_NormalDate_1_boy_1". Assigning the result drops the lines of the date shown before.
void DatePreviewController::LoadPreviewScript(CommonDefine::eCharacterType boy, CommonDefine::eDateType kind) {
    m_PreviewScriptList = XmlParser::Read<DatePreviewInfo>(SaveText::Format(
        DATE_PREVIEW_SCRIPT_PATH_HEADER, {std::string(EnumName(kind)), std::string(EnumName(boy)), GameLanguageFolder()}));
}

void DatePreviewController::CreateScriptUnit() {
    const DateScriptUnit* templ = dateScriptUnit.get();
    GameObject* root = ScriptRoot.get();
    if (!templ || !root) return;
    int n = 0;
    for (const DatePreviewInfo& info : m_PreviewScriptList) {
        GameObject* copy = PlaceCopy(*templ->gameObject(), root);
        copy->name = "Line_" + std::to_string(n++);
        // Switched on explicitly, so lines show even when the template is kept switched off.
        copy->SetActive(true);
        copy->GetComponent<DateScriptUnit>()->InitScriptUnit(info, scriptScrollView.get());
    }
    // The grid places the cells first; the scroll view can then go to the start of a list that has
    // its final extent.
    if (Grid* grid = scriptGrid.get()) grid->Reposition();
    if (ScrollView* view = scriptScrollView.get()) view->ResetPosition();
}

// Pairs with GoBackPrevLayer, which makes the same call with the first argument turned round; a
// change to one needs the other changed too.
void DatePreviewController::DoEnable() {
    RLayerController::DoEnable();
    TopBarManager::SetRootTopBarGroup(false, true);
}

// The close button also comes through here by OnCloseLayer, so both ways out bring the top bar
// back.
void DatePreviewController::GoBackPrevLayer() {
    RLayerController::GoBackPrevLayer();
    TopBarManager::SetRootTopBarGroup(true, true);
}

}  // namespace hl
