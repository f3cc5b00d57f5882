// The look rules of the character model: wearing heroine items, keeping her outfit aside,
// boys' looks, special-look lists, attraction and the checks on stored values.
#include <gtest/gtest.h>

#include <vector>
#include <nlohmann/json.hpp>

#include "game/framework/vocabulary/EventManager.h"
#include "game/looks/GirlSpecialLookItems.h"
#include "game/playerdata/CharacterData.h"
#include "tests/game/playerdata/PlayerDataFixture.h"

namespace hl {
namespace {

using eCharacterType = CommonDefine::eCharacterType;
using S = CommonDefine::eGirlNormalLookType;
using P = CommonDefine::eNormalLookParts;
using eGirlLookType = CommonDefine::eGirlLookType;
using eBoyLookType = CommonDefine::eBoyLookType;

// Fixture for the look tests. Most tests write raw stored strings with Put, call the model, then
// compare what Stored reads back, so they pin down the save format as well as the behaviour. Keys
// that were never written show up as "absent".
class LookRulesTest : public test::PlayerModelTest<CharacterData> {
protected:
    // A reference to the base fixture's pointer rather than a copy, so it follows model if that
    // pointer is ever reassigned.
    CharacterData*& character = model;
    // Writes straight to the store, past the model's setters, which lets a test plant values the
    // model would not save itself. No reload follows, so it suits keys whose getters read the
    // store on demand.
    void Put(const std::string& key, const std::string& value) { g.data->SaveCurData(key, value); }
    // The owned list as stored, reloaded into the model as a restore would.
    void Own(const std::string& list) {
        // The owned list is also held in m_GirlHaveLookList, so storing the key alone would leave
        // the model on its old list. The store must be written before the reload reads it.
        Put("GirlLookHaveData", list);
        character->InitGirlHaveLookList();
    }
};

// Pins the defaults a save without look keys must give. Worn slots hold series numbers, so five
// zeros mean Basic everywhere.
TEST_F(LookRulesTest, AFreshSaveWearsAndOwnsTheBasicParts) {
    EXPECT_EQ(character->GetGirlNormalLookWearDataArr(), (std::vector<std::string>{"0", "0", "0", "0", "0"}));
    EXPECT_EQ(character->m_GirlHaveLookList,
              (std::vector<std::string>{"Basic_Acc", "Basic_Hair", "Basic_Top", "Basic_Bottom"}));
    EXPECT_TRUE(character->IsHaveAllPartItems(S::Basic));
    EXPECT_TRUE(character->IsWearAllSameType(S::Basic));
    EXPECT_TRUE(character->IsGirlWearLook(S::Basic, P::Set));
    // Wearing and owning are separate questions: the zeros count as wearing the Basic set, yet the
    // fresh owned list holds the four parts and no Basic_Set entry.
    EXPECT_FALSE(character->IsHaveGirlNormalItem(S::Basic, P::Set));
    EXPECT_EQ(character->GetSavedGirlLookType(), eGirlLookType::NormalLook);
    EXPECT_EQ(character->GetCoupleLookBoy(), eCharacterType::Undefine);
    EXPECT_EQ(character->GetSavedSpecialLookType(), CommonDefine::eGirlSpecialLookType::SPECIAL_LOOK_0);
    EXPECT_EQ(character->GetSavedBoyLookType(eCharacterType::boy_3), eBoyLookType::DefaultLook);
    EXPECT_EQ(character->GetSavedBoyLookIndex(eCharacterType::boy_3), 0);
    // The three tables are loaded in file order.
    ASSERT_EQ(character->m_GirlNormalLookList.size(), 7u);
    EXPECT_EQ(character->m_GirlSpecialLookList.size(), 2u);
    EXPECT_EQ(character->m_GirlCoupleLookList.size(), 12u);
    // The row number is the series number, so row 2 is Spring. Reordering the table would change
    // what the numbers in stored outfits mean.
    EXPECT_EQ(character->GetGirlNormalLookData(2).HairDeco, "deco_blossom");
    EXPECT_EQ(character->GetGirlNormalLookData(0).AccSprite, "");
    EXPECT_EQ(character->GetGirlCoupleLookData(CommonDefine::eGirlCoupleLookType::boy_2_1).SetClothSprite,
              "g_set_couple_2_1");
    EXPECT_EQ(character->GetSpecialLookGroupCount(), 1);
    // Basic items count for no mission.
    EXPECT_EQ(character->GetGirlHaveLookCount(), 0);
    EXPECT_EQ(character->GetBoyHaveLookCount(), 0);
}

// One row of the wearing table: the stored state before, the item picked, and the state after. The
// lists have five slots in the order Set, Acc, Hair, Top, Bottom, and the numbers are series: 0
// Basic, 1 Premium, 2 Spring, 3 Summer. So "0,2,2,3,2" is a Summer top with Spring for the other
// parts and no set marked.
struct WearCase {
    const char* name;
    const char* kind;   // "GirlLookType" before
    const char* worn;   // "GirlWearLookIndexList" before
    const char* prev;   // "GirlPrevWearLookIndexList" before
    S series;
    P part;
    const char* wornAfter;
    const char* prevAfter;
};

// Picking an item toggles it in a normal look: a worn item goes back to Basic, another one
// replaces the slot. A Premium top and an accessory of another series exclude each other, and the
// later pick wins. Outside a normal look the pick builds on the outfit put aside, if there is one,
// and empties that list.
TEST_F(LookRulesTest, WearingRules) {
    // Two rows look alike but take different paths. With "0,1,0,1,0" a Basic accessory is a new
    // pick, so it also removes the Premium top. With "0,0,0,1,0" slot Acc is already 0, so the
    // pick counts as taking it off and the top stays.
    const WearCase cases[] = {
        {"set on", "NormalLook", "0,0,0,0,0", "", S::Spring, P::Set, "2,2,2,2,2", ""},
        {"worn set off", "NormalLook", "2,2,2,2,2", "", S::Spring, P::Set, "0,0,0,0,0", ""},
        {"part over a set", "NormalLook", "2,2,2,2,2", "", S::Summer, P::Top, "0,2,2,3,2", ""},
        {"worn part off", "NormalLook", "2,2,2,2,2", "", S::Spring, P::Top, "0,2,2,0,2", ""},
        {"last part does not mark the set", "NormalLook", "0,2,2,2,0", "", S::Spring, P::Bottom, "0,2,2,2,2", ""},
        {"premium top drops the accessory", "NormalLook", "0,2,0,0,0", "", S::Premium, P::Top, "0,0,0,1,0", ""},
        {"premium top keeps a premium accessory", "NormalLook", "0,1,0,0,0", "", S::Premium, P::Top, "0,1,0,1,0", ""},
        {"accessory drops the premium top", "NormalLook", "0,0,0,1,0", "", S::Spring, P::Acc, "0,2,0,0,0", ""},
        {"basic accessory drops the premium top", "NormalLook", "0,1,0,1,0", "", S::Basic, P::Acc, "0,0,0,0,0", ""},
        {"worn basic accessory is taken off", "NormalLook", "0,0,0,1,0", "", S::Basic, P::Acc, "0,0,0,1,0", ""},
        {"part onto the outfit put aside", "SpecialLook", "0,0,0,0,0", "2,2,2,2,2", S::Summer, P::Hair, "0,2,3,2,2", ""},
        {"set replaces the outfit put aside", "SpecialLook", "0,0,0,0,0", "2,2,2,2,2", S::Basic, P::Set, "0,0,0,0,0", ""},
        {"worn part in a couple look is put on, not off", "CoupleLook", "2,2,2,2,2", "", S::Spring, P::Top, "2,2,2,2,2", ""},
    };
    for (const WearCase& c : cases) {
        // The expectations below are shared by all rows, so the row name is what tells which rule
        // failed.
        SCOPED_TRACE(c.name);
        // All three keys are rewritten for each row, as the previous row has changed them. An
        // empty prev value means no outfit is aside.
        Put("GirlLookType", c.kind);
        Put("GirlWearLookIndexList", c.worn);
        Put("GirlPrevWearLookIndexList", c.prev);
        character->SaveGirlNormalLookWearData(c.series, c.part, false);
        EXPECT_EQ(Stored("GirlWearLookIndexList"), c.wornAfter);
        EXPECT_EQ(Stored("GirlPrevWearLookIndexList"), c.prevAfter);
    }
}

// Putting an item on also adds it to the owned list. New entries go to the end and items already
// owned are not added again, so the list keeps the order in which they were gained.
TEST_F(LookRulesTest, WearingIsOwningInTheOrderGained) {
    character->SaveGirlNormalLookWearData(S::Spring, P::Set, false);
    EXPECT_EQ(Stored("GirlLookHaveData"),
              "Basic_Acc,Basic_Hair,Basic_Top,Basic_Bottom,Spring_Set,Spring_Acc,Spring_Hair,Spring_Top,Spring_Bottom");
    EXPECT_EQ(character->GetGirlHaveLookCount(), 4);  // the Set entry does not count
    // Taking the set off puts the Basic set on, which is itself a gain. Only Basic_Set is
    // appended, since the four Basic parts were owned from the start.
    character->SaveGirlNormalLookWearData(S::Spring, P::Set, false);  // off again: Basic, Basic_Set owned
    EXPECT_EQ(Stored("GirlWearLookIndexList"), "0,0,0,0,0");
    EXPECT_EQ(character->m_GirlHaveLookList.back(), "Basic_Set");
    character->SaveGirlNormalLookWearData(S::Fairy, P::Acc, false);
    EXPECT_TRUE(character->IsHaveGirlLookItem(S::Fairy, P::Acc));
    EXPECT_FALSE(character->IsHaveAllPartItems(S::Fairy));
}

// The last argument decides whether EVENT_CHANGE_GIRL_POSE is raised. The handler checks the store
// from inside the raise, because a listener may read the outfit there and must see the new one.
TEST_F(LookRulesTest, ThePoseEventIsRaisedOnlyWhenAsked) {
    std::vector<std::pair<eGirlLookType, CommonDefine::eCouplePoseType>> raised;
    EventManager::EVENT_CHANGE_GIRL_POSE.Subscribe(this, 1, [&](eGirlLookType k, CommonDefine::eCouplePoseType p) {
        EXPECT_EQ(Stored("GirlWearLookIndexList"), "0,0,0,3,0");  // stored before the raise
        raised.emplace_back(k, p);
    });
    // The three calls put the Summer top on, take it off and put it on again. Only the third asks
    // for the event, at which point slot Top holds 3.
    character->SaveGirlNormalLookWearData(S::Summer, P::Top, false);
    character->SaveGirlNormalLookWearData(S::Summer, P::Top, false);
    character->SaveGirlNormalLookWearData(S::Summer, P::Top, true);
    // The handler captures the local vector by reference, so it has to be removed before the test
    // returns. The same owner and number identify the subscription.
    EventManager::EVENT_CHANGE_GIRL_POSE.Unsubscribe(this, 1);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, eGirlLookType::NormalLook);
    EXPECT_EQ(raised[0].second, CommonDefine::eCouplePoseType::NowPose);
}

// Entering another look moves the normal outfit to the aside list and resets the worn list to
// Basic. SetGirlPrevLook moves it back and empties the aside list.
TEST_F(LookRulesTest, TheOutfitIsPutAsideOnceAndComesBack) {
    Put("GirlWearLookIndexList", "2,2,2,2,2");
    character->SaveGirlPrevLookData();
    EXPECT_EQ(Stored("GirlPrevWearLookIndexList"), "2,2,2,2,2");
    EXPECT_EQ(Stored("GirlWearLookIndexList"), "0,0,0,0,0");
    Put("GirlLookType", "SpecialLook");
    Put("GirlWearLookIndexList", "3,3,3,3,3");
    // Going from one special look to another must not overwrite the outfit aside: the 3s worn here
    // are not saved, and the Spring outfit is still there to return to.
    character->SaveGirlPrevLookData();  // in a special look: the first outfit stays aside
    EXPECT_EQ(Stored("GirlPrevWearLookIndexList"), "2,2,2,2,2");
    character->SetGirlPrevLook();
    EXPECT_EQ(Stored("GirlWearLookIndexList"), "2,2,2,2,2");
    EXPECT_EQ(Stored("GirlPrevWearLookIndexList"), "");
    character->SetGirlPrevLook();  // nothing aside: nothing changes
    EXPECT_EQ(Stored("GirlWearLookIndexList"), "2,2,2,2,2");
}

// Saving a couple look leaves the PrevLook keys alone, so they still name the SpinOffLook saved
// before it. That is the look a boy returns to when the couple ends.
TEST_F(LookRulesTest, BoyLooksKeepTheLastNonCoupleLook) {
    character->SaveBoyLook(eCharacterType::boy_2, eBoyLookType::SpinOffLook, 1);
    character->SaveBoyLook(eCharacterType::boy_2, eBoyLookType::CoupleLook, 1);
    EXPECT_EQ(Stored("LookType_boy_2"), "CoupleLook");
    EXPECT_EQ(Stored("LookDataIndex_boy_2"), "1");
    EXPECT_EQ(Stored("PrevLookType_boy_2"), "SpinOffLook");
    EXPECT_EQ(Stored("PrevLookDataIndex_boy_2"), "1");
    std::vector<std::tuple<eCharacterType, eBoyLookType, int>> raised;
    EventManager::EVENT_SELECT_BOY_LOOK.Subscribe(this, 2, [&](eCharacterType b, eBoyLookType k, int i) {
        raised.emplace_back(b, k, i);
    });
    character->SetBoyPrevLook(eCharacterType::boy_2, false);
    EXPECT_TRUE(raised.empty());
    // With true, the earlier look is announced through EVENT_SELECT_BOY_LOOK, carrying the boy,
    // the type and the index.
    character->SetBoyPrevLook(eCharacterType::boy_2, true);
    EventManager::EVENT_SELECT_BOY_LOOK.Unsubscribe(this, 2);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], std::make_tuple(eCharacterType::boy_2, eBoyLookType::SpinOffLook, 1));
    // Through the model's own handler, which ran first, the look is saved again.
    EXPECT_EQ(Stored("LookType_boy_2"), "SpinOffLook");
}

