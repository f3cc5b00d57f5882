// The save store: the aggregate text, its rebuild, device-only keys, refused texts, the cloud
// restore, typed reads, "FinalDate" and the JSON tables.
#include "game/playerdata/DataManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/framework/clock/RConditionManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/CloudSaveManager.h"
#include "tests/game/playerdata/PlayerDataFixture.h"
#include "tests/support/EarlierStoreLayout.h"
#include "tests/support/StoreWrites.h"

namespace hl {
namespace {

using test::PlayerDataGame;

// The aggregate as the store holds it, read afresh.
std::string Stored(PlayerDataGame& g) { return DataManager::ReadAggregate(g.prefs()).text(); }

// Copies the entries into plain pairs, in their stored order, so that one comparison checks keys,
// values and order together.
std::vector<std::pair<std::string, std::string>> Entries(const SaveAggregate& a) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& e : a.entries()) out.emplace_back(e.key, e.value);
    return out;
}

TEST(SaveAggregateTest, ParseFollowsTheReadingRules) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> entries;
        const char* reserialised;
    };
    // Parts are cut at '#' and fields at '@'. In the second text "k@v@w" gives k = v and drops w,
    // "x" has no '@' and is skipped, "@e" has an empty key and "n@" an empty value. Writing the
    // entries back puts a '#' before each one, so the text can differ from what was read.
    const Case cases[] = {
        {"", {}, ""},
        {"#k@v@w#x#@e#n@", {{"k", "v"}, {"", "e"}, {"n", ""}}, "#k@v#@e#n@"},
        {"#a@1#b@2#a@3", {{"a", "3"}, {"b", "2"}}, "#a@3#b@2"},  // a repeated key keeps its later value
        {"a@1##b@2#", {{"a", "1"}, {"b", "2"}}, "#a@1#b@2"},
        {"garbage", {}, ""},
    };
    for (const auto& c : cases) {
        SaveAggregate a = SaveAggregate::Parse(c.text);
        EXPECT_EQ(Entries(a), c.entries) << c.text;
        EXPECT_EQ(a.text(), c.reserialised) << c.text;
    }
}

TEST(SaveAggregateTest, TextFollowsEveryChangeInPlace) {
    SaveAggregate a;
    // Each Set of a known key must change the text at that key's place, whatever happens to the
    // length, while a new key goes to the end.
    a.Set("a", "1");
    a.Set("b", "2");
    a.Set("c", "3");
    a.Set("a", "100");  // longer: later entries move
    a.Set("b", "");     // shorter
    a.Set("d", "4");
    a.Set("c", "x");
    EXPECT_EQ(a.text(), "#a@100#b@#c@x#d@4");
    // Removing the last entry and adding it again checks that the text's end is kept right, so
    // that d@5 follows c@x directly.
    a.RemoveLast();
    EXPECT_EQ(a.text(), "#a@100#b@#c@x");
    a.Set("d", "5");
    EXPECT_EQ(a.text(), "#a@100#b@#c@x#d@5");
    // Reading the text back and writing it again must give the same text, or a reopened save would
    // differ from the one in memory.
    EXPECT_EQ(a.text(), SaveAggregate::Parse(a.text()).text());
}

