// The date-select scene in the booted game on the local services, headless and by taps: from
// the wait room's date button a normal date is played and the scene comes back with the same
// boy; a special date is refused until its couple look is bought and worn, then played and its
// ticket paid; a preview opens after a scripted video. Screenshots of the scene, the tip box,
// the refusal, the couple look worn and the preview. A chosen boy's date pictures are ready
// before their kinds are tapped, and each boy's neighbours' figures before their tap.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>

#include "engine/platform/StandInRewardedVideo.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/UISystem.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/DatePreview.h"
#include "game/hub/DateTipBox.h"
#include "game/hub/SelectDateSceneManager.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/story/StoryIllustObjectUnit.h"
#include "game/story/StorySceneManager.h"
#include "tests/support/ServedGame.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;

constexpr const char* kDateRoom = "Scene_SelectDate/DateSelectRoom/";

class DateScenario : public ServedGame {
protected:
    DateStoryInfoController& Row() { return *SelectDateSceneManager::FindInstance()->storyInfoCtrl; }
    [[nodiscard]] bool Tap(const std::string& rel) {
        return PassedSteps([&] {
            ASSERT_TRUE(game->Tap(kDateRoom + rel)) << rel;
            game->RunFrames(3);
        });
    }
    // Plays the launched story to its end, answering each choice with its first line, and
    // comes back to the date scene; every date ends on its end picture.
    [[nodiscard]] bool PlayToTheEnd(const std::string& expectedFile, const std::string& endShot = "") {
        return PassedSteps([&] {
            ASSERT_TRUE(OpenTheStoryPastItsCover());
            StorySceneManager* player = StorySceneManager::FindInstance();
            EXPECT_EQ(player->stage.scriptFile, expectedFile);
            bool endPicture = false;
            for (int guard = 0; guard < 30 && !player->isAllStoryObjEnd; ++guard) {
                auto* end = game->engine().FindObjectOfType<StoryIllustObjectUnit>();
                if (end && end->IsLive() && end->endIllustObj->activeInHierarchy()) {
                    endPicture = true;
                    if (!endShot.empty()) Shot(endShot, 60);
                    ASSERT_TRUE(game->Tap(end->gameObject()->Path() + "/EndIllustObj/Btns/GoBtn"));
                    game->RunFrames(3);
                    break;
                }
                if (!player->stage.choices.empty())
                    ASSERT_TRUE(game->Tap("Scene_Story/Selection/Root/Selection_0"));
                else
                    ASSERT_TRUE(game->Tap("Scene_Story/NextBtn"));
                game->RunFrames(2);
            }
            EXPECT_TRUE(endPicture) << expectedFile << " ends without its end picture";
            game->RunFrames(3);
            ASSERT_TRUE(TapThroughEndPanels());
            ASSERT_TRUE(ReachServedScene(*game, "Scene_SelectDate"));
            game->RunFrames(10);
        });
    }
};

