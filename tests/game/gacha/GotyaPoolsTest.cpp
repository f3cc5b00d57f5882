// The five prize pools: draw, bounds, save, forget and take-back, with saved lists that hold
// repeated, empty and unknown entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/CharacterData.h"
#include "tests/game/gacha/GachaFixture.h"

namespace hl::test {
namespace {

// Joins the 25 ids "0_0" to "4_4" without the given one. An id that matches none of them gives the
// full list.
std::string AllInteriorBut(const std::string& missing) {
    std::vector<std::string> ids;
    for (int d = 0; d < 5; ++d)
        for (int s = 0; s < 5; ++s)
            if (std::to_string(d) + "_" + std::to_string(s) != missing) ids.push_back(std::to_string(d) + "_" + std::to_string(s));
    return SaveText::JoinList(ids);
}

// The same for the items 0 to 19; -1 leaves nothing out.
std::string AllItemsBut(int missing) {
    std::vector<std::string> ids;
    for (int i = 0; i < 20; ++i)
        if (i != missing) ids.push_back(std::to_string(i));
    return SaveText::JoinList(ids);
}

class GotyaPools : public GachaFixture {
protected:
    // The cast gives both branches of the conditional the shared base type, since two different
    // derived pointers have none by themselves. The scene keeps ownership.
    GotyaRoomListPool* Room(bool interior) {
        return interior ? static_cast<GotyaRoomListPool*>(scene->interiorMngr.get()) : scene->decoItemMngr.get();
    }
};

// Each case runs one whole batch: draw, save, take back. The take-back also empties the batch, so
// the next case starts with only its own saved list.
TEST_F(GotyaPools, RoomPoolsDrawWhatIsLeftAndSaveIt) {
    struct Case {
        const char* name;
        bool interior;
        std::string saved;
        // More draws than wins means that the pool ran out on the way and the extra draw has to
        // fail.
        int draws;
        int wins;
        bool fullAfter;
        std::string savedAfter;  // empty: only checked for its count of new ids
        std::string icon;        // of the last win; empty: not checked
    };
    const std::string interior24 = AllInteriorBut("4_4"), items19 = AllItemsBut(17);
    // A new id is appended to the saved text as it stands, so a list ending in a comma gets
    // ",,4_4". Fullness counts distinct known ids: "99,abc" plus 19 items makes 21 entries, yet
    // item 17 is still free.
    const Case cases[] = {
        {"empty save", true, "", 1, 1, false, "", ""},
        {"24 owned: the 25th, then full", true, interior24, 2, 1, true, interior24 + ",4_4", "Icon_Vivid_Bed"},
        {"repeats and empties count once", true, ",," + interior24 + ",0_0,0_0,", 1, 1, true,
         ",," + interior24 + ",0_0,0_0,,4_4", "Icon_Vivid_Bed"},
        {"all 25 owned", true, interior24 + ",4_4", 1, 0, true, interior24 + ",4_4", ""},
        {"19 items: the last, then full", false, items19, 2, 1, true, items19 + ",17", "Icon_Item_Carpet"},
        {"unknown ids are no items", false, "99,abc," + items19, 1, 1, true, "99,abc," + items19 + ",17",
         "Icon_Item_Carpet"},
        {"Vintage pieces when nothing is stored", true, AllInteriorBut("0_2"), 1, 1, true,
         AllInteriorBut("0_2") + ",0_2", "Icon_Vintage_BookShelf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GotyaRoomListPool* pool = Room(c.interior);
        const std::string key = c.interior ? "InteriorHaveItemList" : "DecoItemHaveList";
        Save(key, c.saved);
        int wins = 0;
        // A failed draw returns false and adds 0.
        for (int i = 0; i < c.draws; ++i) wins += pool->SaveAndSetGotya();
        EXPECT_EQ(wins, c.wins);
        // The saved list is still unchanged here, so the pool must count the batch's unsaved wins
        // as owned.
        EXPECT_EQ(pool->CheckHaveAllItem(), c.fullAfter);
        if (!c.icon.empty()) {
            EXPECT_EQ(pool->m_GotyaItemInfo.iconSpriteName, c.icon);
        }
        EXPECT_EQ(Saved(key), c.saved);  // nothing is written before the batch's save
        pool->EventSaveGotyaItem();
        if (!c.savedAfter.empty()) {
            EXPECT_EQ(Saved(key), c.savedAfter);
        } else {
            // With an empty save the drawn id is random, so only the number of ids can be checked.
            EXPECT_EQ(GotyaRoomListPool::ReadList(Saved(key)).size(), static_cast<size_t>(c.wins));
        }
        // Take-back: one occurrence of each won id leaves; the empties go with the rewrite.
        pool->EventRemoveResultItem();
        EXPECT_TRUE(pool->compList().empty());
        // Parsed lists are compared because the text may differ: the rewrite drops empty entries
        // but keeps repeated ids, such as the extra "0_0" entries.
        std::vector<std::string> expected = GotyaRoomListPool::ReadList(c.saved);
        EXPECT_EQ(GotyaRoomListPool::ReadList(Saved(key)), expected);
        EXPECT_EQ(Saved(key).find(",,"), std::string::npos);
    }
}

TEST_F(GotyaPools, RoomPoolNamesAndForget) {
    // Leaving one id free makes the random draw predictable.
    Save("InteriorHaveItemList", AllInteriorBut("2_4"));
    ASSERT_TRUE(scene->interiorMngr->SaveAndSetDecoInteriorGotya());
    EXPECT_EQ(scene->interiorMngr->m_RandomInteriorItem, "2_4");
    EXPECT_EQ(scene->interiorMngr->m_GotyaItemInfo.itemName, "Nature Bed");
    EXPECT_EQ(scene->interiorMngr->m_GotyaItemInfo.typeName, "Interior");
    // Forgotten prizes stay granted and are no longer part of a batch.
    scene->interiorMngr->EventSaveGotyaItem();
    scene->interiorMngr->EventResetSaveGotyaItem();
    // The reset emptied the batch, so this take-back finds nothing to remove and 2_4 stays saved.
    scene->interiorMngr->EventRemoveResultItem();
    EXPECT_EQ(Saved("InteriorHaveItemList"), AllInteriorBut("2_4") + ",2_4");
    // A take-back removes one occurrence of an id the list holds twice.
    Save("DecoItemHaveList", AllItemsBut(7));
    ASSERT_TRUE(scene->decoItemMngr->SaveAndSetDecoItemGotya());
    scene->decoItemMngr->EventSaveGotyaItem();
    // A second 7 now stands in the list, while the batch holds only one.
    Save("DecoItemHaveList", Saved("DecoItemHaveList") + ",7");
    scene->decoItemMngr->EventRemoveResultItem();
    EXPECT_EQ(Saved("DecoItemHaveList"), AllItemsBut(7) + ",7");
}

TEST_F(GotyaPools, RoomPoolsPickUniformlyAmongTheFree) {
    // Cuts the full list "0,1,...,19" just before ",16", leaving items 16 to 19 free.
    Save("DecoItemHaveList", AllItemsBut(-1).substr(0, AllItemsBut(-1).rfind(",16")));  // 0..15 owned
    std::vector<int> wins(20, 0);
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(scene->decoItemMngr->SaveAndSetDecoItemGotya());
        ++wins[static_cast<size_t>(EnumValue(scene->decoItemMngr->randItemValue))];
        // Dropping the win without saving it keeps the same four items free in each round. Without
        // this the fifth draw would find the pool full.
        scene->decoItemMngr->EventResetSaveGotyaItem();
    }
    for (int i = 0; i < 16; ++i) EXPECT_EQ(wins[static_cast<size_t>(i)], 0) << i;
    // Each free item should win about 400 / 4 = 100 times, so more than 60 leaves wide room for
    // chance.
    for (int i = 16; i < 20; ++i) EXPECT_GT(wins[static_cast<size_t>(i)], 60) << i;
}

TEST_F(GotyaPools, AlbumKeysAddAtSaveAndLeaveAtTakeBack) {
    struct Case {
        int won;
        int start;
    };
    // The case with no wins checks that saving and taking back an empty batch leave the count
    // alone.
    for (const Case& c : {Case{3, 0}, Case{0, 2}, Case{6, 1}}) {
        SCOPED_TRACE(c.won);
        goods().canOpenKeyValue(std::to_string(c.start));
        GotyaAlbumKeyManager* pool = scene->albumKeyMngr.get();
        for (int i = 0; i < c.won; ++i) {
            const GotyaItemInfo* info = pool->DoAlbumKeyGotya();
            EXPECT_EQ(info->iconSpriteName, "image_key_1");
            EXPECT_EQ(info->itemName, "Album Key");
        }
        // Keys can be won without limit, so this pool does not become full even with six in the
        // batch.
        EXPECT_FALSE(pool->CheckHaveAllItem());
        pool->EventSaveGotyaItem();
        // Six keys won on top of one give 7 at the save, and the take-back returns the count to 1.
        EXPECT_EQ(Keys(), c.start + c.won);
        pool->EventRemoveResultItem();
        EXPECT_EQ(Keys(), c.start);
        EXPECT_EQ(pool->m_CompGotyaKeyCount, 0);
    }
}

TEST_F(GotyaPools, InvitationsOfTheBoysLeft) {
    GotyaInviteTicketManager* pool = scene->inviteTicketMngr.get();
    // With boy_6 below, this leaves boy_1 as the only one who can be drawn.
    for (const char* boy : {"boy_2", "boy_3", "boy_4", "boy_5"}) Save(CharacterKeys::kIsInvite.With({boy}).name, "true");
    Save("boy_6_isInvite", "TRUE");  // any case reads as invited
    EXPECT_FALSE(pool->CheckHaveAllItem());
    const GotyaItemInfo* info = pool->DoInviteTicketGotya();
    ASSERT_NE(info, nullptr);
    // Ticket icons count from 0 and boys from 1, so boy_1 has ticket_0.
    EXPECT_EQ(info->iconSpriteName, "ticket_0");
    EXPECT_EQ(info->itemName, "Invitation for Kai");
    EXPECT_EQ(info->typeName, "Invitation");
    EXPECT_TRUE(pool->CheckHaveAllItem());  // the batch holds the last boy
    EXPECT_EQ(Saved("boy_1_isInvite"), "<absent>");
    pool->EventSaveGotyaItem();
    EXPECT_EQ(Saved("boy_1_isInvite"), "true");
    EXPECT_EQ(Saved("boy_6_isInvite"), "TRUE");  // already invited: left as it is
    pool->EventRemoveResultItem();
    // The take-back writes "false" and does not restore the absent key.
    EXPECT_EQ(Saved("boy_1_isInvite"), "false");
    EXPECT_FALSE(pool->CheckHaveAllItem());
    // Won and forgotten: kept.
    pool->DoInviteTicketGotya();
    // Once the batch is forgotten, only the saved flag can make the pool full, so the check below
    // proves that the save was kept.
    pool->EventSaveGotyaItem();
    pool->EventResetSaveGotyaItem();
    EXPECT_TRUE(pool->CheckHaveAllItem());
}

// A take-back without a save before it still writes the flag of the boy in the batch.
TEST_F(GotyaPools, InvitationTakenBackNeverWrittenBefore) {
    GotyaInviteTicketManager* pool = scene->inviteTicketMngr.get();
    const GotyaItemInfo* info = pool->DoInviteTicketGotya();
    ASSERT_NE(info, nullptr);
    // Skips the seven characters of "ticket_" and adds 1: "ticket_3" belongs to boy_4.
    const std::string boy = "boy_" + std::to_string(std::stoi(info->iconSpriteName.substr(7)) + 1);
    EXPECT_EQ(Saved(boy + "_isInvite"), "<absent>");
    pool->EventRemoveResultItem();
    EXPECT_EQ(Saved(boy + "_isInvite"), "false");
}

TEST_F(GotyaPools, SpecialLooksFromTheSideThatHasSomeLeft) {
    using eCharacterType = CommonDefine::eCharacterType;
    CharacterData& looks = *data().characterData;
    GotyaSpecialClothManager* pool = scene->specialClothMngr.get();
    struct Case {
        const char* name;
        bool ownBoys;
        bool ownGirl;
        const char* expectSide;  // "girl", "boy" or "" for none
    };
    const Case cases[] = {{"every boy look owned", true, false, "girl"},
                          {"every heroine look owned", false, true, "boy"},
                          {"everything owned", true, true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string boys, girls;
        // Six boys with two looks each make twelve ids.
        if (c.ownBoys)
            for (int b = 0; b < 6; ++b)
                for (int i = 0; i < 2; ++i)
                    boys = SaveText::AppendToList(boys, std::string(EnumName(static_cast<eCharacterType>(b))) + "-" +
                                                            std::to_string(i));
        if (c.ownGirl) girls = "0,1";
        Save("BoyHaveSpecialLookIndexList", boys);
        Save("GirlHaveSpecialLookIndexList", girls);
        // The counters are read before the draws, so the checks below measure only this case's
        // change.
        const int boyMission = std::stoi(data().GetData("MissionBoyLook", "0"));
        const int girlMission = std::stoi(data().GetData("MissionGirlLook", "0"));
        int wins = 0;
        // Twelve is the size of the larger side. On the heroine's side the third draw returns null
        // and ends the loop after two wins.
        for (int i = 0; i < 12 && pool->DoSpecialClothGotya(); ++i) {
            ++wins;
            const std::string& name = pool->m_GotyaItemInfo.itemName;
            // The name tells the side: the heroine's looks contain "Dress", the boys' a
            // possessive.
            EXPECT_NE(name.find(c.expectSide == std::string("girl") ? "Dress" : "'s"), std::string::npos) << name;
            EXPECT_EQ(pool->m_GotyaItemInfo.typeName, "Special Look");
        }
        EXPECT_EQ(wins, c.expectSide == std::string("girl") ? 2 : c.expectSide == std::string("boy") ? 12 : 0);
        EXPECT_TRUE(pool->CheckHaveAllItem());
        pool->EventSaveGotyaItem();
        // After the save both sides are complete, whether a look was owned before or has just been
        // won.
        EXPECT_TRUE(looks.IsHaveGirlSpecialLook(1));
        EXPECT_TRUE(looks.IsHaveBoySpecialLook(eCharacterType::boy_6, 1));
        const bool girlSide = c.expectSide == std::string("girl"), boySide = c.expectSide == std::string("boy");
        // Only looks won in the batch raise a mission counter; those already in the save do not.
        EXPECT_EQ(std::stoi(data().GetData("MissionGirlLook", "0")), girlMission + (girlSide ? 2 : 0));
        EXPECT_EQ(std::stoi(data().GetData("MissionBoyLook", "0")), boyMission + (boySide ? 12 : 0));
        pool->EventRemoveResultItem();
        // The take-back removes the looks won here and keeps those that were owned before.
        EXPECT_EQ(looks.IsHaveGirlSpecialLook(1), c.ownGirl);
        EXPECT_EQ(looks.IsHaveBoySpecialLook(eCharacterType::boy_6, 1), c.ownBoys);
        EXPECT_EQ(std::stoi(data().GetData("MissionBoyLook", "0")), boyMission);
        EXPECT_EQ(std::stoi(data().GetData("MissionGirlLook", "0")), girlMission);
    }
}

TEST_F(GotyaPools, SpecialLookIconsComeFromTheTables) {
    Save("GirlHaveSpecialLookIndexList", "1");
    Save("BoyHaveSpecialLookIndexList", "");
    // Only heroine look 0 is left on her side; the boys' side has twelve.
    std::vector<std::string> icons;
    // One heroine look and twelve for the boys make 13 draws. Nothing is saved between them, so
    // the batch itself has to keep a look from coming twice.
    for (int i = 0; i < 13; ++i) {
        ASSERT_NE(scene->specialClothMngr->DoSpecialClothGotya(), nullptr);
        icons.push_back(scene->specialClothMngr->m_GotyaItemInfo.iconSpriteName);
    }
    // Sorting puts the single "g_" icon after those of the boys, and it brings equal names
    // together, which std::unique needs to find repeats.
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(icons.front(), "b1_speciallook_0_icon");
    EXPECT_EQ(icons.back(), "g_set_special_0_icon");
    EXPECT_EQ(std::unique(icons.begin(), icons.end()), icons.end());
    // The fourteenth draw has nothing left on either side.
    EXPECT_EQ(scene->specialClothMngr->DoSpecialClothGotya(), nullptr);
}

}  // namespace
}  // namespace hl::test
