// StoryObjectManager: the page dispatch and its table of rows.
#include "game/story/StoryObjectManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/story/StoryBoyIntroduceObject.h"
#include "game/story/StoryBubbleScript.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StoryPrologueObjects.h"
#include "game/story/StoryCompetitionObject.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StoryIllustObjectUnit.h"
#include "game/story/StoryMessageManager.h"
#include "game/story/StoryPictureObjects.h"
#include "game/story/StorySceneManager.h"
#include "game/story/StorySelectionManager.h"
#include "game/story/StoryStage.h"

namespace hl {

namespace {
using T = CommonDefine::eStoryObjectType;
using Slot = StoryObjectManager::eAniObjectType;
using BundleName = BundleTypes::BundleName;
using eCharacterType = CommonDefine::eCharacterType;

bool Contains(const std::vector<T>& list, T type) { return std::find(list.begin(), list.end(), type) != list.end(); }

// Copies the scene's list into the working list while that is still empty. Once filled, later
// changes to the source are not picked up; an empty source is simply tried again on the next page.
void FillOnce(std::vector<T>& list, const std::vector<T>& from) {
    if (list.empty()) list = from;
}

// The slot's copy as the object its template carries; none while the slot is a plain one.
template <class Unit>
Unit* As(StoryObjectUnit* unit) {
    // Gives null both for a missing unit and for a copy of another type, so callers need a single
    // check.
    return dynamic_cast<Unit*>(unit);
}

}  // namespace

const char* StoryObjectManager::SlotName(eAniObjectType slot) {
    // Indexed by the slot's numeric value without a range check, so the order must match
    // eAniObjectType and a new slot needs its name at the same place.
    static constexpr const char* names[] = {
        "Elevator", "ClassDoor", "Memory", "Camera", "Focus", "Object_Cut", "MiniCut", "Illust", "Competition",
        "Prologue", "MentBox", "HeartScreenEffect", "BoySchoolLookWholeBody", "BoyIntroduceObj", "Prologue_Nineteen",
        "StoryBubbleScript", "ForceChangeLookBoy", "PrologueEndObj", "ScriptIllust", "Undefine"};
    return names[static_cast<int>(slot)];
}

void StoryObjectManager::SetCharacterEnableList() { FillOnce(m_CharActiveFalseList, characterActiveFalseObjArr); }
void StoryObjectManager::SetScriptGropShow() { FillOnce(m_ScriptActiveFalseList, scriptGroupActiveFalseObjArr); }
void StoryObjectManager::SetNoScriptGroupShow() { FillOnce(m_NoMentList, noMentGroupArr); }
void StoryObjectManager::SetNoUseUI() { FillOnce(m_NoUseUIList, noUseScreenUI); }

// Builds one page: clears what the last page made, runs each entry of CurStoryObjType through
// DoByObjType, then applies the settings that depend on all entries together. Returns false when
// at least one recognised entry is in the list that hides the character.
bool StoryObjectManager::SetObject(const ScriptData& page) {
    SetCharacterEnableList();
    SetScriptGropShow();
    SetNoScriptGroupShow();
    SetNoUseUI();
    // Stored before the loop because the handlers read the page from this member and not from a
    // parameter.
    m_CurScriptData = page;
    const auto entries = SplitParts(page.CurStoryObjType);
    // Scar and band hold for one page only; a page must list them again to keep them.
    isUseScarObject = isUseBandObject = false;
    // Has to run before the entries do, or it would destroy the objects they have just made.
    ResetObjectRoot();
    // A page without a cut therefore leaves an empty name behind, and the same picture shown after
    // such a gap plays its animation again.
    m_CurCutImage.clear();
    if (StorySceneManager* scene = CurStoryScene()) scene->stage.objects.clear();
    bool noMent = false, noUI = false, figure = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        // An empty entry counts as Normal, which does nothing itself but still takes up an index.
        m_EntryName = entries[i].empty() ? "Normal" : entries[i];
        const auto type = ParseEnum<T>(m_EntryName);
        if (!type) {
            Log::Warning("Story page object " + m_EntryName + " is not a page object type");
            // An unknown entry is skipped while i still advances, so the later entries keep their
            // own parts of FilePath.
            continue;
        }
        // One listed entry is enough to settle this for the whole page, whatever the others are;
        // the same goes for noUI and the figure.
        noMent = noMent || Contains(m_NoMentList, *type);
        noUI = noUI || Contains(m_NoUseUIList, *type);
        if (Contains(m_CharActiveFalseList, *type)) figure = false;
        // Unlike the flags around it, this is set anew by each recognised entry, so the last one
        // decides: a listed type followed by an unlisted one leaves the group shown.
        if (GameObject* group = scriptGroup.get()) group->SetActive(!Contains(m_ScriptActiveFalseList, *type));
        DoByObjType(*type, static_cast<int>(i));
    }
    // Runs after the handlers and, unless noMent is set, writes the page's own line over theirs. A
    // type that clears or replaces the line keeps its result only on a page with an entry in the
    // no-ment list.
    SetScriptMent(noMent);
    SetNoUseUI(noUI);
    // Left until all entries are done, so that two cuts on one page are both compared with the
    // previous page's picture and not with each other.
    CheckLast();
    return figure;
}