// Keys are built from the character's name, so characters without looks must be filtered out or
// stray keys would land in the save. Both ways in are tried: a direct call with Undefine, and the
// event with npc_3.
TEST_F(LookRulesTest, OnlyTheSixBoysHaveLookKeys) {
    character->SaveBoyLook(eCharacterType::Undefine, eBoyLookType::SpinOffLook, 1);
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(eCharacterType::npc_3, eBoyLookType::CoupleLook, 0);
    EXPECT_EQ(Stored("LookType_Undefine"), "absent");
    EXPECT_EQ(Stored("PrevLookType_Undefine"), "absent");
    EXPECT_EQ(Stored("LookType_npc_3"), "absent");
}

// Checks the order of effects by recording the store at the moment the couple event arrives. By
// then CoupleLookBoyType is already Undefine, while boy_4's new look is not yet written; it is
// saved only after the couple has ended.
TEST_F(LookRulesTest, ANonCoupleLookForTheCoupleBoyEndsTheCoupleFirst) {
    Put("CoupleLookBoyType", "boy_4");
    std::vector<std::string> order;
    EventManager::EVENT_SELECT_COUPLE_BOY.Subscribe(this, 3, [&](eCharacterType b) {
        order.push_back("couple " + std::string(EnumName(b)) + " with " + Stored("CoupleLookBoyType") + " look " +
                        Stored("LookType_boy_4"));
    });
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(eCharacterType::boy_4, eBoyLookType::SpinOffLook, 1);
    EventManager::EVENT_SELECT_COUPLE_BOY.Unsubscribe(this, 3);
    EXPECT_EQ(order, std::vector<std::string>{"couple Undefine with Undefine look absent"});
    EXPECT_EQ(Stored("LookType_boy_4"), "SpinOffLook");
}