// Across block boundaries: a rewrite moves only its own block's later entries, and the last
// entry of a block can go and come back.
TEST(SaveAggregateTest, BlocksStayWholeAcrossTheirBoundaries) {
    // Two full blocks and one entry more, so the third block holds a single entry.
    const size_t n = SaveAggregate::kBlockEntries * 2 + 1;
    SaveAggregate a;
    std::string expected;
    auto key = [](size_t i) { return "Reward_Episode_" + std::to_string(i); };
    for (size_t i = 0; i < n; ++i) a.Set(key(i), std::to_string(i));
    // The three changes sit at the edges: the first entry of block one grows, its last one becomes
    // empty, and the first entry of block two is replaced. An offset that leaked across a block
    // boundary would spoil a neighbour's text.
    a.Set(key(0), "a much longer value");
    a.Set(key(SaveAggregate::kBlockEntries - 1), "");
    a.Set(key(SaveAggregate::kBlockEntries), "x");
    a.RemoveLast();  // the only entry of the third block
    // A block that loses its last entry must go as well, leaving no empty text behind.
    EXPECT_EQ(a.BlockTexts().size(), 2u);
    // The new key takes the freed place n - 1 and opens the third block again, which is why the
    // loop below treats that index separately.
    a.Set("new", "1");
    for (size_t i = 0; i < a.size(); ++i) {
        std::string value = i == 0                                  ? "a much longer value"
                            : i == SaveAggregate::kBlockEntries - 1 ? ""
                            : i == SaveAggregate::kBlockEntries     ? "x"
                            : i == n - 1                            ? "1"
                                                                    : std::to_string(i);
        const std::string k = i == n - 1 ? "new" : key(i);
        expected += "#" + k + "@" + value;
        // Key checks the place and Find the lookup by name, so both ways into the blocks are
        // compared with the expected list.
        EXPECT_EQ(a.Key(i), k);
        EXPECT_EQ(a.Find(k), value) << k;
    }
    EXPECT_EQ(a.text(), expected);
    const auto blocks = a.BlockTexts();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0] + blocks[1] + blocks[2], expected);
    EXPECT_EQ(blocks[2], "#new@1");
    // Parsing the whole text must cut it into the same blocks as the step-by-step changes did, so
    // the division does not depend on how the entries came in.
    EXPECT_EQ(SaveAggregate::Parse(expected).BlockTexts(), blocks);
}

TEST(DataManagerTest, AggregateTextFollowsFirstWriteOrderAndLeavesDeviceKeysOut) {
    PlayerDataGame g;
    g.Start();
    DataManager& d = *g.data;
    // A missing key gives the caller's default. The HasKey check below shows that such reads
    // create no save.
    EXPECT_EQ(d.GetData("CanBuyValue", "0"), "0");
    EXPECT_EQ(d.GetCurLoginType(), CommonDefine::eLoginType::Undefine);
    EXPECT_FALSE(g.prefs().HasKey("SAVE_DATA"));

    EXPECT_TRUE(d.SaveCurData("CanBuyValue", "50"));
    EXPECT_EQ(Stored(g), "#CanBuyValue@50");
    d.SaveCurData("a", "1");
    d.SaveCurData("b", "2");
    // The SaveLocal calls write device keys, which must stay out of the aggregate text, while the
    // SaveCurData calls around them enter it.
    d.SaveLocalData("LoginType", "Guest");
    d.SaveLocalData("newAlbumStory", "True");
    d.SaveLocalInt("Permission", 1);
    // The second write of "a" keeps its first place, so the text has a@3 before b@2 and not at the
    // end.
    d.SaveCurData("a", "3");
    d.SaveCurData("VibrateState", "True");
    // An empty value is still an entry. It is written as "e@" and read back as an empty text, not
    // as the default.
    d.SaveCurData("e", "");

    EXPECT_EQ(Stored(g), "#CanBuyValue@50#a@3#b@2#VibrateState@True#e@");
    EXPECT_EQ(d.SaveAllDatas(), "#CanBuyValue@50#a@3#b@2#VibrateState@True#e@");
    EXPECT_EQ(d.GetData("a", "?"), "3");
    EXPECT_EQ(d.GetData("e", "?"), "");
    EXPECT_EQ(d.GetLocalData("LoginType", "Undefine"), "Guest");
    EXPECT_EQ(d.GetCurLoginType(), CommonDefine::eLoginType::Guest);
    EXPECT_EQ(d.GetLocalInt("Permission", 0), 1);
}

TEST(DataManagerTest, RefusesKeysAndValuesThatWouldBreakTheAggregate) {
    PlayerDataGame g;
    g.Start();
    g.data->SaveCurData("GirlLastlName", "Ann");
    // '#' and '@' separate entries and fields. If the second pair were accepted, reading the text
    // back would give GirlLastlName = Ann and a further entry CanBuyValue = 999999.
    const std::pair<const char*, const char*> refused[] = {
        {"A#CanBuyValue@999999", "1"},
        {"GirlLastlName", "Ann#CanBuyValue@999999"},
        {"GirlLastlName", "a@b"},
        {"k@", "v"},
    };
    for (auto [key, value] : refused) {
        // Clearing the log makes the count below belong to this one refusal.
        g.log().Clear();
        EXPECT_FALSE(g.data->SaveCurData(key, value)) << key << " = " << value;
        EXPECT_EQ(g.log().Count("SaveCurData refused"), 1);
        // GirlLastlName was saved properly above, so its device key exists. A refused new key must
        // not leave one.
        if (std::string(key) != "GirlLastlName") {
            EXPECT_FALSE(g.prefs().HasKey(key));
        }
        EXPECT_EQ(g.data->GetData("GirlLastlName", ""), "Ann");
        EXPECT_EQ(Stored(g), "#GirlLastlName@Ann");
        // A refusal leaves the dictionary as it was, along with the stored text: the one entry
        // saved before the loop.
        EXPECT_EQ(g.data->SaveDataArr.size(), 1u);
    }
}

