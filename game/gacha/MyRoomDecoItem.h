// MyRoomDecoItem: the room's twenty items, each shown or hidden, and the cat that wakes up
// when tapped.
//
// Rules: each switch-on hides every item, then flips the item of each entry of
// "MyRoomSelectItem" in turn (an entry that stands twice leaves its item hidden); an entry
// that is no item number is skipped. It hears EVENT_SELECT_ITEM while switched on. The cat's
// purr does not start again while it still plays (its length is scene data, on the frame
// clock). Main thread only.
#pragma once
#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gacha/MyRoomDecoManager.h"
#include "game/gacha/MyRoomDecoPieces.h"

namespace hl {

class MyRoomDecoItem : public ComponentT<MyRoomDecoItem> {
public:
    using eItemType = MyRoomDecoManager::eItemType;
    static constexpr int ITEM_COUNT = MyRoomDecoPieces::ITEM_COUNT;
    static constexpr const char* CAT_WAKE_UP_STATE = "MyRoom_Cat_WakeUp";
    static constexpr const char* CAT_SOUND = "cat_soft";

    std::array<Ref<GameObject>, ITEM_COUNT> itemArr;  // by eItemType
    std::array<Vec2, ITEM_COUNT> effectPosArr{};
    Ref<GameObject> effectGroupObj;
    Ref<ParticleSystem> activeEffect;
    std::string effectSFX;
    Ref<GameObject> effectFlowerObj;
    Ref<Animator> effectFlowerAni;
    Ref<Animator> catAni;
    float catSoundSeconds = 1.5f;  // how long "cat_soft" plays

    MyRoomDecoItem();

    void InitActive();
    // Shows the saved items.
    void SetSelectItem();
    // An item switched on or off in the cabinet.
    void ActionSelectItem(eItemType item);
    void OnTouchCat();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Flip(int item);
    double m_CatSoundEnd = -1;  // frame-clock time the purr ends
};

}  // namespace hl
