// LookCabinetController: building a cabinet's list of groups, and the special-look rows.
#include "game/looks/LookCabinetController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/looks/BoyLookCabinets.h"
#include "game/looks/GirlSpecialLookCabinet.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/CharacterData.h"

namespace hl {

void LookCabinetController::InitObject() {
    using eCharacterType = CommonDefine::eCharacterType;
    if (m_Built) return;
    m_Built = true;
    const GameObject* group = lookGroupUnit.get();
    GameObject* root = unitListRoot.get();
    if (group && root) {
        for (int b = EnumValue(eCharacterType::boy_1); b <= EnumValue(eCharacterType::boy_6); ++b) {
            GameObject* copy = PlaceCopy(*group, root);
            copy->name = std::string(EnumName(static_cast<eCharacterType>(b)));  // "boy_1"
            if (auto* unit = copy->GetComponent<ShopLookGroupUnit>()) unit->InitBoyLookUnit(static_cast<eCharacterType>(b), scrollView.get());
        }
    }
    if (Grid* grid = listGrid.get()) grid->Reposition();
    InitIndivisual();
    if (ScrollView* view = scrollView.get()) view->ResetPosition();
}

void SpecialLookCabinet::InitIndivisual() {
    CharacterData* looks = wardrobe::Looks();
    const GameObject* group = girlSpecialLookGroupUnit.get();
    GameObject* root = unitListRoot.get();
    if (!looks || !group || !root) return;
    for (int i = 0; i < looks->GetSpecialLookGroupCount(); ++i)
        if (auto* unit = PlaceCopy(*group, root)->GetComponent<GirlSpecialLookGroupUnit>()) unit->InitLookUnit(scrollView.get());
    if (Grid* grid = listGrid.get()) grid->Reposition();
}

}  // namespace hl