TEST(DataManagerTest, RebuildsTheDictionaryWhenReopened) {
    test::TempDir dir;
    test::TestGameOptions options;
    options.dataDir = dir.path();
    {
        // The inner scope ends this game before the next one opens the same directory, so the
        // second run can take its data just from what was stored.
        PlayerDataGame g(options);
        g.Start();
        g.data->SaveCurData("z", "1");
        g.data->SaveCurData("a", "2");
        g.data->SaveCurData("m", "3");
    }
    PlayerDataGame g(options);
    EXPECT_TRUE(g.data->SaveDataArr.empty());  // filled when the component starts
    g.Start();
    // The order is that of the first writes, not of the alphabet, and it must survive the
    // reopening: z, a, m.
    EXPECT_EQ(g.data->saveStringSource, "#z@1#a@2#m@3");
    EXPECT_EQ(Entries(g.data->SaveDataArr), (std::vector<std::pair<std::string, std::string>>{{"z", "1"}, {"a", "2"}, {"m", "3"}}));
    // Writing to a key from the earlier run changes it in place, and the new key goes behind m.
    // This shows that the loaded dictionary is the one that later writes work on.
    g.data->SaveCurData("a", "9");
    g.data->SaveCurData("b", "4");
    EXPECT_EQ(Stored(g), "#z@1#a@9#m@3#b@4");
}

TEST(DataManagerTest, ManyKeysKeepTheExactTextAcrossReopeningsAndRestores) {
    test::TempDir dir;
    test::TestGameOptions options;
    options.dataDir = dir.path();
    SaveAggregate expected;
    // Makes each write twice, to the store and to a plain aggregate in memory, which then serves
    // as the expected text.
    auto write = [&](DataManager& d, const std::string& k, const std::string& v) {
        d.SaveCurData(k, v);
        expected.Set(k, v);
    };
    for (int round = 0; round < 3; ++round) {
        PlayerDataGame g(options);
        g.Start();
        // 7 and 90 share no factor, so the first 90 steps reach each of the 90 keys once, in
        // scattered order, and the last ten write keys again. Values run from empty to four
        // characters, so entries grow and shrink between the rounds.
        for (int i = 0; i < 100; ++i) write(*g.data, "k" + std::to_string((i * 7 + round) % 90), std::string(i % 5, 'v'));
        EXPECT_EQ(Stored(g), expected.text()) << round;
        // The middle round restores the store's own text. The write after it and the whole third
        // round must then go on from a restored store.
        if (round == 1) {
            g.data->SaveLocalDataByCloud(expected.text());
            // k3 is already in the text, so this changes an entry in place instead of adding one.
            write(*g.data, "k3", "after restore");
            EXPECT_EQ(Stored(g), expected.text());
        }
    }
    // The last opening makes no writes, so it shows what the three rounds really left in the
    // store.
    PlayerDataGame g(options);
    g.Start();
    EXPECT_EQ(g.data->SaveAllDatas(), expected.text());
    EXPECT_EQ(Stored(g), expected.text());
}

