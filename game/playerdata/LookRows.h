// LookRows: the rows of the heroine's look tables ("GirlNormalLookData", "GirlSpecialLookData",
// "GirlCoupleLookData"), as the character model loads them.
#pragma once
#include <string>

#include "game/framework/vocabulary/RowMembers.h"

namespace hl {

// A row of "GirlNormalLookData": the pictures of one normal series.
struct GirlNormalLookInfo {
    std::string ItemType, HairSprite, HairPartSprite, HairDeco, CoupleHairDeco, TopSprite, TopPartSprite, TopDeco,
        CoupleTopDeco, BasicArm, CoupleArm, BottomSprite, BottomPartSprite, BottomDeco, CoupleBottomDeco, AccSprite,
        AccDeco, AccCoupleDeco;
    static const RowMembers<GirlNormalLookInfo>& RecordMembers();
};

// A row of "GirlSpecialLookData" or "GirlCoupleLookData": one whole-outfit look.
struct GirlSetLookInfo {
    std::string ItemType, SetClothSprite, CoupleClothSprite, BasicArm, CoupleArm, BasicDeco, CoupleDeco;
    static const RowMembers<GirlSetLookInfo>& RecordMembers();
};

}  // namespace hl
