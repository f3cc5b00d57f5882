// StoryObjectManager: the page dispatch and its table of rows.
#include "game/story/StoryObjectManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/story/StoryBoyIntroduceObject.h"
#include "game/story/StoryBubbleScript.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StoryPrologueObjects.h"
#include "game/story/StorySceneManager.h"
#include "game/story/StorySelectionManager.h"
#include "game/story/StoryStage.h"

namespace hl {

namespace {
using T = CommonDefine::eStoryObjectType;
using Slot = StoryObjectManager::eAniObjectType;

bool Contains(const std::vector<T>& list, T type) { return std::find(list.begin(), list.end(), type) != list.end(); }

void FillOnce(std::vector<T>& list, const std::vector<T>& from) {
    if (list.empty()) list = from;
}

// The slot's copy as the object its template carries; none while the slot is a plain one.
template <class Unit>
Unit* As(StoryObjectUnit* unit) {
    return dynamic_cast<Unit*>(unit);
}

}  // namespace

const char* StoryObjectManager::SlotName(eAniObjectType slot) {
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

bool StoryObjectManager::SetObject(const ScriptData& page) {
    SetCharacterEnableList();
    SetScriptGropShow();
    SetNoScriptGroupShow();
    SetNoUseUI();
    m_CurScriptData = page;
    const auto entries = SplitParts(page.CurStoryObjType);
    isUseScarObject = isUseBandObject = false;
    ResetObjectRoot();
    m_CurCutImage.clear();
    if (StorySceneManager* scene = CurStoryScene()) scene->stage.objects.clear();
    bool noMent = false, noUI = false, figure = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        m_EntryName = entries[i].empty() ? "Normal" : entries[i];
        const auto type = ParseEnum<T>(m_EntryName);
        if (!type) {
            Log::Warning("Story page object " + m_EntryName + " is not a page object type");
            continue;
        }
        noMent = noMent || Contains(m_NoMentList, *type);
        noUI = noUI || Contains(m_NoUseUIList, *type);
        if (Contains(m_CharActiveFalseList, *type)) figure = false;
        if (GameObject* group = scriptGroup.get()) group->SetActive(!Contains(m_ScriptActiveFalseList, *type));
        DoByObjType(*type, static_cast<int>(i));
    }
    SetScriptMent(noMent);
    SetNoUseUI(noUI);
    CheckLast();
    return figure;
}

void StoryObjectManager::DoByObjType(eStoryObjectType type, int objIndex) {
    StorySceneManager* scene = CurStoryScene();
    const ScriptData& page = m_CurScriptData;
    const std::string part = GetCurIndexString(page.FilePath, objIndex);
    auto clearLine = [this] { SetScriptMentMenually("", ""); };
    auto phoneRing = [&](const char* state, const char* text, bool vibrate) {
        Record("PhoneRing", std::string(state) + "," + LocalizeText(text) + (vibrate ? ",vibrate" : ""));
        clearLine();
    };
    auto message = [&] {
        Record("Message", page.Script_1 + "," + page.Name + "," + part + "," + page.CharacterType);
        if (scene) scene->SetNextPageColliderEnable(true);
        clearLine();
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
            const bool has = picked >= 0 && static_cast<size_t>(picked) < lines.size();
            if (!has) Log::Warning("Answer page has no line " + std::to_string(picked));
            SetScriptMentMenually(has ? lines[static_cast<size_t>(picked)] : "", page.Name);
            Record("Answer", std::to_string(picked));
            break;
        }
        case T::Message_Ring_Receive: phoneRing("Message", "MESSAGE_RECEIVE", true); break;
        case T::Message_Ring_Send: phoneRing("Message", "MESSAGE_SEND", false); break;
        case T::Calling_Ring: phoneRing("Calling", "CALLING_ALERT", true); break;
        case T::Message_Me:
        case T::Message_Friend:
        case T::Message_Image_Me:
        case T::Message_Image_Friend: message(); break;
        case T::StoryObjectCut: MakeCut(Slot::Object_Cut, "SetObject", part, "object_cut"); break;
        case T::MiniCut: MakeCut(Slot::Object_Cut, "SetObject", part, "minicut"); break;
        case T::ElevatorOpen: MakeSlot(Slot::Elevator, "DoPlayAni", "open"); break;
        case T::ElevatorClose: MakeSlot(Slot::Elevator, "DoPlayAni", "close"); break;
        case T::ClassDoorOpen: MakeSlot(Slot::ClassDoor, "DoPlayAni", "open," + part); break;
        case T::ClassDoorClose: MakeSlot(Slot::ClassDoor, "DoPlayAni", "close," + part); break;
        case T::Memory: SetMemoryObject(); break;
        case T::Illust: MakeCut(Slot::ScriptIllust, "SetIllust", page.FilePath, ""); break;
        case T::Illust_End: MakeSlot(Slot::Illust, "SetIllust", page.FilePath + ",end"); break;
        case T::Scar:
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
        case T::Competition: {
            const std::string num = scene ? scene->GetCurStoryInfo().StoryNum : "";
            MakeSlot(Slot::Competition, "InitCompetition",
                     num + "," + page.CharacterType + "," + page.Script_1 + "," + page.Script_2);
            break;
        }
        case T::MentBox: MakeSlot(Slot::MentBox, "SetMent", page.Script_1); break;
        case T::HeartScreenEffect: MakeSlot(Slot::HeartScreenEffect, "StartHeartEffect", ""); break;
        case T::BoySchoolLookWholeBody:
            MakeSlot(Slot::BoySchoolLookWholeBody, "SetBoyObject",
                     page.CharacterType + "," + std::to_string(page.ShowEffectType));
            break;
        // ---- the prologue's page objects
        case T::Prologue: SetPrologue(); break;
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
                o->InitObj();
                o->SetObj();
            }
            break;
        // ----
        case T::Illust_NoScript: MakeSlot(Slot::Illust, "SetIllust", page.FilePath); break;
        case T::ForceChangeLookWholeBody:
            MakeSlot(Slot::ForceChangeLookBoy, "SetBoyLookForce", page.CharacterType + ",0");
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
    Record(std::string(SlotName(slot)) + "." + call, args);
    return unit;
}

