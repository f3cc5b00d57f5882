// GotyaSaveKeys: the save keys the gacha writes and the room, the cabinet, the decoration score
// and the invitation read.
//
// Rules: the room lists hold enumeration numbers ("2_4" is design Nature on slot Bed, "17" the
// Carpet item), comma-joined; an invitation key holds "true" or "false" in lower case, as the
// game always wrote it.
#pragma once
#include <string>

#include "game/playerdata/CharacterData.h"
#include "game/playerdata/SaveKey.h"
#include "game/playerdata/UIData.h"

namespace hl::GotyaKeys {

inline const SaveKey<std::string> kInteriorHaveItemList{UIData::INTERIOR_HAVE_ITEM_LIST, ""};
inline const SaveKey<std::string> kDecoItemHaveList{UIData::DECO_ITEM_HAVE_LIST, ""};
// {0}: the boy's member name.
inline const SaveKeyPattern<std::string> kIsInvite{std::string("{0}") + CharacterData::ISINVITE, "false"};

}  // namespace hl::GotyaKeys
