// ClothCabinet: the cabinet layer and its tabs.
#include "game/looks/ClothCabinet.h"

#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/LookCabinetController.h"
#include "game/looks/MyLookCabinet.h"
#include "game/looks/WardrobeSupport.h"

namespace hl {

using namespace wardrobe;

// ======== tabs

void ShopTapUnit::SetActiveType(eTapActiveType type) {
    const bool active = type == eTapActiveType::active;
    if (Sprite* bg = tapBGSprite.get()) SetPicture(bg, active ? ACTIVE_TAP_BG : DEACTIVE_TAP_BG, false);
    // The two enum values double as the colour order here: active takes colour 0 and deactive
    // colour 1.
    if (Label* title = tapTitle.get()) title->color = tapTitleColor[active ? 0 : 1];
}

void ClothRoomTapUnit::OnSelectTap(int selectTapType) {
    SetActiveType(tapType == selectTapType ? eTapActiveType::active : eTapActiveType::deactive);
}

ClothRoomTapController::ClothRoomTapController() { RegisterMethod("OnTapBtn", &ClothRoomTapController::OnTapBtn); }

// Switching the bar on goes back to the default tab, whatever tab was open before it was switched
// off.
void ClothRoomTapController::OnEnable() { OnTapBtn(static_cast<int>(defaultTapType)); }

void ClothRoomTapController::OnTapBtn(int tapType) {
    static constexpr const char* kTabNames[] = {"myLook", "coupleLook", "hisLook", "specialLook"};
    // The names are indexed by tab number, so anything outside 0 to 3 leaves the bar as it is.
    // That covers eTapType::Undefine, which is 4.
    if (tapType < 0 || tapType >= static_cast<int>(std::size(kTabNames))) return;
    m_CurTap = static_cast<eTapType>(tapType);
    // The tip's text key is built from the tab's name: tab 1 gives "coupleLook_TIP", which is then
    // localized.
    SetText(tipLabel, LocalizeText(SaveText::Format(TIP_STRING_HEADER, {kTabNames[tapType]})));
    // The chosen number goes to each unit, which compares it with its own tapType, so the tab
    // selected before turns itself off.
    for (auto& unit : tapUnitArr)
        if (unit) unit->OnSelectTap(tapType);
    SetShowCurCabinet(tapType);
}

void ClothRoomTapController::SetShowCurCabinet(int tapType) {
    // A list belongs to a tab by its place in the array, so reordering cabinetObjArr changes which
    // list a tab opens.
    for (size_t i = 0; i < cabinetObjArr.size(); ++i) SetShown(cabinetObjArr[i], static_cast<int>(i) == tapType);
}

// ======== the layer

std::vector<std::string> ClothCabinetManager::FirstPictures() const {
    std::vector<std::string> pictures{ShopTapUnit::ACTIVE_TAP_BG, ShopTapUnit::DEACTIVE_TAP_BG};
    if (auto* list = gameObject()->GetComponentInChildren<MyLookCabinet>(true))
        for (std::string& picture : list->ListPictures()) pictures.push_back(std::move(picture));
    return pictures;
}

std::vector<std::string> ClothCabinetManager::TabPictures() const {
    std::vector<std::string> pictures;
    std::vector<LookCabinetController*> lists;
    gameObject()->GetComponentsInChildren<LookCabinetController>(lists, true);
    // Pictures are added in the order the lists were found and repeats are kept, so a picture two
    // lists share is named twice.
    for (const LookCabinetController* list : lists)
        for (std::string& picture : list->ListPictures()) pictures.push_back(std::move(picture));
    return pictures;
}

ClothCabinetManager::ClothCabinetManager() {
    RegisterMethod("OnSelectItemTween", &ClothCabinetManager::OnSelectItemTween);
}

}  // namespace hl
