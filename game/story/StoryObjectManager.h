// StoryObjectManager: turns a page's object list into actions, in list order: opens the
// choices, sets the scar and band of the page's boy, shakes the camera, or copies a page
// object from its template slot and hands it the page's arguments. Decides per page whether
// the figure, the dialogue box, the line and the decoration are shown.
//
// Rules: the page objects of the previous page are destroyed at the next shown page's
// dispatch. Every call is also recorded in the stage (`objects`, by entry name); slot
// templates of screens not built here are plain objects that the dispatch only makes.
#pragma once
#include <string>
#include <vector>

#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"
#include "game/story/StoryPhoneUIController.h"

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
    // The phone ring overlay with the localized alert.
    void SetRingControl(StoryPhoneUIController::ePhoneStateType state, const std::string& alertMessageKey, bool isVibrate);
    // One messenger bubble of the page; the page steps by the ordinary tap.
    void SetShowMessage(eStoryObjectType type, const std::string& filePath, CommonDefine::eCharacterType characterType,
                        int curObjIndex);
    void SetCompetition(const std::string& competitionNPC, const std::string& winStoryFilePath,
                        const std::string& loseStoryFilePath);

private:
    // Copies the slot's template and records the call made on it under the page entry's name.
    StoryObjectUnit* MakeSlot(eAniObjectType slot, const std::string& call, const std::string& args);
    template <class Unit>
    Unit* MakeSlotOf(eAniObjectType slot, const std::string& call, const std::string& args) {
        return dynamic_cast<Unit*>(MakeSlot(slot, call, args));
    }
    void Record(const std::string& call, const std::string& args);
    // A cut or script illustration: whether its picture changed since the previous page (only
    // then does it play its show animation); the page's cut picture becomes this one.
    bool TakeCutPicture(const std::string& picture);
    std::string m_EntryName;
};

}  // namespace hl
