// LookRows: the row layouts of the heroine's look tables.
#include "game/playerdata/LookRows.h"

namespace hl {

// Describes the look rows to the table loader by pairing column names with string members of the
// row structs. Each RecordMembers builds its description on the first call and hands out the same
// object afterwards, so callers share one read-only layout per row type. A new column needs both a
// member in the struct and a Field entry here.
const RowMembers<GirlNormalLookInfo>& GirlNormalLookInfo::RecordMembers() {
    using R = GirlNormalLookInfo;
    // A function-local static is initialized once, even with several threads calling, and lives
    // until the program ends, so the returned reference stays valid. The column name is plain
    // text: the compiler checks the member pointer but not the spelling beside it, and renaming a
    // member leaves the text as it was.
    static const auto type = RowMembers<R>("GirlNormalLookInfo")
                                 .Field("ItemType", &R::ItemType)
                                 .Field("HairSprite", &R::HairSprite)
                                 .Field("HairPartSprite", &R::HairPartSprite)
                                 .Field("HairDeco", &R::HairDeco)
                                 .Field("CoupleHairDeco", &R::CoupleHairDeco)
                                 .Field("TopSprite", &R::TopSprite)
                                 .Field("TopPartSprite", &R::TopPartSprite)
                                 .Field("TopDeco", &R::TopDeco)
                                 .Field("CoupleTopDeco", &R::CoupleTopDeco)
                                 .Field("BasicArm", &R::BasicArm)
                                 .Field("CoupleArm", &R::CoupleArm)
                                 .Field("BottomSprite", &R::BottomSprite)
                                 .Field("BottomPartSprite", &R::BottomPartSprite)
                                 .Field("BottomDeco", &R::BottomDeco)
                                 .Field("CoupleBottomDeco", &R::CoupleBottomDeco)
                                 .Field("AccSprite", &R::AccSprite)
                                 .Field("AccDeco", &R::AccDeco)
                                 .Field("AccCoupleDeco", &R::AccCoupleDeco);
    return type;
}

const RowMembers<GirlSetLookInfo>& GirlSetLookInfo::RecordMembers() {
    using R = GirlSetLookInfo;
    // One layout serves both the special and the couple table, so a column added for one of them
    // becomes part of the description used for the other.
    static const auto type = RowMembers<R>("GirlSetLookInfo")
                                 .Field("ItemType", &R::ItemType)
                                 .Field("SetClothSprite", &R::SetClothSprite)
                                 .Field("CoupleClothSprite", &R::CoupleClothSprite)
                                 .Field("BasicArm", &R::BasicArm)
                                 .Field("CoupleArm", &R::CoupleArm)
                                 .Field("BasicDeco", &R::BasicDeco)
                                 .Field("CoupleDeco", &R::CoupleDeco);
    return type;
}

}  // namespace hl
