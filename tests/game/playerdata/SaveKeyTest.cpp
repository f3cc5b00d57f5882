// Declared save keys: each kind of value reads back what it wrote, an absent key reads its
// default, a pattern fills its arguments, and the texts are the ones the models always stored.
#include "game/framework/vocabulary/SaveKey.h"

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

// A boolean key keeps the spelling it was declared with, its pattern passes it on, and either
// spelling reads back in any case (earlier saves hold both).
TEST(SaveKeyTest, ABooleanKeyWritesItsSpellingAndReadsAnyCase) {
    test::PlayerDataGame g;
    g.Start();
    DataManager& data = *g.data;
    const SaveKeyPattern<bool> lower{"Lower_{0}", false, BoolSpelling::Lower};
    const SaveKey<bool> capital{"Capital", false};
    const SaveKey<bool> low = lower.With({"boy_1"});
    EXPECT_EQ(low.spelling, BoolSpelling::Lower);

    struct Case {
        const SaveKey<bool>& key;
        bool value;
        const char* text;
    };
    for (const Case& c : {Case{low, true, "true"}, Case{low, false, "false"}, Case{capital, true, "True"},
                          Case{capital, false, "False"}}) {
        ASSERT_TRUE(data.Write(c.key, c.value));
        EXPECT_EQ(data.GetData(c.key.name, ""), c.text) << c.key.name;
        EXPECT_EQ(data.Read(c.key), c.value) << c.key.name;
    }
    for (const char* text : {"TRUE", "True", "true", " tRuE "}) {
        data.SaveCurData(low.name, text);
        EXPECT_TRUE(data.Read(low)) << '"' << text << '"';
    }
    for (const char* text : {"1", "yes", "", "truely"}) {
        data.SaveCurData(capital.name, text);
        EXPECT_FALSE(data.Read(capital)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace hl
