// CharacterData: character records on the save store.
#include "game/playerdata/CharacterData.h"

namespace hl {

void CharacterData::RefreshGirlNormalLookItem() { ++refreshCount; }

}  // namespace hl
