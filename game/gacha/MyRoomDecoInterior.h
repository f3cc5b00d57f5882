// MyRoomDecoInterior: the room's five interior slots (floor, wall, bookshelf, desk, bed), each
// drawn in the design placed there, and the decoration on the bed for designs that have one.
//
// Rules: "MyroomDecoInterior" holds exactly five design numbers in slot order; a saved text
// is read within bounds (an entry that is no design reads Vintage, missing entries are
// Vintage, extra ones are dropped) and the five are saved back whole. The view loads once
// when it first starts and hears EVENT_SELECT_INTERIOR while it is switched on. Main thread.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/gacha/MyRoomDecoManager.h"
#include "game/gacha/MyRoomDecoPieces.h"

namespace hl {

class MyRoomDecoInterior : public ComponentT<MyRoomDecoInterior> {
public:
    using eDesignType = MyRoomDecoManager::eDesignType;
    using eInteriorType = MyRoomDecoManager::eInteriorType;
    static constexpr const char* INTERIOR_ITEM_NAME = "Furniture_{0}_{1}";
    static constexpr int SLOT_COUNT = MyRoomDecoPieces::INTERIOR_COUNT;

    std::array<eDesignType, SLOT_COUNT> m_CurSelectInteriorList{};  // by slot
    std::array<Ref<Sprite>, SLOT_COUNT> interiorSpriteArr;
    Ref<Sprite> bedDeco;
    Ref<MyRoomInteriorDecoCabinet> interiorCabinet;
    std::array<Vec2, SLOT_COUNT> effectPosArr{};
    Ref<GameObject> effectGroupObj;
    Ref<ParticleSystem> activeEffect;
    Ref<GameObject> effectFlowerObj;
    Ref<Animator> effectFlowerAni;
    std::array<std::string, SLOT_COUNT> soundEffectArr;

    // The five designs of a saved text, read within bounds.
    static std::array<eDesignType, SLOT_COUNT> ParseInteriorList(const std::string& text);
    // "Furniture_{design}_{slot}" by member names.
    static std::string SpriteName(eDesignType design, eInteriorType slot);

    // Loads the saved designs (five Vintage when none), fills the cabinet's list and draws.
    void CheckSelectItem();
    void SetCurSelectList(const std::string& text);
    // Draws every slot and the bed decoration, then saves the five designs.
    void SetCurSelect();
    void ChangeInteriorItem(eDesignType design, eInteriorType slot);
    void SetBedDecoItem();
    void SaveDecoInteriorList();
    // A design chosen in the cabinet: the sparkle on the slot, the new picture, its sound.
    void ActionSelectInteriorItem(eDesignType design, eInteriorType slot);

protected:
    void Start() override { CheckSelectItem(); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
