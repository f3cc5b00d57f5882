// MiniStorySceneManager: the controller of the mini-story scene, with its two pages (layers):
// the list of story buttons and the story player. A mini story is a list of pages of
// "Datas/{1}/MiniStory/MiniStoryScript_{0}": each sets a picture, a sound, the characters'
// small figures in numbered slots, one line (a bubble over its speaker or the narration box)
// and optionally a camera shake; a tap shows the next page, the last tap returns to the list.
//
// Rules: the story page speaks to its character slots (MiniStoryScriptUnit) only through the
// four EVENT_MINISTORY_* events, which every slot hears while it is switched on. The heroine's
// names in a line are escaped before they are shown. A story without pages or without a title
// row goes straight back to the list. Sections: records; slots and narration; page; scene.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/root/Singleton.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/RowMembers.h"

namespace hl {

class StoryCameraController;

// ---- records

struct MiniStoryInfo {
    std::string BG;
    std::string EffectSound;
    std::string ScriptType;
    std::string CharacterTransform;
    std::string ShowCharacterType;
    std::string TellCharacterType;
    std::string Script;
    std::string CurStoryObjType;

    static const RowMembers<MiniStoryInfo>& RecordMembers();
};

struct MiniStoryScriptInfo {
    std::string StoryTitle;

    static const RowMembers<MiniStoryScriptInfo>& RecordMembers();
};

// ---- slots and narration

class MiniStoryScriptUnit : public ComponentT<MiniStoryScriptUnit> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    static constexpr const char* CHARACTER_SPRITE_NAME_HEADER = "SD_{0}";

    Ref<Label> speechBubbleLabel;
    Ref<Sprite> characterSprite;
    int curTransIndex = 0;  // the slot number
    eCharacterType m_CurCharacterType = eCharacterType::Undefine;
    Ref<GameObject> enableRoot;
    Ref<GameObject> speechBubbleObject;
    Ref<Tweener> speechTweenAni;

    void OnEventNextScript() { ResetCharacterState(); }
    void OnEventResetCharacter() { ResetCharacterState(); }
    void OnEventShowCharacter(int slot, eCharacterType character);
    void OnEventSpeechCharacter(eCharacterType character, const std::string& text);
    void SetSpeechCharacter(const std::string& text);
    void ResetCharacterState();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class MiniStoryNarrationUnit : public ComponentT<MiniStoryNarrationUnit> {
public:
    static constexpr const char* TITLE_TABLE = "Datas/{0}/MiniStory/MiniStoryScriptInfo";

    Ref<Label> titleLabel;
    Ref<Label> scriptLabel;
    std::vector<MiniStoryScriptInfo> scriptInfoList;

    // Reads the titles and shows row titleIndex; false when the table has no such row.
    bool InitObject(int titleIndex);
    void SetScript(const std::string& text);
};

// ---- page

class MiniStorySceneManager;

class MiniStoryPageController : public ComponentT<MiniStoryPageController, RLayerController> {
public:
#define HL_ENUM_MiniStoryPageType(X) X(WaitRoom, 0) X(MiniStory, 1) X(Undefine, 2)
#define HL_ENUM_MiniStoryObjType(X) X(Shake, 0)
    HL_DEFINE_ENUM(ePageType, HL_ENUM_MiniStoryPageType)
    HL_DEFINE_ENUM(eMiniStoryObjType, HL_ENUM_MiniStoryObjType)

    static constexpr const char* SCRIPT_PATH = "Datas/{1}/MiniStory/MiniStoryScript_{0}";

    MiniStoryPageController();

    ePageType pageType = ePageType::Undefine;
    std::vector<MiniStoryInfo> m_StoryInfoList;
    int m_CurPageIndex = 0;
    Ref<Sprite> storyBGSprite;
    std::vector<Ref<MiniStoryScriptUnit>> characterUnit;
    Ref<MiniStoryNarrationUnit> narrationUnit;
    Ref<StoryCameraController> camCtrl;

    void InitStoryObject(int storyNum);
    void OnNextBtn();
    void SetCameraShake();
    void LoadScriptXML(int storyNum);
    void ResetStoryPage();
    void SetCurPageObject();
    void SetBG();
    void SetEffectSound();
    void SetCharacterShow();
    void SetScript();
    void ResetNarration();
    void ResetCharacterScript();
    void SetCurStoryObjType();
    static std::vector<std::string> ParseCommaString(const std::string& text);

private:
    const MiniStoryInfo* CurPage() const;
};

HL_ENUM_INFO(MiniStoryPageController::ePageType, HL_ENUM_MiniStoryPageType)
HL_ENUM_INFO(MiniStoryPageController::eMiniStoryObjType, HL_ENUM_MiniStoryObjType)

// ---- scene

class MiniStorySceneManager : public Singleton<MiniStorySceneManager, RSceneController> {
public:
#define HL_ENUM_MiniStoryScriptType(X) X(Talk, 0) X(Narration, 1) X(Undefine, 2)
    HL_DEFINE_ENUM(eScriptType, HL_ENUM_MiniStoryScriptType)
    using ePageType = MiniStoryPageController::ePageType;

    MiniStorySceneManager();

    std::vector<Ref<MiniStoryPageController>> pageGroupArr;
    Ref<MiniStoryPageController> miniStoryPageCtrl;

    void SceneEnable() override;
    void InitPageObj() { SetPageVisible(ePageType::WaitRoom); }
    void OnStoryBtn(int storyNum);
    void SetPageVisible(ePageType pageType);
    void OnBackPage() { OnBackButton(); }
};

HL_ENUM_INFO(MiniStorySceneManager::eScriptType, HL_ENUM_MiniStoryScriptType)

}  // namespace hl
