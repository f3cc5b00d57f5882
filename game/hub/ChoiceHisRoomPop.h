// ChoiceHisRoomPop and ChoiceHisRoomUnit: the popup of six room cards that chooses his room,
// opened from the wait room's his-room button (which clears the room boy first) and from the
// room's change-room button.
//
// Rules: the popup and the cards hear EVENT_SELECT_HIS_ROOM while switched on; a tap on a card
// raises it with the card's boy, each card shows its highlight exactly for its own boy and the
// popup shows its enter button instead of its select button. Enter closes the popup and,
// unless the pick is the room already shown, stores the pick as the room boy and loads his
// room anew.
#pragma once
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class ChoiceHisRoomUnit;

class ChoiceHisRoomPop : public ComponentT<ChoiceHisRoomPop, RPopupController> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    enum class eSelectState { Select = 0, Enter = 1 };

    ChoiceHisRoomPop();

    std::array<Ref<GameObject>, 2> selectBtnArr;  // by eSelectState
    eCharacterType m_CurSelectRoomType = eCharacterType::Undefine;
    Ref<Grid> unitGrid;
    Ref<GameObject> unitRoot;
    Ref<ChoiceHisRoomUnit> roomUnit;  // the card template

    // The select button and the six cards, at switch-on.
    void InitObject();
    void SetSelectBtn(eSelectState state);
    void EventSelectHisRoom(eCharacterType boy);
    void OnEnterHisRoom();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class ChoiceHisRoomUnit : public ComponentT<ChoiceHisRoomUnit> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    static constexpr const char* BOY_NAME_HEADER = "FRIENDLY_NAME_{0}";
    static constexpr const char* BOY_SPRITE_HEADER = "sel_p11_{0}";

    ChoiceHisRoomUnit();

    eCharacterType thisCharacterType = eCharacterType::Undefine;
    Ref<GameObject> selectSprite;  // the highlight of the picked card
    Ref<Label> roomNameLabel;
    Ref<Sprite> characterSprite;

    void InitSelectUnit(eCharacterType boy);
    void OnSelectUnit();
    void EventSelectUnit(eCharacterType boy);
    bool isSelected() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