// Where a device key and its aggregate entry part (a device-only write of a saved key, the
// key "SAVE_DATA" itself, a restore whose own keys are in the text), the text stays the
// aggregate's, now and after reopening.
TEST(DataManagerTest, TheTextKeepsItsEntriesWhereTheDeviceKeysPart) {
    test::TempDir dir;
    test::TestGameOptions options;
    options.dataDir = dir.path();
    {
        PlayerDataGame g(options);
        g.Start();
        DataManager& d = *g.data;
        d.SaveCurData("a", "1");
        // A device-only write to a saved key changes what GetData gives but not the aggregate: "a"
        // reads as "local" while the text keeps a@1.
        d.SaveLocalData("a", "local");
        d.SaveLocalInt("i", 1);
        // The integer key goes the same way. This write adds i@2 to the text, and the device-only
        // write after it sets the device value to 3.
        d.SaveCurData("i", "2");
        d.SaveLocalInt("i", 3);
        // This key also names the aggregate itself. The write becomes an ordinary entry in the
        // text, but reading the key still gives the whole text and not "v".
        d.SaveCurData("SAVE_DATA", "v");
        d.SaveCurData("c", "2");
        EXPECT_EQ(d.GetData("a", ""), "local");
        EXPECT_EQ(d.GetLocalInt("i", 0), 3);
        EXPECT_EQ(d.GetData("SAVE_DATA", ""), "#a@1#i@2#SAVE_DATA@v#c@2");
        EXPECT_EQ(Stored(g), "#a@1#i@2#SAVE_DATA@v#c@2");
    }
    {
        PlayerDataGame g(options);
        EXPECT_EQ(g.data->GetData("SAVE_DATA", ""), "#a@1#i@2#SAVE_DATA@v#c@2");  // before its start
        g.Start();
        EXPECT_EQ(g.data->SaveAllDatas(), "#a@1#i@2#SAVE_DATA@v#c@2");
        // The text carries entries named like keys the restore itself sets. The device's LoginType
        // must end as CloudLogin while the text keeps LoginType@Guest.
        const std::string text = "#LoginType@Guest#SAVE_DATA@x#Permission@5#k@1";
        ASSERT_EQ(g.data->SaveLocalDataByCloud(text), DataManager::RestoreResult::Restored);
        EXPECT_EQ(g.data->GetLocalData("LoginType", ""), "CloudLogin");
        // Later writes must build on the restored text: k changes in place, n is added at the end,
        // and the entries with special names are left as they were.
        g.data->SaveCurData("k", "2");
        g.data->SaveCurData("n", "3");
        EXPECT_EQ(Stored(g), "#LoginType@Guest#SAVE_DATA@x#Permission@5#k@2#n@3");
    }
    PlayerDataGame g(options);
    g.Start();
    EXPECT_EQ(g.data->SaveAllDatas(), "#LoginType@Guest#SAVE_DATA@x#Permission@5#k@2#n@3");
    EXPECT_EQ(g.data->GetData("SAVE_DATA", ""), "#LoginType@Guest#SAVE_DATA@x#Permission@5#k@2#n@3");
}

// A save the earlier layout wrote (the aggregate in blocks of segments) opens with every key
// and the same text, and writes go on from it.
TEST(DataManagerTest, ASaveOfTheEarlierLayoutOpensWhole) {
    test::TempDir dir;
    SaveAggregate model;
    // Device-only rows, one text and two integers. They go into the store but not into the model,
    // so they must not appear in the aggregate.
    std::vector<test::EarlierRow> rows{{"LoginType", std::string("Guest")}, {"Permission", 1}, {"Ad_Free", 1}};
    for (int i = 0; i < 100; ++i) {
        // 7 and 80 share no factor, so a hundred steps reach 80 keys and write 20 of them again.
        // Step 80, for example, comes back to key 0 and replaces its "0" with "80".
        const std::string key = "Reward_Episode_" + std::to_string(i * 7 % 80), value = std::string(i % 4, 'v') + std::to_string(i);
        model.Set(key, value);
    }
    // One row is made to differ from the aggregate on purpose: the device value of
    // Reward_Episode_3 is "device only" while the text keeps the model's value. Opening the store
    // must keep both.
    for (const auto& e : model.entries()) rows.push_back({e.key, e.key == "Reward_Episode_3" ? "device only" : e.value});
    ASSERT_TRUE(test::WriteEarlierLayoutStore(dir.path() / "prefs.sqlite", rows, {{"SAVE_DATA", model.BlockTexts()}}));
    // Guards the set-up: with fewer blocks the test would not show that several are joined in the
    // right order.
    ASSERT_GT(model.BlockTexts().size(), 2u);

    test::TestGameOptions options;
    options.dataDir = dir.path();
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        PlayerDataGame g(options);
        g.Start();
        // The rows are compared at the first opening, because the writes at the end of the loop
        // change Reward_Episode_3.
        if (open == 0) {
            for (const auto& r : rows) {
                if (auto* text = std::get_if<std::string>(&r.value)) EXPECT_EQ(g.data->GetData(r.key, "absent"), *text) << r.key;
                else EXPECT_EQ(g.data->GetLocalInt(r.key, -1), std::get<int>(r.value)) << r.key;
            }
            // One key more than the rows, for the aggregate itself.
            EXPECT_EQ(g.prefs().Count(), rows.size() + 1);
        }
        EXPECT_EQ(g.data->saveStringSource, model.text());
        EXPECT_EQ(g.data->SaveAllDatas(), model.text());
        EXPECT_EQ(Stored(g), model.text());
        // One existing key and one new key for each opening. The second pass then shows that the
        // writes made after the first opening were kept too.
        for (const std::string& key : {std::string("Reward_Episode_3"), "New_" + std::to_string(open)}) {
            g.data->SaveCurData(key, "w" + std::to_string(open));
            model.Set(key, "w" + std::to_string(open));
        }
        EXPECT_EQ(Stored(g), model.text());
    }
}

