// CharacterData: the character model on the save store (records of affection, missions,
// spin-off stories, the invited boy, the heroine's name, the figure templates).
#pragma once
#include "engine/core/Component.h"

namespace hl {

class CharacterData : public ComponentT<CharacterData> {
public:
    // Reloads the heroine's look tables, owned looks and attraction from the store.
    void RefreshGirlNormalLookItem();
    int refreshCount = 0;
};

}  // namespace hl