// Carries out one entry of the page. objIndex is the entry's position in CurStoryObjType and picks
// its matching part of FilePath.
void StoryObjectManager::DoByObjType(eStoryObjectType type, int objIndex) {
    StorySceneManager* scene = CurStoryScene();
    const ScriptData& page = m_CurScriptData;
    const std::string part = GetCurIndexString(page.FilePath, objIndex);
    auto clearLine = [this] { SetScriptMentMenually("", ""); };
    using Phone = StoryPhoneUIController::ePhoneStateType;
    auto phoneRing = [&](Phone state, const char* key, bool vibrate) {
        SetRingControl(state, key, vibrate);
        clearLine();
    };
    auto message = [&] {
        // A character name that does not parse becomes Undefine, and the message is still shown.
        SetShowMessage(type, page.FilePath, ParseMember<eCharacterType>(page.CharacterType).value_or(eCharacterType::Undefine),
                       objIndex);
        clearLine();
    };
    // A cut plays its show animation only when its picture changed since the previous page.
    auto cut = [&](BundleName bundle) {
        // Asked once and kept, because both the recorded arguments and the call itself need the
        // answer.
        const bool animate = TakeCutPicture(part);
        if (auto* obj = MakeSlotOf<StoryImageCutObject>(Slot::Object_Cut, "SetObject",
                                                         part + "," + std::string(EnumName(bundle)) + (animate ? ",animate" : ",still")))
            obj->SetObject(part, bundle, type, animate);
    };
    auto door = [&](Slot slot, bool open, const std::string& colour) {
        // The colour is recorded only when there is one: "open" for an elevator, "open," and the
        // colour for a class door.
        const std::string args = std::string(open ? "open" : "close") + (colour.empty() ? "" : "," + colour);
        if (auto* obj = MakeSlotOf<StoryDoorObject>(slot, "DoPlayAni", args)) obj->DoPlayAni(open, colour);
    };
    auto illust = [&](Slot slot, bool animate, bool isEnd, const std::string& tag) {
        // The whole FilePath is passed on, not this entry's part, because SetIllust expects the
        // bundle and picture names joined in one text.
        if (auto* obj = MakeSlotOf<StoryIllustObjectUnit>(slot, "SetIllust", page.FilePath + tag))
            obj->SetIllust(page.FilePath, animate, isEnd);
    };
    switch (type) {
        case T::Selection:
        case T::Selection_Date:
            if (scene && scene->selectionMng) scene->selectionMng->SetSelections(page, type, type == T::Selection_Date);
            clearLine();
            break;
        case T::Answer: {
            // An answer page without the picked line shows an empty one.
            const auto lines = scene ? scene->GetCurScriptList() : std::vector<std::string>{};
            const int picked = scene && scene->storyDataMng ? scene->storyDataMng->LastSelection() : 0;
            // With three lines the picks 0 to 2 are valid. Without a scene the list is empty, so
            // no pick is, and the range check also covers a negative one before the cast to
            // size_t.
            const bool has = picked >= 0 && static_cast<size_t>(picked) < lines.size();
            if (!has) Log::Warning("Answer page has no line " + std::to_string(picked));
            SetScriptMentMenually(has ? lines[static_cast<size_t>(picked)] : "", page.Name);
            Record("Answer", std::to_string(picked));
            break;
        }
        case T::Message_Ring_Receive: phoneRing(Phone::Message, "MESSAGE_RECEIVE", true); break;
        case T::Message_Ring_Send: phoneRing(Phone::Message, "MESSAGE_SEND", false); break;
        case T::Calling_Ring: phoneRing(Phone::Calling, "CALLING_ALERT", true); break;
        case T::Message_Me:
        case T::Message_Friend:
        case T::Message_Image_Me:
        case T::Message_Image_Friend: message(); break;
        case T::StoryObjectCut: cut(BundleName::object_cut); break;
        case T::MiniCut: cut(BundleName::minicut); break;
        case T::ElevatorOpen: door(Slot::Elevator, true, ""); break;
        case T::ElevatorClose: door(Slot::Elevator, false, ""); break;
        case T::ClassDoorOpen: door(Slot::ClassDoor, true, part); break;
        case T::ClassDoorClose: door(Slot::ClassDoor, false, part); break;
        case T::Memory: SetMemoryObject(); break;
        case T::Illust: {
            // Illustrations share the remembered picture with the cuts: the same FilePath on two
            // pages in a row animates on the first and stands still on the second.
            const bool animate = TakeCutPicture(page.FilePath);
            illust(Slot::ScriptIllust, animate, false, animate ? ",animate" : ",still");
            break;
        }
        // Plays its show animation each time and leaves the remembered picture untouched.
        case T::Illust_End: illust(Slot::Illust, true, true, ",end"); break;
        case T::Scar:
            // Scar and band exclude each other; if a page lists both, the later entry wins.
            isUseScarObject = true;
            isUseBandObject = false;
            break;
        case T::Band:
            isUseScarObject = false;
            isUseBandObject = true;
            break;
        case T::Shake: DoCameraShake(); break;
        case T::Focus: SetFocusObject(); break;
        case T::Camera: SetCameraObject(); break;
        // This type reads the page's columns differently: CharacterType names the opponent, and
        // the two script columns hold the story file paths for a win and a loss.
        case T::Competition: SetCompetition(page.CharacterType, page.Script_1, page.Script_2); break;
        case T::Prologue: SetPrologue(); break;
        case T::MentBox:
            // Script_1 is the text of the box here, not only the line of the script window.
            if (auto* box = MakeSlotOf<StoryBoxMentObject>(Slot::MentBox, "SetMent", page.Script_1)) box->SetMent(page.Script_1);
            break;
        case T::HeartScreenEffect:
            if (auto* heart = MakeSlotOf<StoryHeartOpenScreenEffect>(Slot::HeartScreenEffect, "StartHeartEffect", ""))
                heart->StartHeartEffect();
            break;
        case T::BoySchoolLookWholeBody:
            if (auto* school = MakeSlotOf<StorySchoolLookWholeBody>(
                    Slot::BoySchoolLookWholeBody, "SetBoyObject", page.CharacterType + "," + std::to_string(page.ShowEffectType)))
                school->SetBoyObject(page.CharacterType, page.ShowEffectType);
            break;
        // ---- the prologue's page objects
        case T::BoyIntroduceObj:
            if (auto* o = As<StoryBoyIntroduceObject>(MakeSlot(Slot::BoyIntroduceObj, "SetObj", ""))) o->SetObj();
            break;
        case T::Prologue_Nineteen:
            if (auto* o = As<StoryPrologueNineteenObject>(MakeSlot(Slot::Prologue_Nineteen, "StartStory", "")))
                o->StartStory();
            break;
        case T::StoryBubbleScript:
            if (auto* o = As<StoryBubbleScript>(MakeSlot(Slot::StoryBubbleScript, "SetBubbleScript", part)))
                o->SetBubbleScript(part);
            break;
        case T::PrologueEndObj:
            if (auto* o = As<StoryPrologueEndObj>(MakeSlot(Slot::PrologueEndObj, "InitObj,SetObj", ""))) {
                // The end object is initialised before it is filled; keep this order.
                o->InitObj();
                o->SetObj();
            }
            break;
        // ----
        case T::Illust_NoScript: illust(Slot::Illust, true, false, ""); break;
        case T::ForceChangeLookWholeBody:
            // The copy is made and recorded before the name is parsed, so an unknown character
            // leaves the object in place with no look set.
            if (auto* look = MakeSlotOf<StoryForceLookBoyObject>(Slot::ForceChangeLookBoy, "SetBoyLookForce",
                                                                   page.CharacterType + ",0"))
                if (const auto boy = ParseMember<eCharacterType>(page.CharacterType)) look->SetBoyLookForce(*boy, 0);
            break;
        // Nothing here: the stage dresses the boy for ForceChangeLookBoy itself.
        case T::Normal:
        case T::Message_Script:
        case T::Call:
        case T::Ah:
        case T::ForceChangeLookBoy:
        case T::Undefine: break;
    }
}