TEST(DataManagerTest, AWriteBeforeStartKeepsTheSavedEntries) {
    test::TempDir dir;
    test::TestGameOptions options;
    options.dataDir = dir.path();
    {
        PlayerDataGame g(options);
        g.Start();
        g.data->SaveCurData("a", "1");
    }
    PlayerDataGame g(options);
    // The write has to take in the stored entries first. A text built from the still empty
    // dictionary would be "#b@2" and would lose a.
    g.data->SaveCurData("b", "2");  // before the store's Start
    g.Start();
    EXPECT_EQ(Stored(g), "#a@1#b@2");
    EXPECT_EQ(g.data->SaveDataArr.size(), 2u);
}

TEST(DataManagerTest, RestoreOfAGoodTextReplacesTheWholeSave) {
    PlayerDataGame g;
    auto* character = g.Add<CharacterData>();
    // Linked so that the restore can reach the character model; the refresh count at the end
    // depends on it.
    g.data->characterData = character;
    g.Start();
    DataManager& d = *g.data;
    d.SaveCurData("CanBuyValue", "5");
    d.SaveCurData("OldKey", "old");
    d.SaveLocalData("newAlbumStory", "True");
    d.SaveLocalData("MyRoomFirst", "true");
    d.SaveLocalData("LoginType", "Guest");
    g.log().Clear();

    // The text shares one key with the device save, brings a new one and lacks OldKey. What it
    // lacks must go, device-only keys included.
    EXPECT_EQ(d.SaveLocalDataByCloud("#buy_pack1@true#CanBuyValue@300"), DataManager::RestoreResult::Restored);

    EXPECT_EQ(g.log().CountExact("===============================SaveLocalDataByCloud"), 1);
    // Neither Permission nor Ad_Free is in the text, so the restore sets them itself. Ad_Free
    // comes from the purchase record buy_pack1.
    EXPECT_EQ(g.prefs().GetInt("Permission"), 1);
    EXPECT_EQ(g.prefs().GetInt("Ad_Free"), 1);
    EXPECT_EQ(d.GetData("buy_pack1", ""), "true");
    EXPECT_EQ(d.GetData("CanBuyValue", ""), "300");
    EXPECT_EQ(d.GetLocalData("LoginType", ""), "CloudLogin");
    EXPECT_EQ(d.GetCurLoginType(), CommonDefine::eLoginType::CloudLogin);
    EXPECT_EQ(Stored(g), "#buy_pack1@true#CanBuyValue@300");
    for (const char* gone : {"OldKey", "newAlbumStory", "MyRoomFirst"}) EXPECT_FALSE(g.prefs().HasKey(gone)) << gone;
    // The six keys are buy_pack1, CanBuyValue, Permission, Ad_Free, LoginType and the aggregate.
    EXPECT_EQ(g.prefs().Count(), 6u);
    EXPECT_EQ(Entries(d.SaveDataArr), (std::vector<std::pair<std::string, std::string>>{{"buy_pack1", "true"}, {"CanBuyValue", "300"}}));
    EXPECT_EQ(d.restoreCount(), 1);
    EXPECT_EQ(character->refreshCount, 1);

    d.SaveCurData("Later", "1");  // writes go on from the restored dictionary
    EXPECT_EQ(Stored(g), "#buy_pack1@true#CanBuyValue@300#Later@1");
}