// Each of a chosen boy's four date pictures is a tap away: they are read ahead when he is chosen,
// so a tap on a date kind decodes nothing on the main thread (its texture is made from the
// decoded pixels when it first shows, held once as every picture read ahead).
TEST_F(DateScenario, AChosenBoysDatePicturesAreReadBeforeTheirKindsAreTapped) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000"));
    ASSERT_TRUE(CloseStartPopups());
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/HubButtons/DateBtn"));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_SelectDate"));
    RBundleResourceLoadManager& pictures = *GameBase::FindInstance()->bundleManager;
    const struct {
        const char* kind;
        const char* picture;
    } kinds[] = {{"NormalDate_1", "illust_b{0}_1"}, {"NormalDate_2", "illust_b{0}_nd2"},
                 {"SpecialDate_1", "illust_b{0}_sd1"}, {"SpecialDate_2", "illust_b{0}_sd2"}};
    for (const char* boy : {"", "boy_4"}) {
        SCOPED_TRACE(*boy ? boy : "the default boy");
        if (*boy) {
            ASSERT_TRUE(Tap(std::string("BoyRow/Buttons/Boy_") + boy));
        }
        const std::string number = *boy ? "4" : "1";
        ASSERT_TRUE(game->AwaitOutside("the boy's date pictures", [&] { return pictures.readingAhead() == 0; }));
        game->RunFrames(2);
        const size_t decoded = RBundleResourceLoadManager::decodedWhenAsked();
        for (const auto& k : kinds) {
            ASSERT_TRUE(Tap(std::string("DateKinds/") + k.kind));
            const std::string name = SaveText::Format(k.picture, {number}) + ".png";
            const Sprite& illust = *Row().tipBoxCtrl->illustSprite;
            EXPECT_EQ(illust.spriteName(), name);
            const PicturePtr shown = illust.picture();
            ASSERT_NE(shown, nullptr) << name;
        }
        EXPECT_EQ(RBundleResourceLoadManager::decodedWhenAsked(), decoded) << "a date kind's tap decoded its picture";
    }
}

// A boy's neighbours in the row are a tap away: what the scene reads ahead stays within the
// read-ahead's budget (not every boy's figure at once), and each boy chosen has his neighbours
// read ahead, so tapping along the row and back, each figure read once the tap before has
// stood, decodes nothing on the main thread.
TEST_F(DateScenario, EachBoysNeighboursAreReadBeforeTheirTap) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000"));
    ASSERT_TRUE(CloseStartPopups());
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/HubButtons/DateBtn"));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_SelectDate"));
    RBundleResourceLoadManager& pictures = *GameBase::FindInstance()->bundleManager;
    size_t most = 0;
    auto stand = [&](const char* what) {
        game->RunFrames(3);
        const bool read = game->AwaitOutside(what, [&] {
            most = std::max(most, pictures.readingAheadBytes());
            return pictures.readingAhead() == 0;
        });
        game->RunFrames(2);
        return read;
    };
    ASSERT_TRUE(stand("the boys' pictures"));
    EXPECT_GT(most, 0u);
    const size_t decoded = RBundleResourceLoadManager::decodedWhenAsked();
    for (const char* boy : {"boy_2", "boy_3", "boy_4", "boy_5", "boy_6", "boy_5", "boy_4", "boy_3", "boy_2", "boy_1"}) {
        SCOPED_TRACE(boy);
        ASSERT_TRUE(Tap(std::string("BoyRow/Buttons/Boy_") + boy));
        const BoyObjectUnit* figure = game->engine().FindObjectOfType<DateShowCharacterController>()->m_BoyUnit.get();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(EnumName(figure->thisCharacterType), boy);
        EXPECT_EQ(RBundleResourceLoadManager::decodedWhenAsked(), decoded) << "the boy's tap decoded a picture";
        ASSERT_TRUE(stand("his neighbours' pictures"));
    }
    EXPECT_LE(most, RBundleResourceLoadManager::kReadAheadBytes);
}

