// StoryObjectManager: turns a page's object list into actions, in list order: opens the
// choices, sets the scar and band of the page's boy, shakes the camera, or copies a page
// object from its template slot and hands it the page's arguments. Decides per page whether
// the figure, the dialogue box, the line and the decoration are shown.
//
// Rules: the page objects of the previous page are destroyed at the next shown page's
// dispatch. Overlays and slot templates of screens not built here are plain objects: the
// dispatch makes them and records the call in the stage (`objects`, by entry name).
#pragma once
#include <string>
#include <vector>

#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

class StoryCameraController;

class StoryObjectManager : public ComponentT<StoryObjectManager> {
public:
    using eStoryObjectType = CommonDefine::eStoryObjectType;
    enum class eAniObjectType {
        Elevator = 0, ClassDoor = 1, Memory = 2, Camera = 3, Focus = 4, Object_Cut = 5, MiniCut = 6, Illust = 7,
        Competition = 8, Prologue = 9, MentBox = 10, HeartScreenEffect = 11, BoySchoolLookWholeBody = 12,
        BoyIntroduceObj = 13, Prologue_Nineteen = 14, StoryBubbleScript = 15, ForceChangeLookBoy = 16,
        PrologueEndObj = 17, ScriptIllust = 18, Undefine = 19
    };
    static const char* SlotName(eAniObjectType slot);

    std::vector<eStoryObjectType> characterActiveFalseObjArr, scriptGroupActiveFalseObjArr, noMentGroupArr,
        noUseScreenUI;  // scene data
    std::vector<eStoryObjectType> m_CharActiveFalseList, m_ScriptActiveFalseList, m_NoMentList, m_NoUseUIList;
    std::vector<Ref<StoryObjectUnit>> storyObjUnitArr;  // by eAniObjectType
    Ref<GameObject> objectRoot;
    Ref<GameObject> scriptGroup, decoUI;
    Ref<StoryCameraController> storyCamController;
    ScriptData m_CurScriptData;
    bool isUseScarObject = false, isUseBandObject = false;
    std::string m_CurCutImage, m_PrevCutImage;

    bool SetObject(const ScriptData& page);
    void DoByObjType(eStoryObjectType type, int objIndex);
    StoryObjectUnit* CreateStoryObject(eAniObjectType slot);
    static std::string GetCurIndexString(const std::string& fullString, int index);
    void ResetObjectRoot();
    void SetScriptMentMenually(const std::string& script, const std::string& name);
    void SetScriptMent(bool isNoMent);
    void SetNoUseUI(bool isNoUseUI);
    void SetNoUseUI();
    void SetCharacterEnableList();
    void SetScriptGropShow();
    void SetNoScriptGroupShow();
    void CheckLast();
    void DoCameraShake();
    void SetMemoryObject() { MakeSlot(eAniObjectType::Memory, "Memory", ""); }
    void SetCameraObject() { MakeSlot(eAniObjectType::Camera, "Camera", ""); }
    void SetFocusObject() { MakeSlot(eAniObjectType::Focus, "Focus", ""); }
    void SetPrologue() { MakeSlot(eAniObjectType::Prologue, "Prologue", ""); }

private:
    // Copies the slot's template and records the call made on it under the page entry's name;
    // returns the copy (none without a template).
    StoryObjectUnit* MakeSlot(eAniObjectType slot, const std::string& call, const std::string& args);
    void Record(const std::string& call, const std::string& args);
    // A cut or script illustration: shows its picture, animated only when it changed.
    void MakeCut(eAniObjectType slot, const std::string& call, const std::string& picture, const std::string& bundle);
    std::string m_EntryName;
};

}  // namespace hl