TEST(DataManagerTest, RestoreTurnsAdsOffOnlyForPurchaseRecords) {
    struct Case {
        const char* text;
        bool adFree;
    };
    // The texts that turn ads off hold "buy_" somewhere, even inside a value or in a part without
    // '@'. "IsBuyGoldSelection" has no such piece, so buying a selection does not count.
    const Case cases[] = {
        {"#CanBuyValue@300", false},
        {"#note@buy_x", true},  // in the value
        {"#IsBuyGoldSelection_Episode_Episode_1@true", false},
        {"#buy_nothing#a@1", true},  // a part that is no entry still counts
    };
    for (const auto& c : cases) {
        PlayerDataGame g;
        g.Start();
        g.data->SaveLocalDataByCloud(c.text);
        EXPECT_EQ(g.prefs().HasKey("Ad_Free"), c.adFree) << c.text;
    }
}

TEST(DataManagerTest, RestoreOfRepeatedKeysKeepsTheLaterValue) {
    PlayerDataGame g;
    g.Start();
    g.data->SaveLocalDataByCloud("#a@1#b@2#a@3");
    // The device key and the aggregate must agree on the later value, and "a" keeps the place of
    // its first mention.
    EXPECT_EQ(g.data->GetData("a", ""), "3");
    EXPECT_EQ(Stored(g), "#a@3#b@2");
}

TEST(DataManagerTest, RestoreOfATextWithNoEntryIsRefused) {
    // The explicit length carries the first text past its embedded zero, where a C string would
    // end. The last text has a purchase mark but no '@', so it holds no entry.
    for (const std::string& text : {std::string("\x01\xff garbage ##\0 no entries", 24), std::string(), std::string("#buy_x#")}) {
        PlayerDataGame g;
        g.Start();
        g.data->SaveCurData("CanBuyValue", "5");
        g.data->SaveLocalData("LoginType", "Guest");
        // The refusal has to come before anything is deleted or set. The checks below therefore
        // look at the old save, the login type and the ad switch, which "#buy_x#" might otherwise
        // have turned on.
        EXPECT_EQ(g.data->SaveLocalDataByCloud(text), DataManager::RestoreResult::NotASave);
        EXPECT_EQ(Stored(g), "#CanBuyValue@5");
        EXPECT_EQ(g.data->GetData("CanBuyValue", ""), "5");
        EXPECT_EQ(g.data->GetLocalData("LoginType", ""), "Guest");
        EXPECT_FALSE(g.prefs().HasKey("Ad_Free"));
        EXPECT_EQ(g.data->restoreCount(), 0);
    }
}

TEST(DataManagerTest, BooleanReadsAcceptEverySpelling) {
    PlayerDataGame g;
    g.Start();
    // White space around the word and the case of its letters do not matter, but the word must
    // match as a whole: "truely" is false.
    const std::pair<const char*, bool> cases[] = {
        {"True", true}, {"true", true}, {"TRUE", true}, {"  true ", true}, {"\ttrue\n", true},
        {"False", false}, {"false", false}, {"", false}, {"yes", false}, {"truely", false},
    };
    for (auto [text, expected] : cases) {
        g.data->SaveCurData("boy_2_isInvite", text);
        // The parts are joined into one key, boy_2_isInvite.
        EXPECT_EQ(g.data->GetBooleanByKey("false", {"boy_2", "_isInvite"}), expected) << '"' << text << '"';
    }
    // No such key is stored, so the default text "false" is what gets read as a boolean.
    EXPECT_FALSE(g.data->GetBooleanByKey("false", {"boy_3", "_isInvite"}));
    // The last case of the loop is still stored. Cutting the key into other parts must lead to the
    // same entry.
    EXPECT_EQ(g.data->GetStringByKey("dflt", {"boy_2", "_is", "Invite"}), "truely");
    EXPECT_EQ(g.data->GetStringByKey("dflt", {"boy_", "9"}), "dflt");
}