TEST_F(DateScenario, ANormalDateASpecialDateInTheCoupleLookAndAPreview) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000"));
    if (HasFatalFailure()) return;
    DataManager& store = DataManager::Get();
    ASSERT_TRUE(CloseStartPopups());

    // From the wait room: the default boy, no date kind.
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/HubButtons/DateBtn"));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_SelectDate"));
    game->RunFrames(10);
    EXPECT_EQ(Row().m_CurSelectBoyType, eCharacterType::boy_1);
    Shot("date_select.png", 30);

    // A normal date of Yuto's, played through; back here with him chosen.
    ASSERT_TRUE(Tap("BoyRow/Buttons/Boy_boy_3"));
    ASSERT_TRUE(Tap("DateKinds/NormalDate_1"));
    EXPECT_EQ(Row().tipBoxCtrl->dateTitle->text(), "An Afternoon with Yuto");
    Shot("date_tipbox.png", 30);
    ASSERT_TRUE(Tap("TipBox/DateBtns/GoDateBtn"));
    ASSERT_TRUE(PlayToTheEnd("Datas/EN/DateData/DateStory/NormalDate_1_boy_3", "date_normal_end.png"));
    EXPECT_EQ(Row().m_CurSelectBoyType, eCharacterType::boy_3);
    EXPECT_EQ(Row().tipBoxCtrl->m_CurBoyType, eCharacterType::boy_3);

    // His first special date: its start grey, and refused without the couple look, which the
    // refusal names.
    ASSERT_TRUE(Tap("DateKinds/SpecialDate_1"));
    DateTipBoxController& tip = *Row().tipBoxCtrl;
    EXPECT_EQ(tip.goDateBtnFace->color, tip.goDateBtnColor[1]);
    ASSERT_TRUE(Tap("TipBox/DateBtns/GoDateBtn"));
    ASSERT_EQ(FrontName(), "CommonPop");
    EXPECT_EQ(Popups().commonPopups.back().message, "Buy Yuto's Picnic Pair first to start special date 1.");
    Shot("date_special_refused.png", 30);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    game->RunFrames(3);
    EXPECT_EQ(game->engine().ActiveScene()->name(), "Scene_SelectDate");

    // The first couple look bought from the list below: she wears it with him.
    ASSERT_TRUE(Tap("CoupleLookList/Cells/DateCoupleLookUnit"));
    ASSERT_EQ(FrontName(), "BuyItemConfirmPop");
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/BuyItemConfirmPop/Window/OkBtn"));
    game->RunFrames(3);
    EXPECT_EQ(store.characterData->GetCoupleLookBoy(), eCharacterType::boy_3);
    Shot("date_new_look.png", 30);
    ASSERT_TRUE(CloseStartPopups());
    EXPECT_EQ(tip.goDateBtnFace->color, tip.goDateBtnColor[0]);
    Shot("date_couple_look.png", 30);
    const std::string tickets = GameBase::FindInstance()->goodsManager->canGotyaValue();
    ASSERT_TRUE(Tap("TipBox/DateBtns/GoDateBtn"));
    EXPECT_EQ(Stored("CurScriptGotyaTicket_SpecialDate_1_boy_3"), "1");
    ASSERT_TRUE(PlayToTheEnd("Datas/EN/DateData/DateStory/SpecialDate_1_boy_3", "date_special_end.png"));
    EXPECT_TRUE(store.storyData->IsAlreadyGetRewardItem(CommonDefine::eScriptType::SpecialDate_1, "boy_3",
                                                        CommonDefine::eGoodsType::GotyaTicket));
    EXPECT_EQ(SaveText::ToInt(GameBase::FindInstance()->goodsManager->canGotyaValue()), SaveText::ToInt(tickets) + 1);

    // A preview after a watched video.
    ASSERT_TRUE(Tap("DateKinds/NormalDate_1"));
    ASSERT_TRUE(Tap("TipBox/DateBtns/PreviewBtn"));
    game->Advance(8);
    game->RunFrames(5);
    DatePreviewController& preview = *Row().tipBoxCtrl->m_DatePreviewCtrl;
    ASSERT_TRUE(preview.gameObject()->activeSelf());
    // Yuto's afternoon date quoted: its one line.
    EXPECT_EQ(preview.ScriptRoot->childCount(), 1u);
    EXPECT_EQ(preview.ScriptRoot->GetChild(0)->GetComponent<DateScriptUnit>()->scriptLabel->text(),
              "Thanks for coming out with me today.");
    Shot("date_preview.png", 30);
    ASSERT_TRUE(game->Tap("Scene_SelectDate/DatePreview/CloseBtn"));
    game->RunFrames(3);
    EXPECT_FALSE(preview.gameObject()->activeSelf());
}

}  // namespace
}  // namespace hl::test
