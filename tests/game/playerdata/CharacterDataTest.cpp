// Character records: the info table in both languages, affection, mission counters, spin-off
// stories, the invited boy, the heroine's name and the daily-gold pass hook.
#include "game/playerdata/CharacterData.h"

#include <gtest/gtest.h>

#include "game/framework/vocabulary/EventManager.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/StoryData.h"
#include "tests/game/playerdata/PlayerDataFixture.h"

namespace hl {
namespace {

using eCharacterType = CommonDefine::eCharacterType;
using eSpecialRewardType = CommonDefine::eSpecialRewardType;

// The fixture takes the model from the base template, and each test then works with it under a
// readable name.
class CharacterDataTest : public test::PlayerModelTest<CharacterData> {
protected:
    // A reference to the base's pointer itself, not a copy of it, so it follows the value even
    // when the base assigns the pointer after construction.
    CharacterData*& character = model;
};

TEST_F(CharacterDataTest, InfoTableKeepsJsonTextsInEveryLanguage) {
    for (const char* language : {"EN", "TW"}) {
        g.host->on.LanguageFolder = [language] { return std::string(language); };
        g.host->on.Localize = [](const std::string& key) { return "<" + key + ">"; };
        const CharacterInfoData info = character->GetCharacterInfo(eCharacterType::boy_3);
        // The record keeps the dumped JSON node text, so a string carries its quotes while a
        // number such as 50 or 19 has none. The Get functions below hand out the bare text
        // instead.
        EXPECT_EQ(info.nameKey, "\"NAME_boy_3\"") << language;
        EXPECT_EQ(info.maxLikeValue, "50") << language;
        EXPECT_EQ(info.ageKey, "19") << language;
        EXPECT_EQ(info.BGM, "\"bgm_room_3\"") << language;
        EXPECT_EQ(info.HintAdjust, "\"hint_boy_3\"") << language;
        // The fake Localize wraps whatever key it is given, so this result shows that the quotes
        // were taken off before the lookup: "NAME_boy_3" with quotes becomes NAME_boy_3, then
        // <NAME_boy_3>.
        EXPECT_EQ(character->GetBoyName(eCharacterType::boy_3), "<NAME_boy_3>");
        EXPECT_EQ(character->GetBoyAge(eCharacterType::boy_3), "19");
        EXPECT_EQ(character->GetBoyBGM(eCharacterType::boy_3), "bgm_room_3");
        EXPECT_EQ(character->GetBuyHintValue(), 2000);
        EXPECT_EQ(character->GetCharacterInfo(eCharacterType::npc_9).nameKey, "\"NAME_npc_9\"");
        // A character without a member gives an empty record.
        const CharacterInfoData none = character->GetCharacterInfo(eCharacterType::girl);
        // Joining the five fields lets one comparison show that each of them is empty.
        EXPECT_EQ(none.nameKey + none.maxLikeValue + none.ageKey + none.BGM + none.HintAdjust, "");
        EXPECT_EQ(character->GetBoyBGM(eCharacterType::girl), "");
    }
}

TEST_F(CharacterDataTest, AffectionAddsForTheStorysBoyAndUploads) {
    auto* story = g.root->AddComponent<StoryData>();
    g.data->storyData = story;
    g.Add<CloudSaveManager>();
    g.game().RunFrames(1);
    // This choice decides who gets the points saved below under Undefine.
    story->SetStoryBoy(eCharacterType::boy_4);

    EXPECT_EQ(character->GetCharacterAttractive(eCharacterType::boy_4), 0.0f);
    // Undefine stands for the story's boy, so the 5 goes to boy_4. The next call names him
    // directly and adds 2, which makes the stored 7.
    character->SaveCharacterAttractive(eCharacterType::Undefine, 5);
    character->SaveCharacterAttractive(eCharacterType::boy_4, 2);
    EXPECT_EQ(Stored("Boy_Attractive_Value_boy_4"), "7");
    // Each handover to the cloud manager logs its length.
    EXPECT_EQ(g.log().Count("Save DataLength : "), 2);
    // The forced form sets the value instead of adding to it, and hands nothing to the cloud: 7
    // becomes 0 and the log count stays at 2.
    character->SaveCharacterAttractiveForce(eCharacterType::boy_4, 0);
    EXPECT_EQ(Stored("Boy_Attractive_Value_boy_4"), "0");
    EXPECT_EQ(g.log().Count("Save DataLength : "), 2);
}

TEST_F(CharacterDataTest, MissionCountersAndTheirEvent) {
    int checks = 0;
    // The handler captures locals by reference, so it has to be unsubscribed with the same owner
    // and number before the test returns.
    EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Subscribe(this, 1, [&] {
        ++checks;
        // The handler reads the counter while the event is being raised: it must find 1 at the
        // first raise and 2 at the second. Raising before storing would give 0 here.
        EXPECT_EQ(character->GetMissionCount(eSpecialRewardType::Gotya), checks);  // stored before the raise
    });
    character->SaveSpecialRewardMissionCount(eSpecialRewardType::Gotya, 1);
    character->SaveSpecialRewardMissionCount(eSpecialRewardType::Gotya, 1);
    EventManager::EVENT_DO_CHECK_SPECIAL_MISSION.Unsubscribe(this, 1);
    EXPECT_EQ(Stored("MissionGotya"), "2");
    EXPECT_EQ(checks, 2);

    // A value planted under the counter's key must not show up in the count, since the player owns
    // no such item.
    g.data->SaveCurData("MissionGirlLook", "9");
    EXPECT_EQ(character->GetMissionCount(eSpecialRewardType::GirlLook), 0);  // counted from ownership
    EXPECT_EQ(character->GetMissionCount(eSpecialRewardType::BoyLook), 0);
    // The count replaces the planted 9 instead of being added to it, so the key holds 4 and not
    // 13.
    character->SaveGirlItemCount(4);
    EXPECT_EQ(Stored("MissionGirlLook"), "4");

    character->ResetRewardMissionCount(eSpecialRewardType::Gotya);
    EXPECT_EQ(Stored("MissionGotya"), "0");
    EXPECT_EQ(character->GetSpecialRewardCompleteCount(eSpecialRewardType::Episode), 0);
    // This call takes no amount: each one raises the stored number by one, from nothing to 1 and
    // then 2. The reset afterwards writes "0".
    character->SaveSpecialRewardGetCount(eSpecialRewardType::Episode);
    character->SaveSpecialRewardGetCount(eSpecialRewardType::Episode);
    EXPECT_EQ(Stored("GetSpecialRewardEpisode"), "2");
    character->ResetSpecialRewardMissionCount(eSpecialRewardType::Episode);
    EXPECT_EQ(Stored("GetSpecialRewardEpisode"), "0");

    // With nothing stored yet, the reward counts as not taken.
    EXPECT_FALSE(character->IsGetDailyReward(eSpecialRewardType::MovAds));
    character->SetDailyRewrardState(eSpecialRewardType::MovAds, true);
    EXPECT_EQ(Stored("GetReward_MovAds"), "True");
    EXPECT_TRUE(character->IsGetDailyReward(eSpecialRewardType::MovAds));
}

TEST_F(CharacterDataTest, SpinOffStoriesOpenOnceInOrder) {
    // The result says whether the story was newly opened, so the second call for story 1 gives
    // false and leaves the list as it was.
    EXPECT_TRUE(character->SaveSpinOffOpenStory(eCharacterType::boy_1, 1));
    EXPECT_FALSE(character->SaveSpinOffOpenStory(eCharacterType::boy_1, 1));
    EXPECT_TRUE(character->SaveSpinOffOpenStory(eCharacterType::boy_1, 12));
    // The list is comma separated, in the order of opening.
    EXPECT_EQ(Stored("SpinOffStory_boy_1"), "1,12");
    EXPECT_TRUE(character->IsHaveSpinOffStory(eCharacterType::boy_1, 12));
    // A plain text search for "2" in "1,12" would hit the end of 12, so the list must be compared
    // element by element.
    EXPECT_FALSE(character->IsHaveSpinOffStory(eCharacterType::boy_1, 2));  // elements, not substrings
    EXPECT_EQ(character->GetSpinOffStoryData(eCharacterType::boy_2), "");
}

TEST_F(CharacterDataTest, InvitedBoyAndSelections) {
    EXPECT_EQ(character->GetCurInviteBoyType(), eCharacterType::Undefine);
    character->SaveCurInviteBoyType(eCharacterType::boy_5);
    // The boy is stored by his enum name, which the next read turns back into the value.
    EXPECT_EQ(Stored("CurInviteBoy"), "boy_5");
    EXPECT_EQ(character->GetCurInviteBoyType(), eCharacterType::boy_5);
    // These two selections keep their own starting values and do not follow the invited boy.
    EXPECT_EQ(character->hisRoomCharacter(), eCharacterType::boy_1);
    EXPECT_EQ(character->selectDateBoy(), eCharacterType::Undefine);
}

TEST_F(CharacterDataTest, TheHeroinesNameFollowsTheLanguage) {
    struct Case {
        const char* language;
        bool full;
        const char* expected;
    };
    // The full English name is given name, space, family name, so two empty parts still leave the
    // space. The TW form joins the parts without one and comes out empty.
    const Case unnamed[] = {{"EN", true, " "}, {"EN", false, ""}, {"TW", true, ""}};
    for (const auto& c : unnamed) {
        g.host->on.LanguageFolder = [&] { return std::string(c.language); };
        EXPECT_EQ(character->GetUserName(c.full), c.expected);
    }
    g.data->SaveCurData("GirlFirstlName", "Lin");  // family name
    g.data->SaveCurData("GirlLastlName", "Mei");   // given name
    // The short form is the given name in both languages. The full form turns the order round:
    // "Mei Lin" for EN, "LinMei" for TW.
    const Case named[] = {{"EN", true, "Mei Lin"}, {"EN", false, "Mei"}, {"TW", true, "LinMei"}, {"TW", false, "Mei"}};
    for (const auto& c : named) {
        g.host->on.LanguageFolder = [&] { return std::string(c.language); };
        EXPECT_EQ(character->GetUserName(c.full), c.expected) << c.language << c.full;
    }
}

TEST_F(CharacterDataTest, TheDailyGoldPassStartsOnlyForItsProduct) {
    // The host translates a product id into the data key that the purchase event carries. Here
    // just the pass's id has a key, so the model can tell its own purchase from others.
    g.host->on.GetDataKeyByInAppKey = [](const std::string& id) {
        return id == CharacterData::EVERY_GOLD_PRODUCT_ID ? std::string("everyGold") : std::string();
    };
    std::vector<std::pair<std::string, int>> deadlines;
    g.host->on.SaveLimitedDay = [&](const std::string& key, int days) { deadlines.emplace_back(key, days); };
    int starts = 0;
    EventManager::EVENT_EVRY_GOLD_EVENT_START.Subscribe(this, 1, [&] { ++starts; });

    EventManager::EVENT_INAPP_BUY_COMPLETE.Raise("gold_pack_1");
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(deadlines.empty());
    EventManager::EVENT_INAPP_BUY_COMPLETE.Raise("everyGold");
    EXPECT_EQ(starts, 1);
    // The pass stores one deadline, under its data key and with 16 as the day count. The earlier
    // gold_pack_1 purchase must have left nothing in this list.
    EXPECT_EQ(deadlines, (std::vector<std::pair<std::string, int>>{{"everyGold", 16}}));

    character->gameObject()->SetActive(false);  // switched off: no longer listening
    // The same purchase that started the pass above now goes unheard, so the count stays at 1.
    EventManager::EVENT_INAPP_BUY_COMPLETE.Raise("everyGold");
    EXPECT_EQ(starts, 1);
    EventManager::EVENT_EVRY_GOLD_EVENT_START.Unsubscribe(this, 1);
}

}  // namespace
}  // namespace hl