TEST_F(LookRulesTest, SpecialLookListsAndTheWornOnceList) {
    character->SetAddHaveBoysSpecialLookIndex(eCharacterType::boy_1, 0);
    // The boys' list puts a comma before each entry, even the first, so a stored list starts with
    // an empty field. The format is kept as it stands because it is what saves contain.
    EXPECT_EQ(Stored("BoyHaveSpecialLookIndexList"), ",boy_1-0");
    character->SetAddHaveBoysSpecialLookIndex(eCharacterType::boy_3, 1);
    EXPECT_EQ(Stored("BoyHaveSpecialLookIndexList"), ",boy_1-0,boy_3-1");
    // This count is 3 for two looks because the empty field before the first comma is included.
    // GetBoyHaveLookCount below gives 2 for the same list.
    EXPECT_EQ(character->GetHaveBoySpecialLookCount(), 3);
    EXPECT_TRUE(character->IsHaveBoySpecialLook(eCharacterType::boy_3, 1));
    EXPECT_EQ(character->GetBoyHaveLookCount(), 2);
    character->SetRemoveBoySpecialLookIndex(eCharacterType::boy_1, "0");
    EXPECT_EQ(Stored("BoyHaveSpecialLookIndexList"), ",boy_3-1");

    EXPECT_EQ(character->GetHaveGirlSpecialLookCount(), 0);
    character->SetAddHaveGirlSpecialLookIndex(1);
    // The girl's list keeps duplicates and has no leading comma. Removing takes out one entry, so
    // "1,1" becomes "1" and look 1 is still owned.
    character->SetAddHaveGirlSpecialLookIndex(1);
    EXPECT_EQ(Stored("GirlHaveSpecialLookIndexList"), "1,1");
    character->SetRemoveGirlSpecialLookIndex(1);
    EXPECT_EQ(Stored("GirlHaveSpecialLookIndexList"), "1");
    EXPECT_TRUE(character->IsHaveGirlSpecialLook(1));
    EXPECT_FALSE(character->IsHaveGirlSpecialLook(0));

    EXPECT_FALSE(character->IsWearSpecialLook("16_1"));
    character->SaveWearSpecialLook("16_1");
    character->SaveWearSpecialLook("0_SpecialLook_1");
    EXPECT_EQ(Stored("wearSpecial"), "16_1,0_SpecialLook_1");
    EXPECT_TRUE(character->IsWearSpecialLook("0_SpecialLook_1"));

    character->SetBoyHaveItem(eCharacterType::boy_3, eBoyLookType::CoupleLook, 1);
    // The spelling of the flag differs by key: this one is stored as "true", the spin-off
    // accessory keys below as "True". Code comparing the raw strings must respect that.
    EXPECT_EQ(Stored("HaveBoyLook_boy_3_CoupleLook_1"), "true");
    EventManager::EVENT_BUY_SPINOFF_ACC.Raise(eCharacterType::boy_5);
    EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(eCharacterType::boy_5, true);
    EXPECT_EQ(Stored("HaveSpinOffAcc_boy_5"), "True");
    EXPECT_EQ(Stored("WearSpinOffAcc_boy_5"), "True");
    // A couple look counts in both missions.
    EXPECT_EQ(character->GetBoyHaveLookCount(), 3);
    EXPECT_EQ(character->GetGirlHaveLookCount(), 2);  // special look 1 and boy_3's couple look
}