void StoryObjectManager::MakeCut(eAniObjectType slot, const std::string& call, const std::string& picture,
                                 const std::string& bundle) {
    const bool animate = picture != m_PrevCutImage;
    m_CurCutImage = picture;
    std::string args = picture;
    if (!bundle.empty()) args += "," + bundle;
    MakeSlot(slot, call, args + (animate ? ",animate" : ",still"));
}

void StoryObjectManager::Record(const std::string& call, const std::string& args) {
    StorySceneManager* scene = CurStoryScene();
    if (!scene) return;
    auto& objects = scene->stage.objects;
    std::string key = m_EntryName;
    for (int n = 1; objects.count(key); ++n) key = m_EntryName + "_" + std::to_string(n);
    objects[key] = call + "(" + args + ")";
}

std::string StoryObjectManager::GetCurIndexString(const std::string& fullString, int index) {
    const auto parts = SplitParts(fullString);
    if (parts.size() < 2) return fullString;
    if (index >= 0 && static_cast<size_t>(index) < parts.size()) return parts[static_cast<size_t>(index)];
    Log::Warning("FilePath \"" + fullString + "\" has no part " + std::to_string(index));
    return "";
}

void StoryObjectManager::ResetObjectRoot() {
    if (GameObject* root = objectRoot.get())
        for (auto& child : root->children()) Destroy(child.get());
}

void StoryObjectManager::SetScriptMentMenually(const std::string& script, const std::string& name) {
    StorySceneManager* scene = CurStoryScene();
    if (scene && scene->scriptMng) scene->scriptMng->SetScript(script, name);
}

void StoryObjectManager::SetScriptMent(bool isNoMent) {
    if (!isNoMent) SetScriptMentMenually(m_CurScriptData.Script_1, m_CurScriptData.Name);
}

void StoryObjectManager::SetNoUseUI(bool isNoUseUI) {
    if (GameObject* deco = decoUI.get()) deco->SetActive(!isNoUseUI);
}

void StoryObjectManager::CheckLast() { m_PrevCutImage = m_CurCutImage; }

void StoryObjectManager::DoCameraShake() {
    StorySceneManager* scene = CurStoryScene();
    if (scene && scene->isOnCoverPage) return;
    if (StoryCameraController* camera = storyCamController.get()) camera->DoCameraShake();
    Record("DoCameraShake", "");
}

}  // namespace hl
