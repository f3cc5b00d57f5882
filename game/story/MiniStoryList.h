// The mini stories' list and the pieces other screens use: StoryUnitController lays out one
// button per row of the special-attendance table (story n for row n-1, open once the
// special-attendance count reached n-1), MiniStoryBtnUnit is one button, MiniStoryCharacterUnit
// a tappable small figure (also the wait room's), MiniStoryAttendCompletePop the popup that
// leads to the mini stories.
//
// Rules: the table is read once per scene load, on the list's first switch-on; the buttons are
// filled again at every later switch-on, so a story read for the first time loses its new mark
// when the list shows again. Every button counts as open in test mode. A story's read mark
// ("IsOpenMiniStory_{0}" of the row's character) is only ever set.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/root/AttendanceUnit.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class MiniStoryBtnUnit : public ComponentT<MiniStoryBtnUnit> {
public:
    enum class eSpriteType { CharacterIcon = 0, BackFrame = 1, OpenIcon = 2, Undefine = 3 };
    static constexpr const char* ACTIVE_BACK_FRAME_NAME = "btn_p23_1";
    static constexpr const char* DEACTIVE_BACK_FRAME_NAME = "btn_p11_1_lock";
    static constexpr const char* CHARACTER_NAME_HEAD = "btn_p23_1_{0}";

    MiniStoryBtnUnit();

    std::vector<Ref<Sprite>> spriteArr;  // by eSpriteType
    Ref<Label> storyTitleLabel;
    std::string m_SDCharacterType;
    bool m_IsOpen = false;
    int storyNum = 0;

    void SetBtnContents(int _storyNum, const std::string& characterText, bool isOpen, bool isRead,
                        const std::string& sdCharacterType);
    void OnSelectStoryBtn(int _storyNum);

private:
    Sprite* SpriteAt(eSpriteType type) const;
};

class StoryUnitController : public ComponentT<StoryUnitController> {
public:

    Ref<MiniStoryBtnUnit> storyUnit;
    Ref<Grid> unitGrid;
    Ref<GameObject> unitRoot;
    std::vector<AttendanceUnit> m_AttendanceData;  // only SDCharacterType is read here
    std::vector<Ref<MiniStoryBtnUnit>> m_BtnList;

    void LoadAndSetAttendanceData();
    void CheckNewStory();
    void InitObj() { LoadAndSetAttendanceData(); }

protected:
    void OnEnable() override;

private:
    void Fill(size_t row, int attendCount);
};

class MiniStoryCharacterUnit : public ComponentT<MiniStoryCharacterUnit> {
public:
    static constexpr const char* kTemplatePath = "Prefab/UI/MiniStoryCharacterUnit";

    MiniStoryCharacterUnit();

    CommonDefine::eCharacterType curCharacterType = CommonDefine::eCharacterType::Undefine;
    Ref<Tweener> tweener;
    Ref<Sprite> characterSprite;  // the figure's picture

    void OnTouchCharacter();
    // Makes the figure that character's: its type and its small figure "SD_{0}".
    void SetCharacterType(CommonDefine::eCharacterType character);
};

class MiniStoryAttendCompletePop : public ComponentT<MiniStoryAttendCompletePop, RPopupController> {
public:
    static constexpr const char* kTemplatePath = "Prefab/Popup/MiniStoryAttendCompletePop";

    MiniStoryAttendCompletePop();

    void OnGoToMiniStoryBtn();
};

}  // namespace hl
