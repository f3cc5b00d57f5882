// MyRoomShowController: the show toggle's state, label, figure and tweens.
#include "game/gacha/MyRoomShowController.h"

#include "engine/core/GameObject.h"
#include "game/framework/vocabulary/LocalizeText.h"

namespace hl {

MyRoomShowController::MyRoomShowController() {
    // The scene binds the show button to these two names by text, so they must match there.
    RegisterMethod("OnShowCtrlBtn", &MyRoomShowController::OnShowCtrlBtn);
    RegisterMethod("DoShowEffect", &MyRoomShowController::DoShowEffect);
}

void MyRoomShowController::InitObj() {
    for (auto& tween : visibleObjTweener) {
        if (!tween) continue;
        tween->SetEnabled(false);
        // Forward is set before the reset so that the beginning means the tween's from position.
        // Play also starts the tween, hence the final disable, which leaves the menu at rest.
        tween->Play(true);
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
    m_isShowAll = true;
    ShowBtnToggleControl();
}

void MyRoomShowController::ShowBtnToggleControl() {
    // The label names what the next tap will do, not the current state: while everything shows, it
    // offers the room alone.
    if (Label* label = showBtnLabel.get()) label->SetText(LocalizeText(m_isShowAll ? SHOW_ROOM_KEY : SHOW_ALL_KEY));
    if (GameObject* figure = characterObj.get()) figure->SetActive(m_isShowAll);
}

void MyRoomShowController::OnShowCtrlBtn() {
    m_isShowAll = !m_isShowAll;
    ShowBtnToggleControl();
}

void MyRoomShowController::DoShowEffect() {
    // Runs after the flip. Going to room-only makes m_isShowAll false, so Play(true) slides the
    // menu away; the next tap plays it backwards.
    for (auto& tween : visibleObjTweener)
        if (tween) tween->Play(!m_isShowAll);
}

}  // namespace hl
