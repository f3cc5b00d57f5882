// The heroine's room in the served game, headless and by taps: on a new save the room's tab
// brings the tip and the Vintage room; the tip's button goes to the gacha and the back key
// returns to the room, now with the items the save shows; the show toggle hides all but the
// decoration and brings it back. Screenshots of the tip, the room with items and the
// decoration alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/PreferenceStore.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/gacha/MyRoomContents.h"
#include "game/gacha/MyRoomDecoInterior.h"
#include "game/gacha/MyRoomShowController.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"
#include "tests/support/ServedGame.h"
#include "tests/support/HubPaths.h"

namespace hl::test {
namespace {

using CommonDefine::eScene;


class MyRoomScenario : public ServedGame {
protected:
    MyRoomShowController& Show() {
        return *game->Find(std::string(kMyRoom) + "ShowToggle")->GetComponent<MyRoomShowController>();
    }
};

TEST_F(MyRoomScenario, ANewSaveVisitsTheRoomTheGachaAndBackAndTogglesTheView) {
    ASSERT_TRUE(BootServed(false));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    game->engine().preferences().DeleteKey(MyRoomContents::FIRST_CHECK_KEY);  // a new device
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    game->RunFrames(5);
    ASSERT_TRUE(CloseStartPopups());

    // The first visit: the tip over the Vintage room.
    ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "Tabs/MyRoomTab"));
    game->RunFrames(5);
    EXPECT_TRUE(game->Find(kMyRoom)->activeInHierarchy());
    ASSERT_EQ(FrontName(), "CommonPop");
    EXPECT_EQ(Stored("MyroomDecoInterior"), "0,0,0,0,0");
    EXPECT_EQ(Stored("InteriorHaveItemList"), "0_0,0_1,0_2,0_3,0_4");
    EXPECT_EQ(game->Find(std::string(kMyRoom) + "Interior/Bed")->GetComponent<Sprite>()->spriteName(),
              "Furniture_Vintage_Bed");
    Shot("myroom_first_tip.png", 40);

    // The tip's button goes to the gacha; the back key comes back to the room, tip not again.
    DataManager::Get().Write(UIData::kMyroomDecoInterior, std::string("1,1,2,4,1"));
    DataManager::Get().Write(UIData::kMyRoomSelectItem, std::string("3,17,19,6,11,4,8,13,16,18"));
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    ASSERT_TRUE(ReachScene("Scene_Gotya"));
    game->RunFrames(10);
    game->PressBack();
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    game->RunFrames(10);
    ASSERT_TRUE(CloseStartPopups());
    EXPECT_TRUE(game->Find(kMyRoom)->activeInHierarchy());
    EXPECT_EQ(Popups().commonPopups.size(), 1u);
    EXPECT_TRUE(game->Find(std::string(kMyRoom) + "Items/Cat")->activeSelf());
    EXPECT_TRUE(game->Find(std::string(kMyRoom) + "Interior/BedDeco")->activeSelf());
    Shot("myroom_with_items.png", 40);

    // Only the decoration, then everything again.
    ASSERT_TRUE(game->Tap(std::string(kMyRoom) + "ShowToggle/ShowBtn"));
    game->Advance(1);
    EXPECT_FALSE(Show().m_isShowAll);
    EXPECT_FALSE(game->Find(std::string(kMyRoom) + "Girl")->activeSelf());
    Shot("myroom_decoration_only.png", 20);
    ASSERT_TRUE(game->Tap(std::string(kMyRoom) + "ShowToggle/ShowBtn"));
    game->Advance(1);
    EXPECT_TRUE(Show().m_isShowAll);
    EXPECT_TRUE(game->Find(std::string(kMyRoom) + "Girl")->activeSelf());
    EXPECT_EQ(game->Find(std::string(kMyRoom) + "Menu")->localPosition, (Vec2{0, 0}));
}

// The room's captions in Traditional Chinese.
TEST_F(MyRoomScenario, TheRoomInTraditionalChinese) {
    ASSERT_TRUE(BootServed(false, "zh-TW"));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    DataManager::Get().SaveLocalData(MyRoomContents::FIRST_CHECK_KEY, "true");
    DataManager::Get().Write(UIData::kMyroomDecoInterior, std::string("3,3,3,3,3"));
    DataManager::Get().Write(UIData::kMyRoomSelectItem, std::string("18,12,9"));
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    game->RunFrames(5);
    ASSERT_TRUE(CloseStartPopups());
    ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "Tabs/MyRoomTab"));
    EXPECT_EQ(Popups().CurPopup(), nullptr);
    EXPECT_EQ(Show().showBtnLabel->text(), "只看房間");
    Shot("myroom_space_tw.png", 40);
}

}  // namespace
}  // namespace hl::test
