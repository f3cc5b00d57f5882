// MyRoomDecoInterior: loading, drawing and saving the room's interior designs.
#include "game/gacha/MyRoomDecoInterior.h"

#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/GotyaDecoInteriorManager.h"
#include "game/gacha/MyRoomDecoEffect.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"

namespace hl {

namespace {
using eDesignType = MyRoomDecoInterior::eDesignType;
using eInteriorType = MyRoomDecoInterior::eInteriorType;

}  // namespace

// ---- the view

std::array<eDesignType, MyRoomDecoInterior::SLOT_COUNT> MyRoomDecoInterior::ParseInteriorList(const std::string& text) {
    // Fill with Vintage first, so a slot the text does not reach, or whose entry is rejected
    // below, keeps a valid design. A text of two entries sets slots 0 and 1 and leaves 2 to 4
    // Vintage.
    std::array<eDesignType, SLOT_COUNT> designs;
    designs.fill(eDesignType::Vintage);
    const std::vector<std::string> parts = SaveText::SplitList(text);
    for (size_t i = 0; i < designs.size() && i < parts.size(); ++i) {
        const std::optional<int> number = SaveText::TryInt(parts[i]);
        // The range is tested before the cast because the number comes from saved text. MAXCOUNT
        // itself is rejected too, being one past the last design.
        if (number && *number >= 0 && *number < MyRoomDecoPieces::DESIGN_COUNT)
            designs[i] = static_cast<eDesignType>(*number);
    }
    return designs;
}

std::string MyRoomDecoInterior::SpriteName(eDesignType design, eInteriorType slot) {
    // The design fills {0} and the slot {1}, so Vintage on Bed gives "Furniture_Vintage_Bed". The
    // pictures must be named in that order.
    return SaveText::Format(INTERIOR_ITEM_NAME, {SaveText::Name(design), SaveText::Name(slot)});
}

void MyRoomDecoInterior::OnEnable() {
    EventManager::EVENT_SELECT_INTERIOR.Subscribe(this, &MyRoomDecoInterior::ActionSelectInteriorItem);
    // Hides a flower still showing from an earlier placement; PlayDecoFlower switches it on again.
    if (GameObject* flower = effectFlowerObj.get()) flower->SetActive(false);
}

void MyRoomDecoInterior::OnDisable() {
    EventManager::EVENT_SELECT_INTERIOR.Unsubscribe(this, &MyRoomDecoInterior::ActionSelectInteriorItem);
}

void MyRoomDecoInterior::CheckSelectItem() {
    DataManager* data = DataManager::Find();
    // With no DataManager the text is empty, so the view takes the same path as a first visit.
    const std::string saved = data ? data->Read(UIData::kMyroomDecoInterior) : std::string();
    if (saved.empty()) {
        m_CurSelectInteriorList.fill(eDesignType::Vintage);
        SaveDecoInteriorList();
    } else {
        // Bad entries are already replaced here, and SetCurSelect below writes the repaired list
        // back over the saved text.
        SetCurSelectList(saved);
    }
    // The cabinet is handed the list after parsing, so it and the room start from the same five
    // designs.
    if (MyRoomInteriorDecoCabinet* cabinet = interiorCabinet.get()) cabinet->ReadBasicDecoInfo(m_CurSelectInteriorList);
    SetCurSelect();
}

void MyRoomDecoInterior::SetCurSelectList(const std::string& text) { m_CurSelectInteriorList = ParseInteriorList(text); }

void MyRoomDecoInterior::SetCurSelect() {
    // The loop index serves both as array position and as eInteriorType, so the enumeration must
    // stay numbered from 0 without gaps.
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        ChangeInteriorItem(m_CurSelectInteriorList[static_cast<size_t>(slot)], static_cast<eInteriorType>(slot));
    SetBedDecoItem();
    SaveDecoInteriorList();
}

// Changes only the picture. The caller must update m_CurSelectInteriorList itself, or the next
// SetCurSelect draws the old design again.
void MyRoomDecoInterior::ChangeInteriorItem(eDesignType design, eInteriorType slot) {
    const int at = EnumValue(slot);
    if (at < 0 || at >= SLOT_COUNT) return;
    Sprite* sprite = interiorSpriteArr[static_cast<size_t>(at)].get();
    if (!sprite) return;
    sprite->SetSpriteName(SpriteName(design, slot));
    sprite->MakePixelPerfect();
}

// Works from the design stored for the Bed slot, so the list must be up to date before the call.
void MyRoomDecoInterior::SetBedDecoItem() {
    Sprite* deco = bedDeco.get();
    if (!deco) return;
    const Sprite* bed = interiorSpriteArr[static_cast<size_t>(EnumValue(eInteriorType::Bed))].get();
    // The decoration's picture goes by the bed's design joined with the Carpet member's name, not
    // the Bed one.
    const std::string name =
        SpriteName(m_CurSelectInteriorList[static_cast<size_t>(EnumValue(eInteriorType::Bed))], eInteriorType::Carpet);
    // A design without such a picture, or a missing bed sprite, switches the decoration off, so
    // that of the previous design does not stay on the new bed.
    const bool has = bed && bed->HasSprite(name);
    deco->gameObject()->SetActive(has);
    if (!has) return;
    // The name was looked up through the bed's sprite, so the decoration must draw from that same
    // atlas.
    deco->SetAtlas(bed->atlas());
    deco->SetSpriteName(name);
    deco->MakePixelPerfect();
}

void MyRoomDecoInterior::SaveDecoInteriorList() {
    std::vector<std::string> numbers;
    // Position is the only link between a number and its slot, as ParseInteriorList reads them
    // back by index.
    for (eDesignType design : m_CurSelectInteriorList) numbers.push_back(std::to_string(EnumValue(design)));
    if (DataManager* data = DataManager::Find()) data->Write(UIData::kMyroomDecoInterior, SaveText::JoinList(numbers));
}

void MyRoomDecoInterior::ActionSelectInteriorItem(eDesignType design, eInteriorType slot) {
    const int at = EnumValue(slot);
    const int number = EnumValue(design);
    // Both values are checked before anything happens, so a bad event neither sparkles nor reaches
    // the save.
    if (at < 0 || at >= SLOT_COUNT || number < 0 || number >= MyRoomDecoPieces::DESIGN_COUNT) return;
    const auto i = static_cast<size_t>(at);
    PlayDecoSparkle(effectGroupObj.get(), activeEffect.get(), effectPosArr[i]);
    // Must come before SetCurSelect, which redraws from this list and saves it.
    m_CurSelectInteriorList[i] = design;
    ChangeInteriorItem(design, slot);
    PlayDecoSound(soundEffectArr[i]);
    PlayDecoFlower(effectFlowerObj.get(), effectFlowerAni.get());
    // Redraws all slots rather than one because a new bed design also changes the bed decoration;
    // this call is also what saves the choice.
    SetCurSelect();
}

}  // namespace hl
