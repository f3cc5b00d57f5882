// The story's objects in the booted game on the local services, launched as the wait room
// launches a story (the launch descriptor, then the story scene): Episode_3 with a tap through
// every object (the phone answered), the end illustration of a date shared for gold, and
// Competition_2 lost, then won after a look was bought. Screenshots of a messenger page, an end
// illustration and the competition are written.
#include <gtest/gtest.h>

#include "engine/platform/StandInServices.h"
#include "game/ads/KavoADLib.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/UIData.h"
#include "game/story/StoryCompetitionObject.h"
#include "game/story/StoryIllustObjectUnit.h"
#include "game/story/StoryMessageManager.h"
#include "game/story/StoryObjectManager.h"
#include "tests/support/StoryPageObjects.h"
#include "game/story/StoryPhoneUIController.h"
#include "tests/scenarios/StoryScenarioGame.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;

// The helpers run their steps in a lambda under PassedSteps because a failed ASSERT leaves just
// the function it stands in. The outcome comes back as a bool, and the test wraps each call in
// ASSERT_TRUE, so it stops at the first failed step instead of tapping on in the wrong scene.
class StoryObjectsScenario : public StoryScenarioGame {
protected:
    // English matters here: the script paths under Datas/EN and the text of the shared post are
    // compared word for word below.
    void SetUp() override { ASSERT_TRUE(BootServed(false, "en")); }
    // A story without a cover is accepted: the tap is skipped, and the 30 frames pass either way.
    [[nodiscard]] bool CloseCover() {
        return PassedSteps([&] {
            if (Player().isOnCoverPage) {
                ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
            }
            game->RunFrames(30);
        });
    }
    // Taps an object of the page (under the stage's object root) and lets a frame pass.
    [[nodiscard]] bool TapObject(const std::string& path) {
        return PassedSteps([&] {
            ASSERT_TRUE(game->Tap("Scene_Story/StoryCamera/ObjectRoot/" + path)) << path;
            game->RunFrames(2);
        });
    }
    // The same tap area serves a received ring, a sent one and a call, so the root is checked
    // first: a tap is meant only while the phone is up.
    [[nodiscard]] bool TapPhone() {
        return PassedSteps([&] {
            ASSERT_TRUE(Player().phoneStateCtrl->m_ObjRoot->activeSelf());
            ASSERT_TRUE(game->Tap("Scene_Story/PhoneRing/Root/TapArea"));
            game->RunFrames(2);
        });
    }
    // The balance is kept as text; stoi throws if it does not start with a number.
    int Gold() { return std::stoi(GameBase::FindInstance()->goodsManager->canBuyValue()); }
    int Percent() { return DataManager::Get().characterData->GetCurGrilAttractionPercent(); }
    // Gives null when the page holds no such object, which the date's loop uses as its condition.
    // Fetch the pointer again after each launch, since it belongs to the page on show.
    template <class Unit>
    Unit* PageObject() {
        return LivePageObject<Unit>(Player());
    }
    // An empty name checks the page number alone. The name is read at its first character, so it
    // must not be null.
    [[nodiscard]] bool ExpectPage(int page, const char* object) {
        return PassedSteps([&] {
            ASSERT_EQ(Page(), page) << object;
            if (object[0]) {
                EXPECT_EQ(Player().stage.objects.count(object), 1u) << object;
            }
        });
    }
};