// The total is recomputed from the owned list, not the worn one, and also kept as text in
// m_AttractionValue without trailing zeros, as in "4" and "4.5".
TEST_F(LookRulesTest, AttractionIsCappedWithHalvesToEven) {
    // Basic parts: 1 each.
    EXPECT_FLOAT_EQ(character->GetGirlAttractionValue(), 4);
    EXPECT_EQ(character->m_AttractionValue, "4");
    EXPECT_EQ(character->GetCurGrilAttractionPercent(), 4);
    // Summer holds the fraction; Set entries add nothing; NULL is skipped.
    Own("Basic_Acc,NULL,Summer_Set,Summer_Bottom");
    EXPECT_FLOAT_EQ(character->GetGirlAttractionValue(), 4.5f);
    EXPECT_EQ(character->m_AttractionValue, "4.5");
    // Every item: 116.5, capped at 100.
    std::string all;
    // Builds all 35 series and part names. The empty check keeps a comma from being put before the
    // first.
    for (const char* s : {"Basic", "Premium", "Spring", "Summer", "Fall", "Winter", "Fairy"})
        for (const char* p : {"Set", "Acc", "Hair", "Top", "Bottom"}) all += std::string(all.empty() ? "" : ",") + s + "_" + p;
    Own(all);
    EXPECT_FLOAT_EQ(character->GetGirlAttractionValue(), 100);
    EXPECT_FLOAT_EQ(character->GetCurGirlAttractionRate(), 1);
    EXPECT_EQ(character->GetCurGrilAttractionPercent(), 100);
    // 12.5 of 100 gives 12, 37.5 gives 38.
    Own("Fairy_Top,Fairy_Hair,Summer_Bottom,Fairy_Acc,Spring_Top,Basic_Top,Winter_Hair,Spring_Bottom");  // 37.5
    // Halves go to the even neighbour: 37.5 rises to 38, but 12.5 below falls to 12, where
    // ordinary rounding up would give 13.
    EXPECT_EQ(character->GetCurGrilAttractionPercent(), 38);
    Own("Spring_Hair,Spring_Top,Summer_Bottom,Basic_Hair");  // 12.5
    EXPECT_EQ(character->GetCurGrilAttractionPercent(), 12);
    // Takes the stored text form and limits it to 0 to 100.
    EXPECT_EQ(CharacterData::ClampPercentRange("-3"), 0);
    EXPECT_EQ(CharacterData::ClampPercentRange("140"), 100);
}

