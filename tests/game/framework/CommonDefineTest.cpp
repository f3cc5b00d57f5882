// Tests of the game-wide enumerations: values, exact names and lookups that reject non-members.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/MyRoomDecoTypes.h"

namespace hl {
namespace {

using namespace CommonDefine;

// Checks that the enumerations' names and values map to each other both ways, and that lookups
// refuse anything else. ExpectRoundTrip walks the member table of one enumeration, and the first
// test applies it to each listed one. A table with a wrong number would still agree with itself,
// so the later tests pin chosen values and the names that several enumerations share.
template <class E>
void ExpectRoundTrip() {
    // Two members with the same value would fail here, since a value leads back to only one name.
    for (const auto& [name, value] : EnumInfo<E>::members) {
        EXPECT_EQ(EnumName(value), name);
        // Guards the dereference below. A failure leaves only this function, so the remaining
        // enumerations are still checked.
        ASSERT_TRUE(ParseEnum<E>(name).has_value()) << name;
        EXPECT_EQ(*ParseEnum<E>(name), value);
        ASSERT_TRUE(EnumFromValue<E>(EnumValue(value)).has_value()) << name;
        EXPECT_EQ(*EnumFromValue<E>(EnumValue(value)), value);
    }
}

TEST(CommonDefine, EveryMemberRoundTripsByNameAndValue) {
// The list macro applies this to each enumeration it holds, so one added there is covered without
// a change here. Those of MyRoomDecoTypes are named by hand below.
#define HL_ROUND_TRIP_(NAME) ExpectRoundTrip<NAME>();
    HL_COMMONDEFINE_ENUMS(HL_ROUND_TRIP_)
#undef HL_ROUND_TRIP_
    ExpectRoundTrip<MyRoomDecoTypes::eDesignType>();
    ExpectRoundTrip<MyRoomDecoTypes::eInteriorType>();
    ExpectRoundTrip<MyRoomDecoTypes::eItemType>();
}

TEST(CommonDefine, ValuesThatAreNotDeclarationPositions) {
    EXPECT_EQ(EnumValue(eScene::Scene_Permission), 16);
    EXPECT_EQ(EnumValue(eScene::Undefine), 15);
    EXPECT_EQ(EnumValue(eGotyaItemType::DecoInterior), 1);
    EXPECT_EQ(EnumValue(MyRoomDecoTypes::eInteriorType::Carpet), 6);
    EXPECT_EQ(EnumValue(eStoryObjectType::Undefine), 40);
    EXPECT_EQ(EnumValue(eCharacterType::girl), 16);
}

TEST(CommonDefine, LookupsRejectWhatIsNoMember) {
    EXPECT_FALSE(EnumFromValue<eGotyaItemType>(0).has_value());
    // The cast forces a value that no member has, as this enumeration has no 0. Its name comes
    // back empty.
    EXPECT_EQ(EnumName(static_cast<eGotyaItemType>(0)), "");
    EXPECT_FALSE(ParseEnum<eScene>("Scene_Nowhere").has_value());
    EXPECT_FALSE(ParseEnum<eScene>("scene_main").has_value());  // case-sensitive
    EXPECT_FALSE(ParseEnum<eGoodsType>("Undefined").has_value());
    EXPECT_FALSE(ParseEnum<eGoodsType>("").has_value());
    EXPECT_FALSE(ParseEnum<eGoodsType>("Gold ").has_value());
    // One past Scene_Permission, which is 16.
    EXPECT_FALSE(EnumFromValue<eScene>(17).has_value());
    EXPECT_FALSE(EnumFromValue<eScene>(-1).has_value());
    EXPECT_EQ(ParseEnumOr("nope", eCharacterType::Undefine), eCharacterType::Undefine);
}

TEST(CommonDefine, NamesBuiltFromOtherNames) {
    // A couple look is found from the boy's name and the look number.
    std::string name = std::string(EnumName(eCharacterType::boy_3)) + "_1";
    EXPECT_EQ(name, "boy_3_1");
    EXPECT_EQ(EnumValue(*ParseEnum<eGirlCoupleLookType>(name)), 5);
    // Endings and characters share the boys' names and values.
    for (int i = 0; i < 6; ++i) {
        // Values 0 to 5 must carry the same name in both enumerations, so reordering either one
        // breaks this.
        auto boy = *EnumFromValue<eCharacterType>(i);
        auto ending = ParseEnum<eEndingType>(EnumName(boy));
        ASSERT_TRUE(ending.has_value());
        EXPECT_EQ(EnumValue(*ending), i);
    }
    // Date names equal the script names of the date stories.
    for (auto d : {eDateType::NormalDate_1, eDateType::NormalDate_2, eDateType::SpecialDate_1, eDateType::SpecialDate_2})
        EXPECT_TRUE(ParseEnum<eScriptType>(EnumName(d)).has_value());
    EXPECT_EQ(EnumName(eChargeType::package), "package");
}

}  // namespace
}  // namespace hl
