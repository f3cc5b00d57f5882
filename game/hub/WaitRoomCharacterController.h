// WaitRoomCharacterController: the small figures of the outside place, one for each special-
// attendance day collected: each switch-on shows, showWaitTime apart, the figures of the
// rows up to the day count not shown yet; figures shown stay shown. A boy's figure waits
// until the player has met him (unlocked with a ticket, or invited): the hub never shows
// a boy the heroine still needs a ticket for.
//
// Rules: the day count grows without bound while the table does not, so rows past the table's
// last are never read. A row whose SDCharacterType is no character stops the showing with an
// error line; a row whose character has no figure shows nothing. The showing is a step of
// this component: switched off, it ends, and the next switch-on goes on where it stopped.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "game/framework/root/AttendanceUnit.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class WaitRoomCharacterController : public ComponentT<WaitRoomCharacterController> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    // The mini stories' small figure, copied for each character when registered.
    static constexpr const char* kFigureTemplatePath = "Prefab/UI/MiniStoryCharacterUnit";

    // One small figure: its character and its object.
    struct CharacterUnit {
        eCharacterType curCharacterType = eCharacterType::Undefine;
        Ref<GameObject> unit;
    };

    std::vector<CharacterUnit> characterUnit;
    std::map<eCharacterType, Ref<GameObject>> charList;
    std::vector<AttendanceUnit> m_AttendanceData;
    float showWaitTime = 0.5f;
    int showCharacterCount = 0;

protected:
    void OnEnable() override;

private:
    static bool IsMet(eCharacterType who);
    Step ShowCharacters();
};

}  // namespace hl
