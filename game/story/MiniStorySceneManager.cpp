// The mini-story scene: records, character slots, narration, the story page and the scene.
#include "game/story/MiniStorySceneManager.h"

#include "engine/core/Log.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/BundleNames.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/story/ObjectManager.h"
#include "game/story/StoryStage.h"

namespace hl {

using eCharacterType = CommonDefine::eCharacterType;

// ---- records

const RowMembers<MiniStoryInfo>& MiniStoryInfo::RecordMembers() {
    using R = MiniStoryInfo;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Each text name is tied to one member, and all eight members are plain strings;
    // the page methods turn them into enum values, slot numbers or lists when a page is shown.
    static const auto type = RowMembers<R>("MiniStoryInfo")
                                 .Field("BG", &R::BG)
                                 .Field("EffectSound", &R::EffectSound)
                                 .Field("ScriptType", &R::ScriptType)
                                 .Field("CharacterTransform", &R::CharacterTransform)
                                 .Field("ShowCharacterType", &R::ShowCharacterType)
                                 .Field("TellCharacterType", &R::TellCharacterType)
                                 .Field("Script", &R::Script)
                                 .Field("CurStoryObjType", &R::CurStoryObjType);
    return type;
}

const RowMembers<MiniStoryScriptInfo>& MiniStoryScriptInfo::RecordMembers() {
    static const auto type =
        RowMembers<MiniStoryScriptInfo>("MiniStoryScriptInfo").Field("StoryTitle", &MiniStoryScriptInfo::StoryTitle);
    return type;
}

// ---- slots

void MiniStoryScriptUnit::OnEnable() {
    // Slots join the events here and leave them in OnDisable, so an event raised while a slot is
    // switched off passes it by. A new subscription needs its counterpart there.
    EventManager::EVENT_MINISTORY_NEXT_BTN.Subscribe(this, &MiniStoryScriptUnit::OnEventNextScript);
    EventManager::EVENT_MINISTORY_RESET_CHARACTER.Subscribe(this, &MiniStoryScriptUnit::OnEventResetCharacter);
    EventManager::EVENT_MINISTORY_SHOW_CHARACTER.Subscribe(this, &MiniStoryScriptUnit::OnEventShowCharacter);
    EventManager::EVENT_MINISTORY_SPEECH_CHARACTER.Subscribe(this, &MiniStoryScriptUnit::OnEventSpeechCharacter);
}

void MiniStoryScriptUnit::OnDisable() {
    EventManager::EVENT_MINISTORY_NEXT_BTN.Unsubscribe(this, &MiniStoryScriptUnit::OnEventNextScript);
    EventManager::EVENT_MINISTORY_RESET_CHARACTER.Unsubscribe(this, &MiniStoryScriptUnit::OnEventResetCharacter);
    EventManager::EVENT_MINISTORY_SHOW_CHARACTER.Unsubscribe(this, &MiniStoryScriptUnit::OnEventShowCharacter);
    EventManager::EVENT_MINISTORY_SPEECH_CHARACTER.Unsubscribe(this, &MiniStoryScriptUnit::OnEventSpeechCharacter);
}

// Brings the slot back to empty, both between pages and on a page that places no character. The
// character must go back to Undefine, or a later line by the former one would still match this
// slot. The tween is stopped and rewound so that the next bubble plays from its beginning.
void MiniStoryScriptUnit::ResetCharacterState() {
    m_CurCharacterType = eCharacterType::Undefine;
    if (GameObject* bubble = speechBubbleObject.get()) bubble->SetActive(false);
    if (GameObject* root = enableRoot.get()) root->SetActive(false);
    if (Tweener* tween = speechTweenAni.get()) {
        tween->SetEnabled(false);
        tween->ResetToBeginning();
    }
}

void MiniStoryScriptUnit::OnEventShowCharacter(int slot, eCharacterType character) {
    // The event reaches each listening slot, and the number picks the one meant. The character
    // stored here is what OnEventSpeechCharacter compares with later.
    if (slot == curTransIndex) {
        if (GameObject* root = enableRoot.get()) root->SetActive(true);
        m_CurCharacterType = character;
        SetGlobalImage(characterSprite.get(), SaveText::Format(CHARACTER_SPRITE_NAME_HEADER, {EnumName(character)}));
    }
    // SetGlobalImage is called with pixelPerfect left at false, so the sprite is resized by this
    // call instead. It sits outside the test and therefore runs in each slot that hears the event.
    if (Sprite* sprite = characterSprite.get()) sprite->MakePixelPerfect();
}

void MiniStoryScriptUnit::OnEventSpeechCharacter(eCharacterType character, const std::string& text) {
    // Speech is addressed by character, not by slot number: if two slots hold the same character,
    // both open their bubbles.
    if (character != m_CurCharacterType) return;
    if (GameObject* bubble = speechBubbleObject.get()) bubble->SetActive(true);
    if (Tweener* tween = speechTweenAni.get()) {
        tween->SetEnabled(true);
        tween->PlayForward();
    }
    SetSpeechCharacter(text);
}

void MiniStoryScriptUnit::SetSpeechCharacter(const std::string& text) {
    if (Label* label = speechBubbleLabel.get()) label->SetText(StoryScriptManager::ScriptTagToUserName(text));
}

// ---- narration

bool MiniStoryNarrationUnit::InitObject(int titleIndex) {
    // The table is read again for each story, so the title comes from the folder of the language
    // in use at that moment.
    scriptInfoList = XmlParser::Read<MiniStoryScriptInfo>(SaveText::Format(TITLE_TABLE, {GameLanguageFolder()}));
    // The caller passes the story number less one, so story number 0 arrives as -1 and is refused
    // here, as is a number beyond the last row.
    if (titleIndex < 0 || static_cast<size_t>(titleIndex) >= scriptInfoList.size()) return false;
    if (Label* title = titleLabel.get()) title->SetText(scriptInfoList[static_cast<size_t>(titleIndex)].StoryTitle);
    return true;
}

void MiniStoryNarrationUnit::SetScript(const std::string& text) {
    if (Label* label = scriptLabel.get()) label->SetText(StoryScriptManager::ScriptTagToUserName(text));
}

// ---- page

MiniStoryPageController::MiniStoryPageController() {
    RegisterMethod("OnNextBtn", &MiniStoryPageController::OnNextBtn);
    RegisterMethod("SetCameraShake", &MiniStoryPageController::SetCameraShake);
}

std::vector<std::string> MiniStoryPageController::ParseCommaString(const std::string& text) {
    return SaveText::SplitList(text);
}

// The one place that checks the page index; the Set methods rely on its nullptr to do nothing. The
// pointer leads into m_StoryInfoList, so it must not be kept across LoadScriptXML, which replaces
// the list.
const MiniStoryInfo* MiniStoryPageController::CurPage() const {
    if (m_CurPageIndex < 0 || static_cast<size_t>(m_CurPageIndex) >= m_StoryInfoList.size()) return nullptr;
    return &m_StoryInfoList[static_cast<size_t>(m_CurPageIndex)];
}

// Raises the same event as a tap on the next button, without turning a page: the slots answer it
// by emptying themselves.
void MiniStoryPageController::ResetCharacterScript() { EventManager::EVENT_MINISTORY_NEXT_BTN.Raise(); }

void MiniStoryPageController::ResetStoryPage() {
    m_CurPageIndex = 0;
    ResetNarration();
}

void MiniStoryPageController::ResetNarration() {
    if (MiniStoryNarrationUnit* narration = narrationUnit.get()) narration->SetScript("");
}

void MiniStoryPageController::LoadScriptXML(int storyNum) {
    // The placeholders are filled by index, not by position: {0} is the story number and {1} the
    // language folder, so story 3 reads MiniStoryScript_3 under that language's MiniStory folder.
    m_StoryInfoList = XmlParser::Read<MiniStoryInfo>(
        SaveText::Format(SCRIPT_PATH, {std::to_string(storyNum), GameLanguageFolder()}));
}

// Clears what an earlier story left in the slots and the narration box, then loads the pages and
// the title, and only then shows page 0. Story numbers start at 1 while title rows start at 0, so
// story 1 takes row 0. A missing narration unit counts as having no title.
void MiniStoryPageController::InitStoryObject(int storyNum) {
    ResetCharacterScript();
    GameBase* root = GameBase::FindInstance();
    if (root && root->pageEffectManager) root->pageEffectManager->StartEffect(RPageEffectManager::eEffectType::FadeIn);
    ResetStoryPage();
    LoadScriptXML(storyNum);
    MiniStoryNarrationUnit* narration = narrationUnit.get();
    const bool titled = narration && narration->InitObject(storyNum - 1);
    // Nothing to play: back to the list rather than a page that never moves.
    if (m_StoryInfoList.empty() || !titled) {
        Log::Error("Mini story " + std::to_string(storyNum) + " has no pages or no title");
        GoBackPrevLayer();
        return;
    }
    SetCurPageObject();
}

void MiniStoryPageController::OnNextBtn() {
    // The slots are emptied before the next page is set up, so a character who stays on screen has
    // to be listed again by that page.
    EventManager::EVENT_MINISTORY_NEXT_BTN.Raise();
    // With 5 pages the tap at index 4 leaves the story. The cast to int matters for an empty list:
    // the limit becomes -1 and the story is left, where an unsigned size would wrap to a huge
    // number.
    if (m_CurPageIndex >= static_cast<int>(m_StoryInfoList.size()) - 1) {
        GoBackPrevLayer();
        return;
    }
    ++m_CurPageIndex;
    SetCurPageObject();
}

// Characters must be placed before the script is set: a speech event finds its slot by the
// character that SetCharacterShow has just stored there. The other parts don't depend on each
// other.
void MiniStoryPageController::SetCurPageObject() {
    SetBG();
    SetEffectSound();
    SetCharacterShow();
    SetScript();
    SetCurStoryObjType();
}

void MiniStoryPageController::SetBG() {
    const MiniStoryInfo* page = CurPage();
    // A page without a picture name keeps the background already shown, so a picture has to be
    // named only where it changes.
    if (!page || page->BG.empty()) return;
    SetBundleImage(storyBGSprite.get(), page->BG, BundleTypes::BundleName::ministory_illust, true);
}

void MiniStoryPageController::SetEffectSound() {
    const MiniStoryInfo* page = CurPage();
    if (!page || page->EffectSound.empty()) return;
    Log::Info("EffectSound : " + page->EffectSound);
    PlayEffectSound(page->EffectSound);
}

void MiniStoryPageController::SetCharacterShow() {
    const MiniStoryInfo* page = CurPage();
    if (!page) return;
    if (page->CharacterTransform.empty()) {
        EventManager::EVENT_MINISTORY_RESET_CHARACTER.Raise();
        return;
    }
    const auto slots = ParseCommaString(page->CharacterTransform);
    const auto names = ParseCommaString(page->ShowCharacterType);
    // The two lists are paired by position: slots "1,3" with two names put the first character in
    // slot 1 and the second in slot 3. A slot whose name is missing or unknown is logged and
    // skipped, and the rest are still placed. Surplus names are ignored.
    for (size_t i = 0; i < slots.size(); ++i) {
        const auto who = i < names.size() ? ParseEnum<eCharacterType>(names[i]) : std::nullopt;
        if (!who) {
            Log::Error("Mini story slot " + slots[i] + " names no character");
            continue;
        }
        EventManager::EVENT_MINISTORY_SHOW_CHARACTER.Raise(SaveText::ToInt(slots[i]), *who);
    }
}

void MiniStoryPageController::SetScript() {
    const MiniStoryInfo* page = CurPage();
    if (!page) return;
    using eScriptType = MiniStorySceneManager::eScriptType;
    // A script type that isn't a known name falls back to Undefine, which leaves the narration box
    // as it was.
    switch (ParseEnumOr(page->ScriptType, eScriptType::Undefine)) {
        case eScriptType::Talk: {
            const auto speaker = ParseEnum<eCharacterType>(page->TellCharacterType);
            // An unknown speaker would speak through the empty slots.
            if (speaker) EventManager::EVENT_MINISTORY_SPEECH_CHARACTER.Raise(*speaker, page->Script);
            else Log::Error("Mini story speaker " + page->TellCharacterType + " is no character");
            // Empties the box so that narration from an earlier page doesn't stay beside the
            // spoken line.
            ResetNarration();
            break;
        }
        case eScriptType::Narration:
            if (MiniStoryNarrationUnit* narration = narrationUnit.get()) narration->SetScript(page->Script);
            EventManager::EVENT_MINISTORY_SPEECH_CHARACTER.Raise(eCharacterType::Undefine, "");
            break;
        case eScriptType::Undefine: break;
    }
}

void MiniStoryPageController::SetCurStoryObjType() {
    const MiniStoryInfo* page = CurPage();
    // Text that names no object type gives an empty optional, which is unequal to Shake even
    // though Shake has the value 0, so an empty column causes no shake.
    if (page && ParseEnum<eMiniStoryObjType>(page->CurStoryObjType) == eMiniStoryObjType::Shake) SetCameraShake();
}

void MiniStoryPageController::SetCameraShake() {
    if (StoryCameraController* camera = camCtrl.get()) camera->DoCameraShake();
}

// ---- scene

MiniStorySceneManager::MiniStorySceneManager() { RegisterMethod("OnBackPage", &MiniStorySceneManager::OnBackPage); }

void MiniStorySceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    SetPageVisible(ePageType::WaitRoom);
}

void MiniStorySceneManager::SetPageVisible(ePageType type) {
    // Pages are chosen by their own pageType, not by their place in the array; those of another
    // type are switched off in the same pass.
    for (auto& page : pageGroupArr)
        if (MiniStoryPageController* p = page.get()) p->gameObject()->SetActive(p->pageType == type);
}

void MiniStorySceneManager::OnStoryBtn(int storyNum) {
    // The page is switched on before the story starts, because slots subscribe in OnEnable and
    // would miss the first page's events if they were still off.
    SetPageVisible(ePageType::MiniStory);
    if (MiniStoryPageController* page = miniStoryPageCtrl.get()) page->InitStoryObject(storyNum);
}

}  // namespace hl
