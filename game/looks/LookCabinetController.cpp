// LookCabinetController: building a cabinet's list of groups, and the special-look rows.
#include "game/looks/LookCabinetController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/looks/BoyLookCabinets.h"
#include "game/looks/GirlSpecialLookCabinet.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/CharacterData.h"

namespace hl {

// Builds a cabinet's list once: a group for each boy from boy_1 to boy_6, then the rows a subclass
// adds in InitIndivisual, and last the scroll view goes back to its start. m_Built is set before
// the template and root are checked, so later calls return at once whatever the first one found.
// ListPictures walks the same boys and tables to name the list's pictures without building a cell.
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

std::vector<std::string> LookCabinetController::ListPictures() const {
    using eCharacterType = CommonDefine::eCharacterType;
    std::vector<std::string> pictures;
    auto add = [&](std::string name) {
        // Keeps the order of first use and drops empty names and repeats, so the loops below can
        // add the same cell sprite for every boy.
        if (!name.empty() && std::find(pictures.begin(), pictures.end(), name) == pictures.end()) pictures.push_back(std::move(name));
    };
    const GameObject* group = lookGroupUnit.get();
    const ShopLookGroupUnit* unit = group ? group->GetComponent<ShopLookGroupUnit>() : nullptr;
    if (!unit) return pictures;
    std::vector<Sprite*> cellSprites;
    if (const GameObject* cell = unit->shopLookUnit.get()) cell->GetComponentsInChildren<Sprite>(cellSprites, true);
    for (int b = EnumValue(eCharacterType::boy_1); b <= EnumValue(eCharacterType::boy_6); ++b) {
        const auto boy = static_cast<eCharacterType>(b);
        if (unit->isUseCharacterImage) add(SaveText::Format(unit->showCharacterNameHeader, {EnumName(boy)}));
        // The template's sprites count only when they belong to the wardrobe atlas.
        for (const Sprite* sprite : cellSprites)
            if (sprite->atlas() == wardrobe::kAtlas) add(sprite->spriteName());
        const nlohmann::json looks = wardrobe::BoyLookFile(boy, unit->curBoyLookType);
        // Entries that are no object or have no shop info are passed over, and add drops an empty
        // icon name.
        for (const nlohmann::json& look : looks)
            if (look.is_object() && look.contains(ShopLookGroupUnit::SHOP_INFO))
                add(wardrobe::TrimQuotes(wardrobe::Member(look[ShopLookGroupUnit::SHOP_INFO], ShopLookGroupUnit::ICON_SPRITE_NAME)));
    }
    return pictures;
}

// Adds the heroine's groups under the same root as the boys' groups, so they come after them in
// the list.
void SpecialLookCabinet::InitIndivisual() {
    CharacterData* looks = wardrobe::Looks();
    const GameObject* group = girlSpecialLookGroupUnit.get();
    GameObject* root = unitListRoot.get();
    if (!looks || !group || !root) return;
    for (int i = 0; i < looks->GetSpecialLookGroupCount(); ++i)
        if (auto* unit = PlaceCopy(*group, root)->GetComponent<GirlSpecialLookGroupUnit>()) unit->InitLookUnit(scrollView.get());
    // The boys' groups were laid out before these rows existed, so the grid has to be arranged
    // again.
    if (Grid* grid = listGrid.get()) grid->Reposition();
}

}  // namespace hl