// The item is already owned when its gain is announced, so the total must not add the gain again:
// 4 + 3.5 is 7.5, not 11. With false as the second argument nothing is announced.
TEST_F(LookRulesTest, TheAnnouncedTotalIsTheCappedValueWithTheGainCountedOnce) {
    std::vector<std::pair<std::string, std::string>> announced;
    EventManager::EVENT_CHANGE_ATTRACTION_VALUE.Subscribe(this, 4, [&](const std::string& gain, const std::string& total) {
        announced.emplace_back(gain, total);
    });
    character->SaveGirlNormalLookWearData(S::Summer, P::Bottom, false);  // owned now: 4 + 3.5
    character->SetGirlAttractionValue(3.5f, true);
    character->SetGirlAttractionValue(3.5f, false);
    EventManager::EVENT_CHANGE_ATTRACTION_VALUE.Unsubscribe(this, 4);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], std::make_pair(std::string("3.5"), std::string("7.5")));
    EXPECT_EQ(character->m_AttractionValue, "7.5");
}

// Stored text is checked on reading, so a damaged save gives a usable default instead of an index
// outside a table.
TEST_F(LookRulesTest, BadStoredValuesReadAsTheirDefaults) {
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"GirlWearLookIndexList", "9,x,-1,2"}, {"GirlLookType", "Cape"},    {"GirlLookType", "NowLook"},
        {"CoupleLookBoyType", "npc_2"},       {"CoupleLookBoyType", "??"}, {"GirlCoupleLookIndex", "12"},
        {"GirlCoupleLookIndex", "-4"},        {"GirlSpecialLookIndex", "7"}, {"GirlSpecialLookIndex", "MAXCOUNT"},
        {"LookType_boy_1", "Undefine"},       {"LookDataIndex_boy_1", "-2"},
    };
    // Rows with the same key overwrite each other, so only the last value stays. That is why
    // several keys are Put again below before being checked.
    for (const Case& c : cases) Put(c.key, c.value);
    // 9 is beyond the last series, x is no number and -1 is negative, so these three read as 0.
    // The 2 is kept, and the missing fifth slot is filled with 0.
    EXPECT_EQ(character->GetGirlNormalLookWearDataArr(), (std::vector<std::string>{"0", "0", "0", "2", "0"}));
    Put("GirlLookType", "Cape");
    EXPECT_EQ(character->GetSavedGirlLookType(), eGirlLookType::NormalLook);
    Put("GirlLookType", "NowLook");
    EXPECT_EQ(character->GetSavedGirlLookType(), eGirlLookType::NormalLook);
    Put("CoupleLookBoyType", "npc_2");
    EXPECT_EQ(character->GetCoupleLookBoy(), eCharacterType::Undefine);
    Put("GirlCoupleLookIndex", "12");
    EXPECT_EQ(character->GetSavedGirlCoupleLookType(), CommonDefine::eGirlCoupleLookType::boy_1_0);
    Put("GirlCoupleLookIndex", "13");
    // Not every number past the twelve looks falls back to the first: 12 reads as boy_1_0, but 13
    // reads as Undefine, so callers can still meet that value.
    EXPECT_EQ(character->GetSavedGirlCoupleLookType(), CommonDefine::eGirlCoupleLookType::Undefine);
    Put("GirlSpecialLookIndex", "7");
    EXPECT_EQ(character->GetSavedSpecialLookType(), CommonDefine::eGirlSpecialLookType::SPECIAL_LOOK_0);
    Put("GirlSpecialLookIndex", "1");
    EXPECT_EQ(character->GetSavedSpecialLookType(), CommonDefine::eGirlSpecialLookType::SPECIAL_LOOK_1);
    Put("GirlSpecialLookIndex", "SPECIAL_LOOK_1");
    // The special look is accepted both as a number and as its enum name.
    EXPECT_EQ(character->GetSavedSpecialLookType(), CommonDefine::eGirlSpecialLookType::SPECIAL_LOOK_1);
    EXPECT_EQ(character->GetSavedBoyLookType(eCharacterType::boy_1), eBoyLookType::DefaultLook);
    EXPECT_EQ(character->GetSavedBoyLookIndex(eCharacterType::boy_1), 0);
    // A short worn list is padded, so wearing writes all five slots.
    Put("GirlWearLookIndexList", "2,2");
    // "2,2" counts as "2,2,0,0,0". The Spring top fills the fourth slot and the set mark is
    // cleared.
    character->SaveGirlNormalLookWearData(S::Spring, P::Top, false);
    EXPECT_EQ(Stored("GirlWearLookIndexList"), "0,2,0,2,0");
}