// Copies the slot's template under objectRoot, where ResetObjectRoot finds and destroys it on the
// next page. Returns null when the slot has no template or the root is gone, so callers must
// check.
StoryObjectUnit* StoryObjectManager::CreateStoryObject(eAniObjectType slot) {
    const size_t at = static_cast<size_t>(slot);
    const StoryObjectUnit* unit = at < storyObjUnitArr.size() ? storyObjUnitArr[at].get() : nullptr;
    GameObject* root = objectRoot.get();
    if (!unit || !root) {
        Log::Warning(std::string("Story object slot ") + SlotName(slot) + " has no template");
        return nullptr;
    }
    return PlaceCopy(*unit->gameObject(), root)->GetComponent<StoryObjectUnit>();
}

StoryObjectUnit* StoryObjectManager::MakeSlot(eAniObjectType slot, const std::string& call, const std::string& args) {
    StoryObjectUnit* unit = CreateStoryObject(slot);
    // Recorded even when no copy could be made, so the stage's list tells what the page asked for
    // and not what exists.
    Record(std::string(SlotName(slot)) + "." + call, args);
    return unit;
}

bool StoryObjectManager::TakeCutPicture(const std::string& picture) {
    // Only the current name changes here; the previous one stays until CheckLast. If the last page
    // ended on "a", then "a" returns false and "b" returns true. With several cuts on a page the
    // last one is remembered.
    m_CurCutImage = picture;
    return picture != m_PrevCutImage;
}

