// Declared save keys: each kind of value reads back what it wrote, an absent key reads its
// default, a pattern fills its arguments, and the texts are the ones the models always stored.
#include "game/playerdata/SaveKey.h"

#include <gtest/gtest.h>

#include "tests/game/playerdata/PlayerDataFixture.h"

namespace hl {
namespace {

using CommonDefine::eCharacterType;

TEST(SaveKeyTest, EachKindOfValueRoundTripsAsItsText) {
    test::PlayerDataGame g;
    g.Start();
    DataManager& data = *g.data;
    const SaveKey<int> count{"Count", -1};
    const SaveKey<float> volume{"Volume", 1.0f};
    const SaveKey<bool> flag{"Flag", true};
    const SaveKey<std::string> text{"Text", "none"};
    const SaveKey<eCharacterType> boy{"Boy", eCharacterType::boy_1};

    EXPECT_EQ(data.Read(count), -1);
    EXPECT_EQ(data.Read(volume), 1.0f);
    EXPECT_TRUE(data.Read(flag));
    EXPECT_EQ(data.Read(text), "none");
    EXPECT_EQ(data.Read(boy), eCharacterType::boy_1);

    EXPECT_TRUE(data.Write(count, 42));
    EXPECT_TRUE(data.Write(volume, 0.5f));
    EXPECT_TRUE(data.Write(flag, false));
    EXPECT_TRUE(data.Write(text, std::string("hello")));
    EXPECT_TRUE(data.Write(boy, eCharacterType::boy_3));

    EXPECT_EQ(data.GetData("Count", ""), "42");
    EXPECT_EQ(data.GetData("Volume", ""), "0.5");
    EXPECT_EQ(data.GetData("Flag", ""), "False");
    EXPECT_EQ(data.GetData("Boy", ""), "boy_3");
    EXPECT_EQ(data.Read(count), 42);
    EXPECT_EQ(data.Read(volume), 0.5f);
    EXPECT_FALSE(data.Read(flag));
    EXPECT_EQ(data.Read(text), "hello");
    EXPECT_EQ(data.Read(boy), eCharacterType::boy_3);
}

TEST(SaveKeyTest, AnUnknownMemberNameReadsTheDefaultAndPatternsFillTheirArguments) {
    test::PlayerDataGame g;
    g.Start();
    const SaveKeyPattern<eCharacterType> pattern{"Invited_{0}_{1}", eCharacterType::boy_2};
    const SaveKey<eCharacterType> key = pattern.With({"a", "7"});
    EXPECT_EQ(key.name, "Invited_a_7");
    g.data->SaveCurData(key.name, "nobody");
    EXPECT_EQ(g.data->Read(key), eCharacterType::boy_2);
    g.data->SaveCurData(key.name, " TRUE ");
    EXPECT_TRUE(g.data->Read(SaveKey<bool>{key.name, false}));
}

}  // namespace
}  // namespace hl