// Without tables there is no positive cap to divide by. The rate must then be a plain 0, since 0
// divided by 0 in floating point is not a number and would spread into the percent.
TEST_F(LookRulesTest, ANonPositiveCapGivesRateZero) {
    g.host->on.LanguageFolder = [] { return std::string("XX"); };  // no tables at all
    EXPECT_FLOAT_EQ(character->GetCurGirlAttractionRate(), 0);
    EXPECT_EQ(character->GetCurGrilAttractionPercent(), 0);
}

TEST_F(LookRulesTest, TheChineseTablesHaveTheSameShape) {
    g.host->on.LanguageFolder = [] { return std::string("TW"); };
    // The model keeps its tables in memory, so changing the language folder needs this reload to
    // take effect.
    character->RefreshGirlNormalLookItem();
    EXPECT_EQ(character->m_GirlNormalLookList.size(), 7u);
    EXPECT_EQ(character->m_GirlSpecialLookList.size(), 2u);
    EXPECT_EQ(character->m_GirlCoupleLookList.size(), 12u);
    EXPECT_EQ(character->GetGirlNormalLookData(3).ItemType, "夏");
    // The total is the same as in English although ItemType is translated, so owned entries such
    // as Basic_Acc still find their values.
    EXPECT_FLOAT_EQ(character->GetGirlAttractionValue(), 4);
}

}  // namespace
}  // namespace hl

