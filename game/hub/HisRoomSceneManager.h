// HisRoomSceneManager: the controller of his room, the scene of the boy held in
// CharacterData.hisRoomCharacter: his background, figure, lines, spin-off item cells, story
// buttons and music, and the change-room popup (element 0 of curScenePopArr).
//
// Rules: the room is built at every entry, in a fixed order (door sound, boy, name, background,
// figure, cells, lines, music, story buttons); the figure's template copy is the only figure.
// A room entered without a boy logs and shows nothing of his. Main thread only.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/root/Singleton.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/looks/BoyObjectUnit.h"

namespace hl {

class HisRoomBoyMentManager;
class SpinOffItemUnit;
class SpinOffStoryManager;

class HisRoomSceneManager : public Singleton<HisRoomSceneManager, RSceneController> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    static constexpr const char* BG_FILE_HEADER = "room_p11_{0}";
    static constexpr const char* BOY_NAME_HEADER = "FRIENDLY_NAME_{0}";
    static constexpr const char* BOY_SPRITE_HEADER = "sel_p11_{0}";
    static constexpr const char* kDoorSound = "wooddoor";

    HisRoomSceneManager();

    Ref<Sprite> roomBG;
    Ref<Label> roomNameLabel;
    Ref<GameObject> boyRoot;
    eCharacterType m_CurCharacterType = eCharacterType::Undefine;
    std::vector<Ref<RPopupController>> curScenePopArr;  // 0: the room choice
    Ref<SpinOffItemUnit> itemUnit;                       // the cell template
    Ref<GameObject> spinOffUnitRoot;
    Ref<Grid> spinOffUnitGrid;
    Ref<HisRoomBoyMentManager> boyMentMng;
    Ref<SpinOffStoryManager> storyMng;

    void SceneEnable() override;
    void InitObject();
    BoyObjectUnit* SetBoyObject();
    void SetItemUnit(BoyObjectUnit* figure);
    void SetHisBGM();
    void OnChangeOtherRoomBtn();
    void ShowStoryOpenToast();

    // "HIS_ROOM_NAME" with the boy's friendly name, localized; shared with the room cards.
    static std::string RoomName(eCharacterType boy);
    BoyObjectUnit* boyUnit() const { return m_BoyUnit.get(); }

private:
    Ref<BoyObjectUnit> m_BoyUnit;
};

}  // namespace hl