// The parts share one booted game and its save, so their order counts: the competition must be
// lost before the look is bought, and gold is compared with a balance read just before each
// reward.
TEST_F(StoryObjectsScenario, Episode3DateShareAndCompetition2) {
    ASSERT_TRUE(ReachWaitRoom());
    GameBase* root = GameBase::FindInstance();

    // ---- Episode_3, every object
    DataManager::Get().Write(CharacterKeys::kGirlFamName, std::string("Hart"));
    DataManager::Get().Write(CharacterKeys::kGirlLastName, std::string("Ann"));
    Story().SetStoryBoy(eCharacterType::Undefine);
    // Row numbers and story names do not run in step: row 2 gives Episode_3, while row 1 further
    // down gives Competition_2, whose gold is saved under Competition_1.
    ASSERT_TRUE(LaunchRow(2));
    EXPECT_EQ(Player().stage.scriptFile, "Datas/EN/Episode/Episode_3");
    ASSERT_TRUE(CloseCover());
    ASSERT_TRUE(TapUntilPage(3));
    ASSERT_TRUE(ExpectPage(3, "Message_Ring_Receive"));
    // While the phone rings the page's own collider is off, so the story goes on by the phone and
    // not by a tap on the page.
    EXPECT_FALSE(Player().nextBtnCollider->enabled());
    ASSERT_TRUE(TapPhone());
    // Six messenger pages, one tap each: the tap on page 9 leads to page 10, where the message
    // list must be empty again. The picture is therefore taken on page 9.
    for (int page = 4; page <= 9; ++page) {
        ASSERT_TRUE(ExpectPage(page, ""));
        if (page == 9) Shot("story_messenger.png", 30);
        ASSERT_TRUE(TapPage());
        game->RunFrames(2);
    }
    ASSERT_TRUE(ExpectPage(10, ""));
    EXPECT_TRUE(Player().messageMng->contentsList.empty());
    ASSERT_TRUE(TapPage());
    ASSERT_TRUE(ExpectPage(11, "Message_Ring_Send"));
    ASSERT_TRUE(TapPhone());
    ASSERT_TRUE(ExpectPage(12, "Calling_Ring"));
    ASSERT_TRUE(TapPhone());
    ASSERT_TRUE(ExpectPage(13, ""));
    // The phone is still up on page 13 and takes one more tap before the cut on page 14.
    EXPECT_TRUE(Player().phoneStateCtrl->m_ObjRoot->activeSelf());
    ASSERT_TRUE(TapPhone());
    ASSERT_TRUE(ExpectPage(14, "StoryObjectCut"));
    // The collider is off when the cut appears; the frames run here let its animation pass before
    // the page is tapped.
    EXPECT_FALSE(Player().nextBtnCollider->enabled());
    game->RunFrames(30);
    Shot("story_cut_box.png", 10);
    ASSERT_TRUE(TapPage());
    // The box opened: a picture of its own, shown with the cut's animation again.
    ASSERT_TRUE(ExpectPage(15, "StoryObjectCut"));
    EXPECT_FALSE(Player().nextBtnCollider->enabled());
    game->RunFrames(30);
    Shot("story_cut_hairpin.png", 10);
    ASSERT_TRUE(TapPage());
    ASSERT_TRUE(ExpectPage(16, "MiniCut"));
    game->RunFrames(30);
    Shot("story_minicut_fireworks.png", 10);
    ASSERT_TRUE(TapPage());
    // One door to a page, checked by object and not by number: from page 17 four taps lead to page
    // 21, which the next check confirms.
    for (const char* door : {"ElevatorOpen", "ElevatorClose", "ClassDoorOpen", "ClassDoorClose"}) {
        ASSERT_EQ(Player().stage.objects.count(door), 1u) << door;
        game->RunFrames(20);
        ASSERT_TRUE(TapPage());
    }
    ASSERT_TRUE(ExpectPage(21, "MentBox"));
    ASSERT_TRUE(TapObject("MentBox/TapArea"));
    ASSERT_TRUE(ExpectPage(22, "HeartScreenEffect"));
    // This page turns by itself. The loop ends as soon as the number changes, and after 120 frames
    // without a change the check for page 23 fails.
    for (int frame = 0; frame < 120 && Page() == 22; ++frame) game->RunFrames(1);
    ASSERT_TRUE(ExpectPage(23, "BoySchoolLookWholeBody"));
    game->RunFrames(20);
    ASSERT_TRUE(TapObject("BoySchoolLookWholeBody/TapArea"));
    ASSERT_TRUE(ExpectPage(24, "ForceChangeLookWholeBody"));
    ASSERT_TRUE(TapPage());
    ASSERT_TRUE(ExpectPage(25, "Illust"));
    game->RunFrames(30);
    // The scene path is not the object's key: "Illust" is tapped under ScriptIllust, and
    // "Illust_NoScript" under Illust.
    ASSERT_TRUE(TapObject("ScriptIllust/TapArea"));
    ASSERT_TRUE(ExpectPage(26, "Illust"));
    ASSERT_TRUE(TapObject("ScriptIllust/TapArea"));
    ASSERT_TRUE(ExpectPage(27, "Illust_NoScript"));
    game->RunFrames(30);
    ASSERT_TRUE(TapObject("Illust/TapArea"));
    ASSERT_TRUE(ExpectPage(28, "Illust_End"));
    game->RunFrames(30);
    auto* end = PageObject<StoryIllustObjectUnit>();
    ASSERT_NE(end, nullptr);
    // A main episode's boy has no share data.
    EXPECT_FALSE(end->twitterBtn->activeSelf());
    // Both marks are read with the end illustration still up, so they must be saved before the
    // story is left.
    EXPECT_EQ(Stored("OpenIllust_Episode_Episode_3"), "True");
    EXPECT_EQ(Stored("RecordMinicutArr"), "29");
    ASSERT_TRUE(TapObject("Illust/EndIllustObj/Btns/GoBtn"));
    ASSERT_TRUE(TapThroughEndPanels());
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    EXPECT_EQ(Stored("alreadyShow_Episode_3"), "true");
    EXPECT_EQ(Stored("ShareSave_Episode_Episode_3"), "absent");

    // Episode_3 asks the heroine's room for the album guide: closed before the date.
    for (int guard = 0; guard < 4; ++guard) {
        // The limit of four keeps a popup that returns each time from holding the test forever.
        RPopupController* pop = GameBase::FindInstance()->popupManager->CurPopup();
        if (!pop) break;
        pop->OnClosePopup();
        game->RunFrames(3);
    }

    // ---- a date's end illustration, shared for gold
    StoryInfo date;
    // Type and key come back joined in the save key checked after the share:
    // ShareSave_NormalDate_1_boy_1.
    date.StoryType = "NormalDate_1";
    date.StoryKey = "boy_1";
    date.Title = "A Date";
    Story().SetStoryBoy(eCharacterType::boy_1);
    ASSERT_TRUE(Launch(eScriptType::NormalDate_1, "Datas/EN/DateData/DateStory/NormalDate_1_boy_1",
           CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo, date));
    ASSERT_TRUE(CloseCover());
    // Through his greeting to the first choice.
    for (int guard = 0; guard < 6 && Player().stage.choices.empty(); ++guard) ASSERT_TRUE(TapPage());
    ASSERT_FALSE(Player().stage.choices.empty());
    // The date's boy has no hint: the button offers it.
    EXPECT_TRUE(Player().stage.choiceHintButton);
    Shot("story_choice_hint.png", 10);
    ASSERT_TRUE(game->Tap("Scene_Story/Selection/Root/Selection_1"));
    game->RunFrames(2);
    // Further choices take the first answer and other pages a plain tap, until the end
    // illustration is there. Should 20 rounds not be enough, the null check below reports it.
    for (int guard = 0; guard < 20 && !PageObject<StoryIllustObjectUnit>(); ++guard) {
        if (!Player().stage.choices.empty())
            ASSERT_TRUE(game->Tap("Scene_Story/Selection/Root/Selection_0"));
        else
            ASSERT_TRUE(TapPage());
        game->RunFrames(2);
    }
    game->RunFrames(30);
    end = PageObject<StoryIllustObjectUnit>();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->twitterBtn->activeSelf());
    Shot("story_end_illust.png", 60);
    // Read right before the share, so gold from earlier steps does not count. The sum is checked
    // again in the wait room, where it must still be 50 more: leaving the date adds nothing.
    const int goldBefore = Gold();
    ASSERT_TRUE(TapObject("Illust/EndIllustObj/Btns/TwitterBtn"));
    game->RunFrames(5);
    auto* posts = dynamic_cast<StandInSocialPost*>(game->engine().GetService<SocialPostService>());
    ASSERT_NE(posts, nullptr);
    // One post in all also shows that Episode_3 sent none.
    ASSERT_EQ(posts->posts.size(), 1u);
    EXPECT_EQ(posts->posts[0].text, "My date with Kai: a quiet day at the bookshop! #Heartline");
    EXPECT_FALSE(posts->posts[0].png.empty());
    EXPECT_EQ(Gold(), goldBefore + 50);
    EXPECT_EQ(Stored("ShareSave_NormalDate_1_boy_1"), "true");
    EXPECT_FALSE(end->twitterBtn->activeSelf());
    // The share's notice lies over the page and is closed before the illustration's own button is
    // tapped.
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    game->RunFrames(3);
    ASSERT_TRUE(TapObject("Illust/EndIllustObj/Btns/GoBtn"));
    ASSERT_TRUE(TapThroughEndPanels());
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    EXPECT_EQ(Gold(), goldBefore + 50);

    // ---- Competition_2: lost, the way to the wardrobe, a look bought, won
    const int percent = Percent();
    // A condition for the lost run: she must start at 15 percent or less, and the purchase below
    // must lift her above 15.
    ASSERT_LE(percent, 15);
    ASSERT_TRUE(LaunchRow(1));
    ASSERT_TRUE(CloseCover());
    auto* competition = PageObject<StoryCompetitionObject>();
    ASSERT_NE(competition, nullptr);
    EXPECT_FALSE(competition->isWinAttractionValue());
    EXPECT_TRUE(competition->attractionAlertObj->activeSelf());
    Shot("story_competition.png", 10);
    // For a losing heroine this button opens the dissuading popup instead of going on with the
    // script.
    ASSERT_TRUE(TapObject("Competition/Btns/ContinueBtn"));
    game->RunFrames(30);
    Shot("story_competition_dissuade.png", 10);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/CompetitionDissuadePop/Window/CheckStyleBtn"));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    EXPECT_TRUE(DataManager::Get().UIdata->isOpenCloth);
    // Turning back to the wardrobe records no script gold.
    EXPECT_EQ(Stored("CurScriptGold_Competition_Competition_1"), "absent");

    // The wardrobe's purchase of the Spring set, as its cabinet makes it.
    DataManager::Get().UIdata->isOpenCloth = false;
    // The price goes in and out again, so the balance ends where it was.
    root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::Gold, "1200");
    root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::Gold, "-1200");
    // No frame runs before the percent is read, so the new look must count as soon as Raise
    // returns.
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(CommonDefine::eGirlNormalLookType::Spring,
                                                  CommonDefine::eNormalLookParts::Set, true);
    ASSERT_GT(Percent(), 15);
    const int goldBeforeWin = Gold();
    ASSERT_TRUE(LaunchRow(1));
    ASSERT_TRUE(CloseCover());
    competition = PageObject<StoryCompetitionObject>();
    ASSERT_NE(competition, nullptr);
    EXPECT_TRUE(competition->isWinAttractionValue());
    EXPECT_FALSE(competition->attractionAlertObj->activeSelf());
    Shot("story_competition_win.png", 10);
    ASSERT_TRUE(TapObject("Competition/Btns/ContinueBtn"));
    // The win goes on in a script of its own within the same story scene. Its 300 gold is noted at
    // once, while the balance is compared after the return to the wait room.
    EXPECT_EQ(Player().stage.scriptFile, "Datas/EN/ConnectingStoryData/Competition_2_Win");
    EXPECT_EQ(Stored("CurScriptGold_Competition_Competition_1"), "300");
    for (int guard = 0; guard < 5 && !Player().isAllStoryObjEnd; ++guard) ASSERT_TRUE(TapPage());
    game->RunFrames(3);
    ASSERT_TRUE(TapThroughEndPanels());
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    EXPECT_EQ(Gold(), goldBeforeWin + 300);

    // Competition_2 asked for the mid ad, which the wait room shows on the way back.
    KavoADLib* ads = KavoADLib::Instance();
    ASSERT_TRUE(game->RunUntil([&] { return ads->IsAdMidActive(); }, 1e9, 120));
    // Hidden by a direct call, so the ad does not lie over the next story.
    ads->HideADMid();
    game->RunFrames(30);

    // ---- the fourth competition: a losing heroine has only the way to the wardrobe
    ASSERT_TRUE(LaunchRow(4));
    ASSERT_TRUE(CloseCover());
    ASSERT_TRUE(TapUntilPage(1));
    competition = PageObject<StoryCompetitionObject>();
    ASSERT_NE(competition, nullptr);
    EXPECT_FALSE(competition->m_StoryContinueButton->activeSelf());
    // With the continue button gone, the wardrobe button stands alone at x 0.
    EXPECT_EQ(competition->checkStyleButton->localPosition, (Vec2{0, 36}));
    Shot("story_competition_hurdle.png", 10);
}

}  // namespace
}  // namespace hl::test