namespace hl {
namespace {

TEST_F(LookRulesTest, SpecialLookItemsReadInBothTableForms) {
    for (const char* language : {"EN", "TW"}) {
        // No model reload is needed here, as the loader asks for the folder on each call. The
        // pointer is captured by value and refers to a string literal, so it stays valid after the
        // loop step.
        g.host->on.LanguageFolder = [language] { return std::string(language); };
        const auto rows = LoadGirlSpecialLookItems();
        ASSERT_EQ(rows.size(), 2u) << language;
        EXPECT_EQ(rows[1].IconSprite, "g_set_special_1_icon");
        EXPECT_EQ(rows[1].AttractionValue, "15");
    }
    // Covers the conversions on a plain array: quotation marks inside the text are stripped, the
    // number 3 becomes "3", and a missing field reads as empty text.
    const auto array = ParseGirlSpecialLookItems(nlohmann::json::parse(
        R"([{"IconSprite": "\"a\"", "AttractionValue": 3}, {"IconSprite": "b"}])"));
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array[0].IconSprite, "a");
    EXPECT_EQ(array[0].AttractionValue, "3");
    EXPECT_EQ(array[1].AttractionValue, "");
    // A null document gives no rows rather than an exception.
    EXPECT_TRUE(ParseGirlSpecialLookItems(nullptr).empty());
}

}  // namespace
}  // namespace hl
