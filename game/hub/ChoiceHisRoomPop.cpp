// ChoiceHisRoomPop and ChoiceHisRoomUnit: the room choice and its cards.
#include "game/hub/ChoiceHisRoomPop.h"

#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/HisRoomSceneManager.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/CharacterData.h"
#include "game/story/ObjectManager.h"

namespace hl {

namespace {
using eCharacterType = CommonDefine::eCharacterType;
}  // namespace

// ======== the popup

ChoiceHisRoomPop::ChoiceHisRoomPop() {
    // The text names are what these two handlers are looked up by, so a renamed method needs its
    // text kept or changed together with whatever uses it.
    RegisterMethod("OnEnterHisRoom", &ChoiceHisRoomPop::OnEnterHisRoom);
    RegisterMethod("OnClosePopup", &ChoiceHisRoomPop::OnClosePopup);
}

void ChoiceHisRoomPop::OnEnable() {
    EventManager::EVENT_SELECT_HIS_ROOM.Subscribe(this, &ChoiceHisRoomPop::EventSelectHisRoom);
    InitObject();
}

void ChoiceHisRoomPop::OnDisable() {
    EventManager::EVENT_SELECT_HIS_ROOM.Unsubscribe(this, &ChoiceHisRoomPop::EventSelectHisRoom);
}

// Runs at each switch-on, so the popup opens with fresh, unpicked cards and the select button
// showing, even though m_CurSelectRoomType still holds an earlier pick.
void ChoiceHisRoomPop::InitObject() {
    SetSelectBtn(eSelectState::Select);
    GameObject* root = unitRoot.get();
    const ChoiceHisRoomUnit* templ = roomUnit.get();
    if (!root || !templ) return;
    // Without this a second opening would add six more cards. The template is copied afterwards,
    // so it must not itself be a child of unitRoot.
    DestroyChildren(root);
    // Walks the enum by value, so boy_1 to boy_6 must stay consecutive.
    for (int i = EnumValue(eCharacterType::boy_1); i <= EnumValue(eCharacterType::boy_6); ++i) {
        GameObject* card = PlaceCopy(*templ->gameObject(), root);
        if (auto* unit = card ? card->GetComponent<ChoiceHisRoomUnit>() : nullptr)
            unit->InitSelectUnit(static_cast<eCharacterType>(i));
    }
    if (Grid* grid = unitGrid.get()) grid->Reposition();
}

// The state is the index of the one button left on: Enter is 1, so entry 1 goes on and entry 0
// off.
void ChoiceHisRoomPop::SetSelectBtn(eSelectState state) {
    for (size_t i = 0; i < selectBtnArr.size(); ++i)
        if (GameObject* b = selectBtnArr[i].get()) b->SetActive(i == static_cast<size_t>(state));
}

// Only remembers the pick; nothing is stored in the player's data before OnEnterHisRoom.
void ChoiceHisRoomPop::EventSelectHisRoom(eCharacterType boy) {
    m_CurSelectRoomType = boy;
    SetSelectBtn(eSelectState::Enter);
}

void ChoiceHisRoomPop::OnEnterHisRoom() {
    // Copied first, so that the rest does not depend on what closing does to the popup.
    const eCharacterType picked = m_CurSelectRoomType;
    OnClosePopup();
    CharacterData* looks = wardrobe::Looks();
    if (!looks || picked == eCharacterType::Undefine || picked == looks->hisRoomCharacter()) return;
    // Stored before the scene change is asked for, so the room that loads finds its new boy.
    looks->hisRoomCharacter(picked);
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_HisRoom, true);
}

// ======== a card

ChoiceHisRoomUnit::ChoiceHisRoomUnit() { RegisterMethod("OnSelectUnit", &ChoiceHisRoomUnit::OnSelectUnit); }

void ChoiceHisRoomUnit::OnEnable() {
    EventManager::EVENT_SELECT_HIS_ROOM.Subscribe(this, &ChoiceHisRoomUnit::EventSelectUnit);
    if (GameObject* highlight = selectSprite.get()) highlight->SetActive(false);
}

void ChoiceHisRoomUnit::OnDisable() {
    EventManager::EVENT_SELECT_HIS_ROOM.Unsubscribe(this, &ChoiceHisRoomUnit::EventSelectUnit);
}

// The picture number is the enum value plus one: value 0 gives "sel_p11_1".
void ChoiceHisRoomUnit::InitSelectUnit(eCharacterType boy) {
    thisCharacterType = boy;
    wardrobe::SetText(roomNameLabel, HisRoomSceneManager::RoomName(boy));
    if (Sprite* picture = characterSprite.get())
        picture->SetSpriteName(SaveText::Format(BOY_SPRITE_HEADER, {std::to_string(EnumValue(boy) + 1)}));
}

// The card does not light itself here: it hears its own event in EventSelectUnit, as the other
// cards do, which is how the former highlight goes out.
void ChoiceHisRoomUnit::OnSelectUnit() { EventManager::EVENT_SELECT_HIS_ROOM.Raise(thisCharacterType); }

void ChoiceHisRoomUnit::EventSelectUnit(eCharacterType boy) {
    if (GameObject* highlight = selectSprite.get()) highlight->SetActive(boy == thisCharacterType);
}

// The highlight's active flag is the only record of the pick; a card without a highlight counts as
// not selected.
bool ChoiceHisRoomUnit::isSelected() const {
    const GameObject* highlight = selectSprite.get();
    return highlight && highlight->activeSelf();
}

}  // namespace hl