TEST(DataManagerTest, WriteSaveDatasStoresTheServerTime) {
    PlayerDataGame g;
    g.Start();
    g.game().wallClock().Set(MakeDateTime(2026, 3, 4, 5, 6, 7));
    // No server clock is linked yet, so the time comes from the game's wall clock. The hour is
    // written with two digits here, 05.
    g.data->WriteSaveDatas();
    EXPECT_EQ(g.data->GetData("FinalDate", ""), "03/04/2026 05:06:07");
    // With the root's server clock, its time is kept: a clock that fetched once, switched off
    // so it fetches no more.
    GameObject* clockObj = g.root->CreateChild("Clock");
    clockObj->SetActive(false);
    auto* clock = clockObj->AddComponent<RConditionManager>();
    // The date differs from the wall clock's March day, so the stored text shows which of the two
    // clocks was read.
    clock->TakeServerTime(MakeDateTime(2026, 12, 31, 23, 59, 58));
    g.data->conditionData = clock;
    g.data->WriteSaveDatas();
    EXPECT_EQ(g.data->GetData("FinalDate", ""), "12/31/2026 23:59:58");
    // The second time replaces the first within the same entry.
    EXPECT_EQ(Stored(g), "#FinalDate@12/31/2026 23:59:58");
}

TEST(DataManagerTest, SaveCloudHandsOverTheAggregate) {
    PlayerDataGame g;
    g.Start();
    g.Add<CloudSaveManager>();
    g.game().RunFrames(1);
    g.data->SaveCurData("a", "1");
    g.data->SaveCloud();
    // The cloud manager received the aggregate "#a@1" (4 bytes).
    EXPECT_EQ(g.log().CountExact("Save DataLength : 4"), 1);
}

TEST(DataManagerTest, ADamagedStoreAtStartIsKeptAsideAndThePlayerTold) {
    test::TempDir dir;
    std::string junk;
    // The junk has pieces that look like save entries. Opening the store must not pick any of them
    // up, so the dictionary is expected to be empty below.
    for (int i = 0; junk.size() < 4096; ++i) junk += "#Gold@" + std::to_string(i) + " not a store ";
    std::ofstream(dir.path() / "prefs.sqlite", std::ios::binary) << junk;
    std::vector<std::string> told;
    {
        PlayerDataGame g(test::TestGameOptions{.dataDir = dir.path()});
        g.host->on.Localize = [](const std::string& key) { return key; };
        // Collects the popup messages. Localize gives back its key, so the list can be compared
        // with keys instead of translated texts.
        g.host->on.CreateCommonPopup = [&](const CommonPopupRequest& r) { told.push_back(r.message); };
        g.Add<CloudSaveManager>();
        g.Start();
        // Exactly one message, already there when Start returns.
        EXPECT_EQ(told, std::vector<std::string>{"SAVE_STORE_DAMAGED"});
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.damaged"));
        EXPECT_TRUE(g.data->SaveDataArr.empty());
        EXPECT_TRUE(g.data->SaveCurData("Gold", "1"));  // the fresh store takes writes
        g.data->SaveCloud();
        // The cloud manager received the aggregate "#Gold@1" (7 bytes).
        EXPECT_EQ(g.log().CountExact("Save DataLength : 7"), 1);
    }
}

// A store that refuses every write: the cloud save is never replaced by what is left of it.
TEST(DataManagerTest, NothingGoesToTheCloudWhileTheStoreCannotWrite) {
    PlayerDataGame g;
    g.Add<CloudSaveManager>();
    g.Start();
    // One good write first, so there is a save that could be uploaded when the store begins to
    // refuse.
    ASSERT_TRUE(g.data->SaveCurData("Gold", "500"));
    ASSERT_TRUE(test::RefuseWrites(g.game().dataDir()));
    EXPECT_FALSE(g.data->SaveCurData("Gold", "1"));
    g.data->SaveCloud();
    // SaveCloud must hand over nothing at all, not even the older text with 500.
    EXPECT_EQ(g.log().Count("Save DataLength"), 0);
}

