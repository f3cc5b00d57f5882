// HisRoomSceneManager: entering his room and changing rooms.
#include "game/hub/HisRoomSceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/HisRoomBoyMentManager.h"
#include "game/hub/SpinOffItems.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/CharacterData.h"
#include "game/story/ObjectManager.h"

namespace hl {

namespace {
using eBoyLookType = CommonDefine::eBoyLookType;

// Adds one to the enum value to get the number in the background's name, so a value of 0 gives "1"
// and the image "room_p11_1".
std::string Number(CommonDefine::eCharacterType boy) { return std::to_string(EnumValue(boy) + 1); }
}  // namespace

HisRoomSceneManager::HisRoomSceneManager() {
    RegisterMethod("OnChangeOtherRoomBtn", &HisRoomSceneManager::OnChangeOtherRoomBtn);
}

// Two lookups are chained: the enum's name completes the key of the friendly name, and the
// localized name then fills the placeholder of the localized "HIS_ROOM_NAME" text. A new boy
// therefore needs his own FRIENDLY_NAME_ entry.
std::string HisRoomSceneManager::RoomName(eCharacterType boy) {
    const std::string friendly = LocalizeText(SaveText::Format(BOY_NAME_HEADER, {EnumName(boy)}));
    return SaveText::Format(LocalizeText("HIS_ROOM_NAME"), {friendly});
}

void HisRoomSceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    InitObject();
}

// m_CurCharacterType must be set before the rest, because the figure, the cells and the music read
// it from the member rather than take it as a parameter. The figure is made before the cells and
// lines, since both are handed its pointer.
void HisRoomSceneManager::InitObject() {
    PlayEffectSound(kDoorSound);
    const CharacterData* looks = wardrobe::Looks();
    m_CurCharacterType = looks ? looks->hisRoomCharacter() : eCharacterType::Undefine;
    // The bounds are inclusive and compared by enum value, so Undefine or a damaged save stops
    // here. The door sound has already played by then, but nothing of the room is touched.
    if (EnumValue(m_CurCharacterType) < EnumValue(eCharacterType::boy_1) ||
        EnumValue(m_CurCharacterType) > EnumValue(eCharacterType::boy_6)) {
        Log::Error("HisRoom: no boy chosen for the room (" + std::string(EnumName(m_CurCharacterType)) + ")");
        return;
    }
    wardrobe::SetText(roomNameLabel, RoomName(m_CurCharacterType));
    SetBundleImage(roomBG.get(), SaveText::Format(BG_FILE_HEADER, {Number(m_CurCharacterType)}), BundleTypes::BundleName::bg, true);
    BoyObjectUnit* figure = SetBoyObject();
    SetItemUnit(figure);
    if (HisRoomBoyMentManager* ments = boyMentMng.get()) ments->SetBoyMent(m_CurCharacterType, figure);
    SetHisBGM();
    if (SpinOffStoryManager* stories = storyMng.get()) stories->SetSpinOffStory();
}

// The old children go first, so entering again replaces the figure instead of adding a second one.
// Without a root it returns null, and that null is passed on to the cells and the lines.
BoyObjectUnit* HisRoomSceneManager::SetBoyObject() {
    GameObject* root = boyRoot.get();
    if (!root) return nullptr;
    DestroyChildren(root);
    m_BoyUnit = PlaceBoyFigure(root, m_CurCharacterType, CommonDefine::eBoyPoseType::Pose_0);
    return m_BoyUnit.get();
}

// Makes one cell per entry of the boy's SpinOffLook list, after clearing those of the last entry;
// the template itself stays outside the list.
void HisRoomSceneManager::SetItemUnit(BoyObjectUnit* figure) {
    GameObject* root = spinOffUnitRoot.get();
    const SpinOffItemUnit* templ = itemUnit.get();
    if (!root || !templ) return;
    DestroyChildren(root);
    const nlohmann::json items = wardrobe::BoyLookFile(m_CurCharacterType, eBoyLookType::SpinOffLook);
    // A null JSON value has size 0, so a missing list simply yields no cells.
    for (size_t i = 0; i < items.size(); ++i) {
        // An entry without "Shop_Info" still gets a cell, filled from a null value, so cell i
        // keeps matching entry i of the list.
        const nlohmann::json& info = items[i].is_object() && items[i].contains("Shop_Info") ? items[i]["Shop_Info"] : nlohmann::json();
        GameObject* copy = PlaceCopy(*templ->gameObject(), root);
        if (auto* cell = copy ? copy->GetComponent<SpinOffItemUnit>() : nullptr)
            cell->SetItem(m_CurCharacterType, static_cast<int>(i), wardrobe::Member(info, "IconSpriteName"),
                          wardrobe::Member(info, "BuyValue"), figure, "");
    }
    // The grid can lay out the cells only once they are all placed, hence one call after the loop.
    if (Grid* grid = spinOffUnitGrid.get()) grid->Reposition();
}

void HisRoomSceneManager::SetHisBGM() {
    const CharacterData* looks = wardrobe::Looks();
    GameBase* root = GameBase::FindInstance();
    if (looks && root && root->soundManager) root->soundManager->PlayBGM(looks->GetBoyBGM(m_CurCharacterType));
}

void HisRoomSceneManager::OnChangeOtherRoomBtn() {
    GameBase* root = GameBase::FindInstance();
    // The popup is looked up only when the array has an element; an empty array or an unset
    // reference makes the button do nothing.
    RPopupController* choice = curScenePopArr.empty() ? nullptr : curScenePopArr[0].get();
    if (root && root->popupManager && choice) root->popupManager->OpenPopupForce(choice, false);
}

void HisRoomSceneManager::ShowStoryOpenToast() {
    if (SpinOffStoryManager* stories = storyMng.get()) stories->ShowToast();
}

}  // namespace hl
