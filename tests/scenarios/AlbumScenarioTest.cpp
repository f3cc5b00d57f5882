// The album in the served game, headless and by taps: a save that owns the whole room's
// decoration and a few album keys goes from the heroine's room to the first album, opens its
// second chapter, buys and plays a story, comes back to the chapter, opens the whole
// illustration and shares it (the post lands in the posting service's outbox), and the mid ad
// shows when the illustration closes. Screenshots of the album choice, the chapter list, the
// story page, the buy question, the page after the story, the full illustration and its reward.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/StandInSocialPost.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ads/KavoADLib.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/gacha/MyRoomContents.h"
#include "game/hub/AlbumSceneManager.h"
#include "game/hub/AlbumStory.h"
#include "game/hub/FullIllustController.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/UIData.h"
#include "game/story/StorySceneManager.h"
#include "tests/support/ServedGame.h"
#include "tests/support/HubPaths.h"

namespace hl::test {
namespace {

using CommonDefine::eAlbumType;
using CommonDefine::eCharacterType;
using CommonDefine::eScene;

constexpr const char* kAlbum = "Scene_Album/";
constexpr const char* kStory = "Scene_Album/StorySelect/";

class AlbumScenario : public ServedGame {
protected:
    StandInSocialPost& Social() { return *dynamic_cast<StandInSocialPost*>(game->engine().GetService<SocialPostService>()); }
    // The whole room owned and placed, three keys, four stories of the second chapter bought.
    void WriteSave() {
        DataManager& store = DataManager::Get();
        store.WriteLocal(MyRoomContents::kFirstCheck, true);
        std::string interior, items;
        for (int d = 0; d < 5; ++d)
            for (int s = 0; s < 5; ++s) interior += (interior.empty() ? "" : ",") + std::to_string(d) + "_" + std::to_string(s);
        for (int i = 0; i < 20; ++i) items += (items.empty() ? "" : ",") + std::to_string(i);
        store.Write(UIData::kInteriorHaveItemList, interior);
        store.Write(UIData::kDecoItemHaveList, items);
        store.Write(UIData::kMyroomDecoInterior, std::string("1,1,1,1,1"));
        store.Write(UIData::kMyRoomSelectItem, items);
        store.Write(UIData::kNextAlbumOpenIndex, std::string("-1"));  // every chapter's opening already announced
        GameBase::FindInstance()->goodsManager->canOpenKeyValue("3");
        for (eCharacterType boy : {eCharacterType::boy_1, eCharacterType::boy_2, eCharacterType::boy_4, eCharacterType::boy_5})
            store.Write(AlbumStoryKey(eAlbumType::Album_Nineteen, 2, boy), true);
    }
    [[nodiscard]] bool PlayTheStory() {
        return PassedSteps([&] {
            ASSERT_TRUE(OpenTheStoryPastItsCover());
            for (int guard = 0; guard < 10; ++guard) {
                StorySceneManager* playing = StorySceneManager::FindInstance();
                if (!playing || playing->isAllStoryObjEnd) break;
                if (guard == 0) Shot("album_story_playing.png", 20);
                ASSERT_TRUE(game->Tap("Scene_Story/NextBtn"));
                game->RunFrames(20);
            }
            game->RunFrames(3);
            ASSERT_TRUE(TapThroughEndPanels());
        });
    }
};

TEST_F(AlbumScenario, FromTheRoomABoughtStoryTheWholeIllustrationAndItsShare) {
    ASSERT_TRUE(BootServed(false));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    WriteSave();
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    game->RunFrames(5);
    ASSERT_TRUE(CloseStartPopups());

    // The room's album button: the choice of the two albums.
    ASSERT_TRUE(game->Tap(std::string(kWaitRoom) + "Tabs/MyRoomTab"));
    game->RunFrames(5);
    Shot("album_room.png", 30);
    ASSERT_TRUE(game->Tap(std::string(kMyRoom) + "Menu/AlbumBtn"));
    game->RunFrames(5);
    ASSERT_EQ(FrontName(), "MemoryAlbumSelectPop");
    Shot("album_select_pop.png", 30);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/MemoryAlbumSelectPop/Window/NineteenBtn"));
    ASSERT_TRUE(ReachScene("Scene_Album"));
    game->RunFrames(10);
    EXPECT_EQ(game->Find(std::string(kAlbum) + "Keys/Count")->GetComponent<Label>()->text(), "3");
    EXPECT_DOUBLE_EQ(AlbumSceneManager::CurDecoPercent(), 100);  // the room's share from the save
    Shot("album_chapters.png", 30);

    // The second chapter: the bought stories' pieces are off; the sixth boy's story is bought.
    ASSERT_TRUE(game->Tap(std::string(kAlbum) + "ChapterSelect/ScrollView/Units/Chapter_2"));
    game->RunFrames(5);
    ASSERT_TRUE(Shown(kStory));
    EXPECT_FALSE(Shown(std::string(kStory) + "Illust/Pieces/Puzzle_Album_Nineteen/Piece_boy_1"));
    EXPECT_TRUE(Shown(std::string(kStory) + "Illust/Pieces/Puzzle_Album_Nineteen/Piece_boy_6"));
    Shot("album_story_page.png", 30);
    ASSERT_TRUE(game->Tap(std::string(kStory) + "StoryBtns/Story_boy_6"));
    game->RunFrames(3);
    ASSERT_EQ(FrontName(), "CommonPop");
    Shot("album_buy_story.png", 30);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    EXPECT_EQ(GameBase::FindInstance()->goodsManager->canOpenKeyValue(), "2");
    EXPECT_EQ(Stored(AlbumStoryKey(eAlbumType::Album_Nineteen, 2, eCharacterType::boy_6).name), "true");
    ASSERT_TRUE(PlayTheStory());

    // Back on the same chapter, now with five stories bought.
    ASSERT_TRUE(ReachServedScene(*game, "Scene_Album"));
    game->RunFrames(10);
    ASSERT_TRUE(Shown(kStory));
    AlbumStoryController& page = *game->Find(kStory)->GetComponent<AlbumStoryController>();
    EXPECT_EQ(page.m_curChapterNum, 2);
    EXPECT_TRUE(page.m_IsAllStoryOpen);
    Shot("album_story_page_after.png", 30);

    // The whole illustration and its share.
    ASSERT_TRUE(game->Tap(std::string(kStory) + "FullIllustBtn"));
    game->RunFrames(5);
    ASSERT_TRUE(Shown(std::string(kAlbum) + "FullIllust"));
    Shot("album_full_illust.png", 40);
    const std::string gold = GameBase::FindInstance()->goodsManager->canBuyValue();
    ASSERT_TRUE(game->Tap(std::string(kAlbum) + "FullIllust/Controls/Buttons/ShareBtn"));
    ASSERT_TRUE(game->RunUntil([&] { return FrontName() == "CommonPop"; }, 5));
    ASSERT_EQ(Social().posts.size(), 1u);
    EXPECT_EQ(Social().posts[0].text, FullIllustController::ShareText(eAlbumType::Album_Nineteen));
    EXPECT_FALSE(Social().posts[0].png.empty());  // the chapter's share picture
    EXPECT_EQ(Stored("AlbumTW_0_2"), "true");
    EXPECT_NE(GameBase::FindInstance()->goodsManager->canBuyValue(), gold);
    Shot("album_share_reward.png", 30);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    game->RunFrames(3);
    EXPECT_FALSE(Shown(std::string(kAlbum) + "FullIllust/Controls/Buttons/ShareBtn"));

    // Closing the illustration of the second chapter after its share: the mid ad.
    ASSERT_TRUE(game->Tap(std::string(kAlbum) + "FullIllust/Controls/Buttons/CloseBtn"));
    KavoADLib* lib = KavoADLib::Instance();
    ASSERT_TRUE(game->RunUntil([&] { return lib->IsAdMidActive(); }, 1e9, 120));
    lib->HideADMid();
    game->RunFrames(5);
    EXPECT_FALSE(Shown(std::string(kAlbum) + "FullIllust"));
    EXPECT_TRUE(Shown(kStory));
}

}  // namespace
}  // namespace hl::test