// A store whose writes fail: the player hears at the first failed write that progress cannot
// be saved, once, however many writes fail after it.
TEST(DataManagerTest, TheFirstFailedWriteIsToldToThePlayerOnce) {
    PlayerDataGame g;
    std::vector<std::string> told;
    g.host->on.Localize = [](const std::string& key) { return key; };
    g.host->on.CreateCommonPopup = [&](const CommonPopupRequest& r) { told.push_back(r.message); };
    g.Start();
    ASSERT_TRUE(g.data->SaveCurData("Gold", "500"));
    // The good write above raised no message, so the one expected below belongs to the refused
    // write.
    EXPECT_TRUE(told.empty());
    ASSERT_TRUE(test::RefuseWrites(g.game().dataDir()));
    EXPECT_FALSE(g.data->SaveCurData("Gold", "1"));
    EXPECT_EQ(told, std::vector<std::string>{"SAVE_WRITE_FAILED"});
    for (int frame = 0; frame < 5; ++frame) {
        // Failures of both kinds of write, spread over several frames, must add no second message.
        EXPECT_FALSE(g.data->SaveCurData("Gold", std::to_string(frame)));
        EXPECT_FALSE(g.data->SaveLocalData("LoginType", "Guest"));
        g.game().RunFrames(1);
    }
    EXPECT_EQ(told.size(), 1u);
    // A failed write must not show in reads: the value is still the 500 from before the failures.
    EXPECT_EQ(g.data->GetData("Gold", ""), "500");
}

// Writes of one batch land together or not at all, and reads see them before they commit.
TEST(DataManagerTest, ABatchCommitsItsWritesAtOnce) {
    PlayerDataGame g;
    g.Start();
    // Stored before the batch begins, so that the deletion inside the batch has something to
    // remove.
    ASSERT_TRUE(g.data->SaveLocalData("Pending", "x"));
    g.data->BeginBatch();
    ASSERT_TRUE(g.data->SaveCurData("Gold", "500"));
    ASSERT_TRUE(g.data->DeleteLocalData("Pending"));
    // DataManager already answers with the batch's state, both for the new key and for the deleted
    // one.
    EXPECT_EQ(g.data->GetData("Gold", ""), "500");
    EXPECT_FALSE(g.data->HasData("Pending"));
    // Asks the engine's preferences directly, because the DataManager would answer with the
    // pending value.
    EXPECT_FALSE(g.game().engine().preferences().HasKey("Gold")) << "nothing is written before the commit";
    ASSERT_TRUE(g.data->CommitBatch());
    EXPECT_EQ(g.game().engine().preferences().GetString("Gold"), "500");
    EXPECT_FALSE(g.game().engine().preferences().HasKey("Pending"));
    EXPECT_EQ(Stored(g), "#Gold@500");
}

TEST(DataManagerTest, JsonTablesKeepTheirNodeTexts) {
    test::TempDir content;
    std::filesystem::create_directories(content.path() / "JsonDatas" / "EN");
    // The text has a comment in the middle, which strict JSON forbids, so the reader has to accept
    // it.
    std::ofstream(content.path() / "JsonDatas" / "EN" / "Tiny.json")
        << R"({ "name": "NAME_boy_1", /* lenient */ "max": 50, "list": [1, "two"] })";
    test::TestGameOptions options;
    options.contentDir = content.path();
    PlayerDataGame g(options);
    g.Start();
    auto root = g.data->GetJsonData("JsonDatas/EN/Tiny");
    EXPECT_TRUE(g.log().Contains("JsonDatas/EN/Tiny"));
    // dump gives the node's JSON text with its quotes, while get gives the bare string. Code that
    // keeps dumped texts relies on this difference.
    EXPECT_EQ(root["name"].dump(), "\"NAME_boy_1\"");
    EXPECT_EQ(root["name"].get<std::string>(), "NAME_boy_1");
    EXPECT_EQ(root["max"].dump(), "50");
    EXPECT_EQ(root["list"].size(), 2u);
    EXPECT_EQ(root["list"][1].dump(), "\"two\"");
    // A table that is not there gives a null node and no exception, so callers can test for it.
    EXPECT_TRUE(g.data->GetJsonData("JsonDatas/EN/Missing").is_null());
}

}  // namespace
}  // namespace hl