void StoryObjectManager::SetRingControl(StoryPhoneUIController::ePhoneStateType state, const std::string& alertMessageKey,
                                        bool isVibrate) {
    // A missing key is only reported; the ring goes on with whatever text LocalizeText gives for
    // it.
    if (!Localization::Of(Engine::Current()).Exists(alertMessageKey))
        Log::Warning("Localization key not found: " + alertMessageKey);
    const std::string text = LocalizeText(alertMessageKey);
    const bool message = state == StoryPhoneUIController::ePhoneStateType::Message;
    Record("PhoneRing", std::string(message ? "Message" : "Calling") + "," + text + (isVibrate ? ",vibrate" : ""));
    StorySceneManager* scene = CurStoryScene();
    if (StoryPhoneUIController* phone = scene ? scene->phoneStateCtrl.get() : nullptr)
        phone->SetPhoneState(state, text, isVibrate);
}

void StoryObjectManager::SetShowMessage(eStoryObjectType type, const std::string& filePath,
                                        CommonDefine::eCharacterType characterType, int curObjIndex) {
    const ScriptData& page = m_CurScriptData;
    // The sender's picture path is chosen by the entry's index, so several message entries on one
    // page can each have their own, while Script_1 and Name are the same for all of them.
    const std::string part = GetCurIndexString(filePath, curObjIndex);
    Record("Message", page.Script_1 + "," + page.Name + "," + part + "," + page.CharacterType);
    StorySceneManager* scene = CurStoryScene();
    if (!scene) return;
    if (StoryMessageManager* messenger = scene->messageMng.get())
        messenger->SetObject(type, page.Script_1, page.Name, part, characterType);
    // Done even when the scene has no messenger, so the page's tap is enabled either way.
    scene->SetNextPageColliderEnable(true);
}

