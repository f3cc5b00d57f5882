// Screen selections and settings: fresh defaults, stored texts, the reward pack list, the
// attendance counter, the device-only album mark and the room's first-visit prompt.
#include "game/playerdata/UIData.h"

#include <gtest/gtest.h>

#include "tests/game/playerdata/PlayerDataFixture.h"

namespace hl {
namespace {

// Settings are checked both through the getters and as raw saved text, as the text is what an
// existing save holds.
class UIDataTest : public test::PlayerModelTest<UIData> {
protected:
    UIData*& ui = model;
};

TEST_F(UIDataTest, AFreshSaveReadsTheDefaults) {
    EXPECT_EQ(ui->BgmVolume(), 1.0f);
    EXPECT_EQ(ui->SfxVolume(), 1.0f);
    EXPECT_TRUE(ui->vibrateState());
    EXPECT_EQ(ui->dailyBonusGotya(), 0);
    EXPECT_EQ(ui->GetLastBonusGotyaTime(), "");
    EXPECT_TRUE(ui->GetRewardPack().empty());
    EXPECT_FALSE(ui->GetIsDoingReview());
    // The count starts at -1 while the index below starts at 0, so a count of 0 already means one
    // attendance.
    EXPECT_EQ(ui->GetSpecialAttendanceRewardCount(), -1);
    EXPECT_EQ(ui->GetSpecialAttendanceRewardIndex(), 0);
    EXPECT_FALSE(ui->GetNewAlbumStory());
    EXPECT_EQ(ui->lastWaitRoomType(), HubScreenTypes::eWaitPlaceType::OutSide);
    EXPECT_EQ(ui->albumInduceIndex, -1);
    EXPECT_EQ(ui->openForceTapType, HubScreenTypes::eOpenTapType::Undefine);
}

// Numbers are stored in their short form, 1.0f as "1", and flags as "True" or "False".
TEST_F(UIDataTest, SettingsAreStoredAsTheirTexts) {
    ui->BgmVolume(0.5f);
    ui->SfxVolume(1.0f);
    ui->vibrateState(false);
    ui->dailyBonusGotya(2);
    ui->SaveDoingReview(true);
    ui->SaveSpecialAttenanceRewardIndex(4);
    EXPECT_EQ(Stored("BgmVolume"), "0.5");
    EXPECT_EQ(Stored("SfxVolume"), "1");
    EXPECT_EQ(Stored("VibrateState"), "False");
    EXPECT_EQ(Stored("DailyBonusGotya"), "2");
    EXPECT_EQ(Stored("isReview"), "True");
    EXPECT_EQ(Stored("specialAttendIndex"), "4");
    EXPECT_EQ(ui->BgmVolume(), 0.5f);
    EXPECT_FALSE(ui->vibrateState());
    EXPECT_TRUE(ui->GetIsDoingReview());
    // 0.5 is exact in binary and would survive most roundings. 0.3 is not, so the exact comparison
    // below holds only if the text carries enough digits.
    ui->BgmVolume(0.3f);
    EXPECT_EQ(ui->BgmVolume(), 0.3f);  // the text reads back as the same float
}

TEST_F(UIDataTest, RewardPackKeepsOrderAndRemovesTheFirstOccurrence) {
    ui->SaveRewardPackItem("a");
    ui->SaveRewardPackItem("b");
    ui->SaveRewardPackItem("a");
    EXPECT_EQ(Stored("rewardPack"), "a,b,a");
    // Only the first "a" goes: "a,b,a" becomes "b,a", and the later one keeps its place.
    ui->RemoveRewardPackItem("a");
    EXPECT_EQ(Stored("rewardPack"), "b,a");
    // Removing a name that is not in the list changes nothing.
    ui->RemoveRewardPackItem("zzz");
    EXPECT_EQ(Stored("rewardPack"), "b,a");
    EXPECT_EQ(ui->GetRewardPack(), (std::vector<std::string>{"b", "a"}));
    ui->RemoveRewardAllPackItem();
    EXPECT_EQ(Stored("rewardPack"), "");
    // The empty text must read as no packs, not as one pack with an empty name.
    EXPECT_TRUE(ui->GetRewardPack().empty());
}

TEST_F(UIDataTest, SpecialAttendanceCountsFromMinusOne) {
    // The call returns the count after adding one: -1 + 1 = 0 on a fresh save, then 1.
    EXPECT_EQ(ui->SaveSpecialAttendancePlus(), 0);
    EXPECT_EQ(ui->SaveSpecialAttendancePlus(), 1);
    EXPECT_EQ(Stored("SpecialAttendDayCheck"), "1");
}

TEST_F(UIDataTest, TheNewAlbumMarkStaysOnTheDeviceAndARestoreDropsIt) {
    ui->SaveNewAlbumStory(true);
    // A setting that does belong to the aggregate, for comparison. Its default is true, so false
    // after the restore shows that it came back from the cloud text.
    ui->vibrateState(false);
    EXPECT_TRUE(ui->GetNewAlbumStory());
    // The mark is absent from the aggregate from which the cloud text is made, so the restore
    // below cannot bring it back and it reads as its default, false.
    EXPECT_FALSE(g.data->SaveDataArr.Find("newAlbumStory"));
    const std::string cloud = g.data->SaveAllDatas();
    g.data->SaveLocalDataByCloud(cloud);
    EXPECT_FALSE(ui->GetNewAlbumStory());
    EXPECT_FALSE(ui->vibrateState());
}

TEST_F(UIDataTest, FirstRoomVisitPromptGoesToTheGacha) {
    std::vector<CommonPopupRequest> popups;
    std::vector<std::pair<CommonDefine::eScene, bool>> changes;
    // Both handlers only record what they are asked for, so no popup or scene is needed and the
    // order of events can be checked.
    g.host->on.CreateCommonPopup = [&](const CommonPopupRequest& r) { popups.push_back(r); };
    g.host->on.OnChangeScene = [&](CommonDefine::eScene s, bool unload) { changes.emplace_back(s, unload); };
    ui->ShowMyRoomFirstAlert();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].title, "TIP_ALERT");
    EXPECT_EQ(popups[0].message, "MY_ROOM_DESC_POP");
    EXPECT_EQ(popups[0].okCaption, "GO_GOTYA");
    EXPECT_EQ(popups[0].cancelCaption, "COMMON_CANCEL");
    EXPECT_EQ(popups[0].cancelMethod, "");
    // The OK method is sent by name to the popup's target, as a button would do it. SendMessage
    // must return true, or the name would match no method there.
    EXPECT_TRUE(popups[0].target->SendMessage(popups[0].okMethod));
    // Comparing the whole list also proves that the scene was changed just once, with unload set.
    EXPECT_EQ(changes, (std::vector<std::pair<CommonDefine::eScene, bool>>{{CommonDefine::eScene::Scene_Gotya, true}}));
}

}  // namespace
}  // namespace hl
