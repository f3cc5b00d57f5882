// The decoration cabinet and the decoration bar in the served game, headless and by taps: from
// a save with won pieces the player opens the cabinet, places a room item and an interior
// piece and takes them off again; more pieces are won (as the gacha writes them), the room is
// shown again and its bar announces the chapter now passed, paying its key; the announcement's
// button leads to the album. Screenshots of both pages and of the announcement.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/gacha/DecoSlider.h"
#include "game/gacha/MyRoomContents.h"
#include "game/gacha/MyRoomDecoCabinet.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/support/ServedGame.h"
#include "tests/support/HubPaths.h"

namespace hl::test {
namespace {

using CommonDefine::eScene;

const std::string kCabinet = std::string(kMyRoom) + "DecoCabinet/Cabinet/";

class DecoCabinetScenario : public ServedGame {
protected:
    void Save(const std::string& key, const std::string& value) { DataManager::Get().SaveCurData(key, value); }
    bool TapEntry(const std::string& page, const std::string& name) {
        GameObject* entry = game->Find(kCabinet + page + "/Scroll/Content/" + name);
        if (!entry) return false;
        if (auto* unit = entry->GetComponent<MyRoomDecoListUnit>(); unit && unit->dragScrollView)
            unit->dragScrollView->CenterOn(entry);
        const bool tapped = game->Tap(entry->Path());
        game->Advance(1.5);  // away, 0.6 s, back
        return tapped;
    }
    bool Shown(const std::string& rel) { return game->Find(kMyRoom + rel)->activeSelf(); }
    NextAlbumOpenAlertPop* Announcement() {
        GameObject* root = GameBase::FindInstance()->popupRoot.get();
        for (size_t i = 0; root && i < root->childCount(); ++i)
            if (auto* pop = root->GetChild(i)->GetComponent<NextAlbumOpenAlertPop>(); pop && !pop->isClose) return pop;
        return nullptr;
    }
};

TEST_F(DecoCabinetScenario, PlaceAndRemoveThenPassAChapterAndGoToTheAlbum) {
    ASSERT_TRUE(BootServed(false));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    // Won so far: four items and the Nature desk and bed; 1+1+3+3 + 3+3 = 14, past chapters 1 and 2.
    DataManager::Get().SaveLocalData(MyRoomContents::FIRST_CHECK_KEY, "true");
    Save(UIData::kDecoItemHaveList.name, "0,6,12,19");
    Save(UIData::kMyRoomSelectItem.name, "0,12");
    Save(UIData::kInteriorHaveItemList.name, "0_0,0_1,0_2,0_3,0_4,2_3,2_4");
    Save(UIData::kNextAlbumOpenIndex.name, "2");
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    game->RunFrames(5);
    ASSERT_TRUE(CloseStartPopups());
    ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "Tabs/MyRoomTab"));
    game->RunFrames(5);
    EXPECT_EQ(Announcement(), nullptr);
    const int keys = std::stoi(GameBase::FindInstance()->goodsManager->canOpenKeyValue());

    // The cabinet: the cat placed and taken off again, the item page first.
    ASSERT_TRUE(game->Tap(std::string(kMyRoom) + "Menu/DecoBtn"));
    game->Advance(0.5);
    ASSERT_TRUE(TapEntry("ItemCabinet", "Cat"));
    EXPECT_EQ(Stored("MyRoomSelectItem"), "0,12,19");
    EXPECT_TRUE(Shown("Items/Cat"));
    Shot("decocab_items.png", 20);
    ASSERT_TRUE(TapEntry("ItemCabinet", "Cat"));
    EXPECT_EQ(Stored("MyRoomSelectItem"), "0,12");
    EXPECT_FALSE(Shown("Items/Cat"));

    // The interior page: the Nature desk placed, then tapped again, back to Vintage.
    ASSERT_TRUE(game->Tap(kCabinet + "Tabs/InteriorTab"));
    game->RunFrames(2);
    ASSERT_TRUE(TapEntry("InteriorCabinet", "Nature_Desk"));
    EXPECT_EQ(Stored("MyroomDecoInterior"), "0,0,0,2,0");
    Shot("decocab_interior.png", 20);
    ASSERT_TRUE(TapEntry("InteriorCabinet", "Nature_Desk"));
    EXPECT_EQ(Stored("MyroomDecoInterior"), "0,0,0,0,0");
    ASSERT_TRUE(game->Tap(kCabinet + "ExitBtn"));
    game->Advance(0.5);
    EXPECT_FALSE(Shown("DecoCabinet/Cabinet"));

    // More won (the Vivid floor and wall: 22, past chapter 3); the room shown again announces it.
    Save(UIData::kInteriorHaveItemList.name, "0_0,0_1,0_2,0_3,0_4,2_3,2_4,4_0,4_1");
    ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "Tabs/OutSideTab"));
    game->RunFrames(5);
    ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "Tabs/MyRoomTab"));
    game->RunFrames(5);
    NextAlbumOpenAlertPop* pop = Announcement();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->chapterNum, 3);
    EXPECT_EQ(pop->m_CurAlbumType, CommonDefine::eAlbumType::Album_Nineteen);
    EXPECT_EQ(std::stoi(GameBase::FindInstance()->goodsManager->canOpenKeyValue()), keys + 1);
    EXPECT_EQ(Stored("NextAlbumOpenIndex"), "3");
    EXPECT_TRUE(game->Find(std::string(kMyRoom) + "Menu/AlbumBtn/NewMark")->activeSelf());
    Shot("decocab_announcement.png", 40);
    ASSERT_TRUE(game->Tap(pop->gameObject()->Path() + "/Window/GoAlbumGroup/GoAlbumBtn"));
    ASSERT_TRUE(ReachScene("Scene_Album"));
    EXPECT_EQ(DataManager::Get().UIdata->curAlbumType, CommonDefine::eAlbumType::Album_Nineteen);
}

}  // namespace
}  // namespace hl::test