void StoryObjectManager::SetCompetition(const std::string& competitionNPC, const std::string& winStoryFilePath,
                                        const std::string& loseStoryFilePath) {
    StorySceneManager* scene = CurStoryScene();
    // Without a scene the story number is empty, and the competition is still set up with it.
    const std::string num = scene ? scene->GetCurStoryInfo().StoryNum : "";
    if (auto* competition = MakeSlotOf<StoryCompetitionObject>(
            Slot::Competition, "InitCompetition", num + "," + competitionNPC + "," + winStoryFilePath + "," + loseStoryFilePath))
        competition->InitCompetition(num, competitionNPC, winStoryFilePath, loseStoryFilePath);
}

void StoryObjectManager::Record(const std::string& call, const std::string& args) {
    StorySceneManager* scene = CurStoryScene();
    if (!scene) return;
    auto& objects = scene->stage.objects;
    std::string key = m_EntryName;
    // Keeps an entry from overwriting an earlier one of the same name: three Shake entries are
    // stored as "Shake", "Shake_1" and "Shake_2". The name comes from the entry SetObject is
    // working on.
    for (int n = 1; objects.count(key); ++n) key = m_EntryName + "_" + std::to_string(n);
    objects[key] = call + "(" + args + ")";
}

std::string StoryObjectManager::GetCurIndexString(const std::string& fullString, int index) {
    const auto parts = SplitParts(fullString);
    // A path that is not split serves all entries of the page, whatever their index. With two
    // parts, index 1 gives the second, and index 2 is reported and gives an empty text.
    if (parts.size() < 2) return fullString;
    if (index >= 0 && static_cast<size_t>(index) < parts.size()) return parts[static_cast<size_t>(index)];
    Log::Warning("FilePath \"" + fullString + "\" has no part " + std::to_string(index));
    return "";
}

void StoryObjectManager::ResetObjectRoot() {
    // Destroys all children of the root, so nothing meant to outlast a page may be placed under
    // it.
    if (GameObject* root = objectRoot.get())
        for (auto& child : root->children()) Destroy(child.get());
}

void StoryObjectManager::SetScriptMentMenually(const std::string& script, const std::string& name) {
    StorySceneManager* scene = CurStoryScene();
    if (!scene) return;
    // The stage takes the composed line even without a script manager; when there is one, it shows
    // that same line, so the two agree.
    scene->stage.line = StoryScriptManager::LineOf(script, name);
    if (StoryScriptManager* line = scene->scriptMng.get()) line->SetScript(scene->stage.line);
}

void StoryObjectManager::SetScriptMent(bool isNoMent) {
    // With isNoMent the line is not blanked here: it stays as a handler set it, or as it was
    // before the page.
    if (!isNoMent) SetScriptMentMenually(m_CurScriptData.Script_1, m_CurScriptData.Name);
}

void StoryObjectManager::SetNoUseUI(bool isNoUseUI) {
    // Set in both directions on each page, so the decoration returns by itself on the first page
    // that allows it.
    if (GameObject* deco = decoUI.get()) deco->SetActive(!isNoUseUI);
}

// Turns this page's picture into the one the next page is compared with.
void StoryObjectManager::CheckLast() { m_PrevCutImage = m_CurCutImage; }

void StoryObjectManager::DoCameraShake() {
    StorySceneManager* scene = CurStoryScene();
    // On the cover page the shake is neither played nor recorded.
    if (scene && scene->isOnCoverPage) return;
    if (StoryCameraController* camera = storyCamController.get()) camera->DoCameraShake();
    Record("DoCameraShake", "");
}

}  // namespace hl
