// The album scene in the booted game on a copy of the sample content, with its own chapter
// table and a decoration share the test sets (no bundles, so pictures keep the names asked
// for): chapter locks, the ways in, the other album, locked chapters, story purchases and
// launches, the puzzle, the album guide and the full illustration with its share.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/StandInSocialPost.h"
#include "game/framework/screens/PermissionPop.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/screens/RLayerManager.h"
#include "game/framework/sharing/TwitterManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/AlbumDecoShare.h"
#include "game/hub/AlbumSceneManager.h"
#include "game/hub/AlbumStory.h"
#include "game/hub/FullIllustController.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/story/StoryReports.h"
#include "tests/game/hub/WaitRoomFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eAlbumType;
using CommonDefine::eCharacterType;
using CommonDefine::eScriptType;

constexpr const char* kScene = "Scene_Album/";
constexpr const char* kUnits = "Scene_Album/ChapterSelect/ScrollView/Units/";
// Serves both as a prefix and, as it stands, as the path of the story page itself (Page() and
// Shown(kStory)), so the lookup has to accept the trailing slash.
constexpr const char* kStory = "Scene_Album/StorySelect/";

// Stands in for the decoration service. The scene is entered afresh after percent changes, because
// the chapter locks are checked on a newly built list.
struct FakeShare : AlbumDecoShare {
    double percent = 0;
    double GetCurDecoPercent() override { return percent; }
};

// Keeps the event names in the order sent, so a test can check both how many reports went out and
// their exact text.
struct CountingReports : StoryReports {
    std::vector<std::string> sent;
    void SendFirstTimeExperience(const std::string& eventName) override { sent.push_back(eventName); }
};

// Both albums interleaved; the fourth chapter of the first album has no stories in the list.
constexpr const char* kChapters = R"(<AlbumChapterInfoData>
  <AlbumChapterInfo AlbumType="Album_Nineteen" ChapterNum="1" DecoRequire="0" DefaultShowCharacter="boy_1">
    <ChapterTitle>Spring Promise</ChapterTitle></AlbumChapterInfo>
  <AlbumChapterInfo AlbumType="Album_Twenty" ChapterNum="1" DecoRequire="5" DefaultShowCharacter="">
    <ChapterTitle>First Snow</ChapterTitle></AlbumChapterInfo>
  <AlbumChapterInfo AlbumType="Album_Nineteen" ChapterNum="2" DecoRequire="10" DefaultShowCharacter="">
    <ChapterTitle>Summer Rain</ChapterTitle></AlbumChapterInfo>
  <AlbumChapterInfo AlbumType="Album_Nineteen" ChapterNum="3" DecoRequire="20" DefaultShowCharacter="boy_2,boy_3">
    <ChapterTitle>Autumn Letters</ChapterTitle></AlbumChapterInfo>
  <AlbumChapterInfo AlbumType="Album_Nineteen" ChapterNum="4" DecoRequire="30" DefaultShowCharacter="boy_1">
    <ChapterTitle>Blank Pages</ChapterTitle></AlbumChapterInfo>
  <AlbumChapterInfo AlbumType="Other" ChapterNum="1" DecoRequire="0" DefaultShowCharacter="">
    <ChapterTitle>Nobody's</ChapterTitle></AlbumChapterInfo>
</AlbumChapterInfoData>)";

class AlbumScene : public WaitRoomFixture {
protected:
    void SetUp() override {
        // The base boots the game, and everything after it uses booted, so a fatal failure there
        // has to end the set-up here.
        ASSERT_NO_FATAL_FAILURE(WaitRoomFixture::SetUp());
        WriteData("AlbumChapterInfoData", kChapters);
        // The fixture keeps its own pointer to each service it registers, so a test can change the
        // share or read the reports while the engine uses the same object.
        share = std::make_shared<FakeShare>();
        booted->engine().SetService<AlbumDecoShare>(share);
        reports = std::make_shared<CountingReports>();
        booted->engine().SetService<StoryReports>(reports);
    }

    // ASSERT macros return from a void function, so the steps sit in a lambda and the caller gets
    // a bool to assert on. prevAlbumInfo is left as it is: when it holds a chapter the scene opens
    // on that chapter's story page, otherwise on the chapter list.
    [[nodiscard]] bool EnterAlbum(eAlbumType album, int frames = 3) {
        return PassedSteps([&] {
            Selections().curAlbumType = album;
            ASSERT_TRUE(Scenes().OnChangeScene(eScene::Scene_Album, true));
            ASSERT_TRUE(booted->RunUntilScene("Scene_Album"));
            Run(frames);
            ASSERT_NE(Album(), nullptr);
        });
    }
    // Enters the first album on the chapter list and opens a chapter's story page.
    [[nodiscard]] bool OpenChapter(int chapter, eAlbumType album = eAlbumType::Album_Nineteen) {
        return PassedSteps([&] {
            // The highest requirement in the table is 30, so a share of 100 unlocks every chapter
            // and the tap below cannot end in the locked-chapter popup.
            share->percent = 100;
            // A chapter remembered from an earlier call would bring up its story page, and the
            // list with the unit to tap would be hidden.
            Selections().prevAlbumInfo.reset();
            ASSERT_TRUE(EnterAlbum(album));
            // Chapter 2 gives "Scene_Album/ChapterSelect/ScrollView/Units/Chapter_2".
            ASSERT_TRUE(booted->game().Tap(kUnits + std::string("Chapter_") + std::to_string(chapter)));
            Run(1);
            ASSERT_TRUE(Shown(std::string(kStory)));
        });
    }
    AlbumSceneManager* Album() { return AlbumSceneManager::FindInstance(); }
    // Also used while a story page covers the list, so the lookup must reach inactive objects. The
    // reference belongs to the current scene and has to be fetched again after each entry.
    AlbumChapterSelectController& List() {
        return *Find(std::string(kScene) + "ChapterSelect")->GetComponent<AlbumChapterSelectController>();
    }
    AlbumStoryController& Page() { return *Find(kStory)->GetComponent<AlbumStoryController>(); }
    // boy_4 leads to "StoryBtns/Story_boy_4": the object names follow the enum names, so renaming
    // either one breaks the lookup.
    AlbumStoryUnits& StoryBtn(eCharacterType boy) {
        return *Find(kStory + std::string("StoryBtns/Story_") + std::string(EnumName(boy)))->GetComponent<AlbumStoryUnits>();
    }
    // The pieces are grouped by album: boy_4 of the first album is
    // "Illust/Pieces/Puzzle_Album_Nineteen/Piece_boy_4". The reference is valid for a hidden piece
    // too, which lets tests check activeSelf on it.
    GameObject& Piece(eAlbumType album, eCharacterType boy) {
        return *Find(kStory + std::string("Illust/Pieces/Puzzle_") + std::string(EnumName(album)) + "/Piece_" +
                     std::string(EnumName(boy)));
    }
    Color FullBtnFace() { return Find(kStory + std::string("FullIllustBtn"))->GetComponent<Sprite>()->color; }
    FullIllustController& Full() { return *Find(std::string(kScene) + "FullIllust")->GetComponent<FullIllustController>(); }
    // Asks for activeInHierarchy, so an object under a hidden parent counts as not shown, and so
    // does a path that finds nothing.
    bool Shown(const std::string& path) {
        GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) { return Find(path)->GetComponent<Label>()->text(); }
    std::string Keys() { return booted->root()->goodsManager->canOpenKeyValue(); }
    // Sets the balance outright, unlike SetGoodsValue, which adds to it for album keys.
    void SetKeys(int n) { booted->root()->goodsManager->canOpenKeyValue(std::to_string(n)); }
    int Gold() { return std::stoi(booted->root()->goodsManager->canBuyValue()); }
    // The newest common popup is at the back of the list; with none there the text is empty, so a
    // comparison fails cleanly instead of reading past the list.
    std::string LastAlert() { return Popups().commonPopups.empty() ? "" : Popups().commonPopups.back().message; }
    // Tests take this count before and after a tap to show that the tap raised no popup.
    size_t Alerts() { return Popups().commonPopups.size(); }
    // Answers the front common popup with its OK.
    [[nodiscard]] bool PressOK() {
        return PassedSteps([&] {
            ASSERT_FALSE(Popups().commonPopups.empty());
            const CommonPopupRequest& r = Popups().commonPopups.back();
            // The message goes out before the popup closes. A request whose target is gone, or
            // that names no method, is simply closed.
            if (GameObject* target = r.target.get(); target && !r.okMethod.empty()) target->SendMessage(r.okMethod);
            // CurPopup is asked after the OK method has run, so this closes whichever popup is in
            // front by then.
            if (RPopupController* front = Popups().CurPopup()) front->OnClosePopup();
            Run(1);
        });
    }
    // Not a pure query: it runs one frame first, so that a launch requested by the last step can
    // begin. A change under way counts as well as an active story scene.
    bool StoryLaunched() {
        Run(1);
        return Scenes().IsChanging() || booted->game().engine().ActiveScene()->name() == "Scene_Story";
    }
    // Reads the saved purchase of the first album only; a story never bought has no "true" under
    // its key.
    bool Bought(int chapter, eCharacterType boy) {
        return Stored(AlbumStoryKey(eAlbumType::Album_Nineteen, chapter, boy).name) == "true";
    }
    // Writes the purchases straight into the save, with no popup and no key spent. The story page
    // takes them in when it is built, so call this before OpenChapter.
    void Buy(int chapter, std::initializer_list<eCharacterType> boys) {
        for (eCharacterType boy : boys) Save(AlbumStoryKey(eAlbumType::Album_Nineteen, chapter, boy).name, "true");
    }
    StandInSocialPost& Social() { return *booted->services().social; }
    // Gives null both when no popup is open and when the front one is of another type, so a single
    // check covers the two.
    template <class T>
    T* Front() {
        RPopupController* front = Popups().CurPopup();
        return front ? dynamic_cast<T*>(front) : nullptr;
    }

    std::shared_ptr<FakeShare> share;
    std::shared_ptr<CountingReports> reports;
};

// ---- chapters

TEST_F(AlbumScene, ChaptersOpenFromTheirRequirementAndCountOnlyTheirAlbum) {
    struct Case {
        double share;
        std::vector<bool> locked;  // chapters 1..4 of the first album
    };
    // The values sit around chapter 2's requirement of 10. At 9.5 it stays locked, which rules out
    // rounding up; at 10 it opens, so reaching the requirement is enough; at 10.5 chapter 3, which
    // needs 20, is still locked.
    for (const Case& c : {Case{0, {false, true, true, true}}, Case{9.5, {false, true, true, true}},
                          Case{10, {false, false, true, true}}, Case{10.5, {false, false, true, true}},
                          Case{100, {false, false, false, false}}}) {
        SCOPED_TRACE(c.share);
        share->percent = c.share;
        ASSERT_TRUE(EnterAlbum(eAlbumType::Album_Nineteen));
        const auto units = List().Units();
        ASSERT_EQ(units.size(), 4u);  // the second album's and the unknown album's rows are not listed
        for (size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(units[i]->m_isLock, c.locked[i]) << i;
            EXPECT_EQ(units[i]->lockObj->activeSelf(), c.locked[i]) << i;
            // The two albums alternate in the table, so this also shows that the chapter numbers
            // stay 1 to 4 in order once the other rows are dropped.
            EXPECT_EQ(units[i]->m_CrChapter, static_cast<int>(i) + 1);
        }
    }
    // The last case left the share at 100, so this unit is unlocked and shows UIColor[1]. Its
    // requirement text is filled in all the same, and its sprite name ends in 1 although the
    // chapter is 2.
    AlbumChapterUnit& second = *List().Units()[1];
    EXPECT_EQ(second.titleLabel->text(), "Summer Rain");
    EXPECT_EQ(second.chapterLabel->text(), SaveText::Format(LocalizeText("COMMON_CHAPTER"), {"2"}));
    EXPECT_EQ(second.requireDecoLabel->text(), SaveText::Format(LocalizeText("DECO_ALERT"), {"10"}));
    EXPECT_EQ(second.chapterSprite->spriteName(), "btn_p13_Album_Nineteen_1");
    EXPECT_EQ(second.titleLabel->color, second.UIColor[1]);
    // Copied by value because the next entry builds the list again, after which the unit behind
    // this reference must not be used.
    const Color lockedColour = second.UIColor[0];
    // Without a decoration service the share is 0: only the first chapter opens.
    booted->engine().SetService<AlbumDecoShare>(nullptr);
    ASSERT_TRUE(EnterAlbum(eAlbumType::Album_Nineteen));
    EXPECT_FALSE(List().Units()[0]->m_isLock);
    EXPECT_TRUE(List().Units()[1]->m_isLock);
    EXPECT_EQ(List().Units()[1]->titleLabel->color, lockedColour);
}

TEST_F(AlbumScene, TheSecondAlbumFromTheRoomsPopupStartsOnItsChapterList) {
    // Set before the album is entered, so that finding it false further down shows that entry
    // clears the new-story mark.
    Selections().SaveNewAlbumStory(true);
    Selections().prevAlbumInfo = std::make_shared<AlbumChapterInfo>();  // left from an earlier story
    ASSERT_TRUE(Enter());
    auto* pop = Popups().OpenPopupForce(
        Engine::Current().templates().Instantiate(MemoryAlbumSelectPop::kTemplatePath, Room()->gameObject())->GetComponent<MemoryAlbumSelectPop>(),
        false);
    ASSERT_NE(pop, nullptr);
    Run(1);
    auto* select = dynamic_cast<MemoryAlbumSelectPop*>(pop);
    EXPECT_EQ(select->m_Album1_Sprite->spriteName(), "book_p13_1_en");
    EXPECT_EQ(select->m_Album2_Sprite->spriteName(), "book_p13_2_en");
    // Picks the second album: it has to set curAlbumType, drop the stale prevAlbumInfo and start
    // the scene change. With the stale info still there, the scene would not start on its chapter
    // list.
    select->OnTwentyBtn();
    EXPECT_EQ(Played("paper"), 1);
    ASSERT_TRUE(booted->RunUntilScene("Scene_Album"));
    Run(3);
    EXPECT_EQ(Selections().curAlbumType, eAlbumType::Album_Twenty);
    EXPECT_EQ(Selections().prevAlbumInfo, nullptr);
    EXPECT_TRUE(Shown(std::string(kScene) + "ChapterSelect"));
    EXPECT_FALSE(Shown(kStory));
    // The key's suffix counts albums from zero: 1 for the second album here, 0 for the first one
    // below.
    EXPECT_EQ(Text(std::string(kScene) + "ChapterSelect/Title"), LocalizeText("ALBUM_PAGE_NAME_1"));
    EXPECT_EQ(Album()->albumBG->spriteName(), "bookcover_p13_2");
    EXPECT_FALSE(Selections().GetNewAlbumStory());
    // The table has a single Album_Twenty row, against four for the first album.
    EXPECT_EQ(List().Units().size(), 1u);
    // Only the album that is not open gets a button, so the pair swaps once the first album is
    // entered.
    EXPECT_TRUE(Shown(std::string(kScene) + "ChapterSelect/OtherAlbum/Album_NineteenBtn"));
    EXPECT_FALSE(Shown(std::string(kScene) + "ChapterSelect/OtherAlbum/Album_TwentyBtn"));
    EXPECT_EQ(Album()->decoSliderPanel->alpha, 1);

    // The other album's button: the first album afresh, on its chapter list.
    Selections().prevAlbumInfo = std::make_shared<AlbumChapterInfo>(List().Units()[0]->m_ChapterInfo);
    ASSERT_TRUE(booted->game().Tap(std::string(kScene) + "ChapterSelect/OtherAlbum/Album_NineteenBtn"));
    EXPECT_EQ(Played("paper"), 2);
    EXPECT_EQ(Selections().prevAlbumInfo, nullptr);
    // The target is the scene already showing, so the wait is for the change to end and not for a
    // scene name.
    ASSERT_TRUE(booted->game().RunUntil([&] { return !Scenes().IsChanging(); }));
    Run(3);
    EXPECT_EQ(Selections().curAlbumType, eAlbumType::Album_Nineteen);
    EXPECT_EQ(List().Units().size(), 4u);
    EXPECT_EQ(Text(std::string(kScene) + "ChapterSelect/Title"), LocalizeText("ALBUM_PAGE_NAME_0"));
    EXPECT_EQ(Album()->albumBG->spriteName(), "bookcover_p13_1");
    EXPECT_TRUE(Shown(std::string(kScene) + "ChapterSelect/OtherAlbum/Album_TwentyBtn"));
}

TEST_F(AlbumScene, ComingBackFromAStoryReopensItsChapterAndThePageButtonLeadsBack) {
    ASSERT_TRUE(OpenChapter(3));
    // Opening a chapter records both its number and its table row; the row is what a later entry
    // uses to come back to the same page.
    EXPECT_EQ(Selections().prevAlbumIndex, 3);
    ASSERT_NE(Selections().prevAlbumInfo, nullptr);
    EXPECT_EQ(Selections().prevAlbumInfo->ChapterTitle, "Autumn Letters");
    // The decoration slider fades to 0.01 on a story page and returns to 1 on the chapter list.
    // The value is compared exactly, so it must be assigned and not reached by small steps.
    EXPECT_EQ(Album()->decoSliderPanel->alpha, 0.01f);
    // As the back history brings the scene back after a story.
    ASSERT_TRUE(EnterAlbum(eAlbumType::Album_Nineteen));
    // EnterAlbum, unlike OpenChapter, keeps prevAlbumInfo, so the scene skips the list and opens
    // chapter 3's page directly.
    EXPECT_TRUE(Shown(kStory));
    EXPECT_FALSE(Shown(std::string(kScene) + "ChapterSelect"));
    EXPECT_EQ(Page().m_curChapterNum, 3);
    EXPECT_EQ(Text(kStory + std::string("Title")), SaveText::Format(LocalizeText("COMMON_CHAPTER"), {"3"}) + " Autumn Letters");
    // The illustration's name carries the chapter number itself, 3 here, while the chapter
    // button's sprite for chapter 2 ends in 1.
    EXPECT_EQ(Page().puzzleIllustSprite->spriteName(), "Album_Nineteen_3");
    EXPECT_EQ(List().Units().size(), 4u);  // the list was built all the same, once
    // The back key goes back to the chapter list first.
    booted->root()->backManager->GoBackPage();
    Run(1);
    EXPECT_FALSE(Shown(kStory));
    EXPECT_TRUE(Shown(std::string(kScene) + "ChapterSelect"));
    EXPECT_EQ(Album()->decoSliderPanel->alpha, 1);
    // The page button does the same.
    ASSERT_TRUE(booted->game().Tap(kUnits + std::string("Chapter_2")));
    ASSERT_TRUE(booted->game().Tap(kStory + std::string("ChapterBtn")));
    EXPECT_TRUE(Shown(std::string(kScene) + "ChapterSelect"));
    // Going back only shows the list again; building it anew without clearing would give more than
    // four units.
    EXPECT_EQ(List().Units().size(), 4u);
}

TEST_F(AlbumScene, ALockedChapterOffersTheGachaWithTheCabinetForTheRoom) {
    // Chapter 3 needs 20, so a share of 10 leaves it locked and its tap must raise the alert
    // instead of the story page.
    share->percent = 10;
    ASSERT_TRUE(EnterAlbum(eAlbumType::Album_Nineteen));
    ASSERT_TRUE(booted->game().Tap(kUnits + std::string("Chapter_3")));
    EXPECT_FALSE(Shown(kStory));
    ASSERT_EQ(LastAlert(), LocalizeText("DECO_ALERT_POP"));
    EXPECT_EQ(Popups().commonPopups.back().cancelCaption, "COMMON_CANCEL");
    // Filled in only so that the OK can be seen to clear it.
    Selections().prevAlbumInfo = std::make_shared<AlbumChapterInfo>();
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Selections().prevAlbumInfo, nullptr);
    // A request left in the shared selections: it has to survive the change to the gacha scene, so
    // it is checked before that scene is reached.
    EXPECT_EQ(Selections().openForceTapType, HubScreenTypes::eOpenTapType::OnDecoItem);
    ASSERT_TRUE(booted->RunUntilScene("Scene_Gotya"));
}

// ---- stories

TEST_F(AlbumScene, AFreeStoryPlaysAtOnceWithItsRowAndCostsNothing) {
    // With no keys at all, a launch shows that the free story needs none and is not stopped by the
    // key alert.
    SetKeys(0);
    // Chapter 1 lists boy_1 as its DefaultShowCharacter, which makes his story free; the other
    // boys' stories there are paid.
    ASSERT_TRUE(OpenChapter(1));
    EXPECT_FALSE(Piece(eAlbumType::Album_Nineteen, eCharacterType::boy_1).activeSelf());  // free: never covered
    EXPECT_TRUE(Piece(eAlbumType::Album_Nineteen, eCharacterType::boy_2).activeSelf());
    EXPECT_FALSE(Find(kStory + std::string("Illust/Pieces/Puzzle_Album_Twenty"))->activeSelf());
    AlbumStoryUnits& free = StoryBtn(eCharacterType::boy_1);
    EXPECT_FALSE(free.lockObject->activeSelf());
    EXPECT_EQ(free.btnSprite->spriteName(), AlbumStoryUnits::UNLOCK_BTN_SPRITE);
    // Name keys count from zero: boy_1 is BOY_NAME_0 and boy_4 is BOY_NAME_3.
    EXPECT_EQ(free.nameLabel->text(), LocalizeText("BOY_NAME_0"));
    EXPECT_EQ(StoryBtn(eCharacterType::boy_2).btnSprite->spriteName(), AlbumStoryUnits::LOCK_BTN_SPRITE);
    EXPECT_TRUE(StoryBtn(eCharacterType::boy_2).lockObject->activeSelf());
    const size_t alerts = Alerts();
    ASSERT_TRUE(booted->game().Tap(kStory + std::string("StoryBtns/Story_boy_1")));
    EXPECT_EQ(Alerts(), alerts);
    EXPECT_EQ(Keys(), "0");
    EXPECT_TRUE(StoryLaunched());
    const StoryResourceData& launch = Story().storyResourceData();
    // The script path is put together from the language folder, then album, chapter and boy joined
    // by underscores.
    EXPECT_EQ(launch.loadFilePath, "Datas/EN/AlbumEpisode/Album_Nineteen_1_boy_1");
    EXPECT_EQ(launch.scriptType, eScriptType::Album_Nineteen);
    EXPECT_EQ(launch.storyInfoType, CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo);
    EXPECT_EQ(launch.storyInfo.StoryNum, "1");
    EXPECT_EQ(launch.storyInfo.StoryKey, "boy_1");
    // The title is not part of the path or the button; it comes with the story's row and shows
    // that the right row was handed over.
    EXPECT_EQ(launch.storyInfo.Title, "One Umbrella");
}

TEST_F(AlbumScene, WithoutKeysALockedStoryOnlySaysSo) {
    SetKeys(0);
    // Chapter 2 has no DefaultShowCharacter, so each of its stories is paid.
    ASSERT_TRUE(OpenChapter(2));
    ASSERT_TRUE(booted->game().Tap(kStory + std::string("StoryBtns/Story_boy_4")));
    EXPECT_EQ(LastAlert(), LocalizeText("KEY_ALERT"));
    EXPECT_EQ(Popups().commonPopups.back().cancelCaption, "");
    EXPECT_EQ(Popups().commonPopups.back().okMethod, "");
    EXPECT_FALSE(Bought(2, eCharacterType::boy_4));
    EXPECT_EQ(Keys(), "0");
    EXPECT_FALSE(StoryLaunched());
}

TEST_F(AlbumScene, AFirstPurchaseTakesAKeyFadesThePieceBlocksBackAndPlaysLater) {
    // Two keys and not one, so that the price of one can be told apart from a balance emptied by
    // mistake.
    SetKeys(2);
    ASSERT_TRUE(OpenChapter(2));
    EXPECT_EQ(Text(std::string(kScene) + "Keys/Count"), "2");
    ASSERT_TRUE(booted->game().Tap(kStory + std::string("StoryBtns/Story_boy_4")));
    // Taken as a copy, so the checks do not depend on what happens to the popup list later.
    const CommonPopupRequest ask = Popups().commonPopups.back();
    EXPECT_EQ(ask.message, SaveText::Format(LocalizeText("BUY_ALBUM_STORY_ALERT"), {"1", LocalizeText("BOY_NAME_3")}));
    EXPECT_TRUE(ask.customColour);
    EXPECT_EQ(ask.okMethod, "OnBuyAlbumStoryOK");
    EXPECT_EQ(ask.cancelCaption, "COMMON_CANCEL");
    EXPECT_EQ(Keys(), "2");  // nothing is paid before the OK
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Keys(), "1");
    EXPECT_TRUE(Bought(2, eCharacterType::boy_4));
    EXPECT_EQ(Stored("closeAlbum"), "-1");
    EXPECT_EQ(Text(std::string(kScene) + "Keys/Count"), "1");
    // The back key is held off between the payment and the delayed launch, so the player cannot
    // leave while the bought story is still pending. It is released by the time the story starts.
    EXPECT_TRUE(booted->root()->backManager->isDontUseESC);
    auto* fade = Piece(eAlbumType::Album_Nineteen, eCharacterType::boy_4).GetComponent<AlbumPuzzleUnit>()->diableTweener.get();
    EXPECT_TRUE(fade->IsRunning());
    // Only the bought piece fades; its neighbour, still unbought, must stay put.
    EXPECT_FALSE(Piece(eAlbumType::Album_Nineteen, eCharacterType::boy_5).GetComponent<AlbumPuzzleUnit>()->diableTweener->IsRunning());
    // The button keeps its look until the page is built again.
    EXPECT_EQ(StoryBtn(eCharacterType::boy_4).btnSprite->spriteName(), AlbumStoryUnits::LOCK_BTN_SPRITE);
    booted->game().RunFrames(80);  // 1.33 s
    EXPECT_EQ(booted->game().engine().ActiveScene()->name(), "Scene_Album");
    EXPECT_FALSE(Scenes().IsChanging());
    // PressOK ran one frame and 80 followed, so nothing has launched after 81. These 12 and the
    // one in StoryLaunched make 94, about 1.57 s at 60 frames a second, and by then the story must
    // have started.
    booted->game().RunFrames(12);
    EXPECT_TRUE(StoryLaunched());
    EXPECT_FALSE(booted->root()->backManager->isDontUseESC);
    EXPECT_EQ(Story().storyResourceData().loadFilePath, "Datas/EN/AlbumEpisode/Album_Nineteen_2_boy_4");
    EXPECT_EQ(Story().storyResourceData().storyInfo.StoryKey, "boy_4");
}

TEST_F(AlbumScene, AReplayAsksAgainCostsAnotherKeyAndPlaysAtOnce) {
    SetKeys(2);
    // The purchase is saved without paying, so both keys are still there and the drop to 1 below
    // is the replay's alone.
    Buy(2, {eCharacterType::boy_4});
    ASSERT_TRUE(OpenChapter(2));
    EXPECT_FALSE(Piece(eAlbumType::Album_Nineteen, eCharacterType::boy_4).activeSelf());
    AlbumStoryUnits& bought = StoryBtn(eCharacterType::boy_4);
    EXPECT_EQ(bought.btnSprite->spriteName(), AlbumStoryUnits::UNLOCK_BTN_SPRITE);
    // A bought story gets the unlocked button but keeps its lock object, since playing it again
    // costs a key; a free story shows no lock object.
    EXPECT_TRUE(bought.lockObject->activeSelf());
    EXPECT_EQ(bought.nameLabel->color, bought.btnColor[1]);
    EXPECT_EQ(StoryBtn(eCharacterType::boy_5).nameLabel->color, bought.btnColor[0]);
    ASSERT_TRUE(booted->game().Tap(kStory + std::string("StoryBtns/Story_boy_4")));
    EXPECT_EQ(Popups().commonPopups.back().okMethod, "OnBuyAlbumStoryOK");
    // Calls the handler directly, so the popup stays open and no frame passes before the balance
    // and the label are read.
    StoryBtn(eCharacterType::boy_4).OnBuyAlbumStoryOK();
    EXPECT_EQ(Keys(), "1");
    EXPECT_EQ(Text(std::string(kScene) + "Keys/Count"), "1");  // a replay's key shows at once too
    // The piece is already uncovered, so there is no fade to wait for: the back key is not held
    // and the launch follows within a frame.
    EXPECT_FALSE(booted->root()->backManager->isDontUseESC);
    EXPECT_TRUE(StoryLaunched());
}

TEST_F(AlbumScene, KeysGrantedWhileTheSceneShowsAreCountedOnItsLabel) {
    // The album's own decoration bar announces chapters, and pays their keys, after entry.
    SetKeys(0);
    ASSERT_TRUE(OpenChapter(2));
    EXPECT_EQ(Text(std::string(kScene) + "Keys/Count"), "0");
    booted->root()->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::AlbumKey, "1");
    // Each call adds one: 0 + 1 + 1 = 2. The label is read with no frame in between, so it must
    // follow the balance at once.
    booted->root()->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::AlbumKey, "1");
    EXPECT_EQ(Text(std::string(kScene) + "Keys/Count"), "2");
    // The balance is looked at when the button is tapped, so keys granted after the page opened
    // lead to the purchase question and not to the key alert.
    ASSERT_TRUE(booted->game().Tap(kStory + std::string("StoryBtns/Story_boy_4")));
    EXPECT_EQ(Popups().commonPopups.back().okMethod, "OnBuyAlbumStoryOK");
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Text(std::string(kScene) + "Keys/Count"), Keys());
    EXPECT_EQ(Keys(), "1");
}

TEST_F(AlbumScene, AStoryWithoutItsRowOffersNothingAndSpendsNothing) {
    SetKeys(3);
    ASSERT_TRUE(OpenChapter(4));
    // boy_1 is chapter 4's free character and would launch without a question; boy_2 would first
    // ask for a key. The missing row has to stop both paths before either happens.
    for (const char* boy : {"boy_1", "boy_2"}) {  // free and paid
        SCOPED_TRACE(boy);
        const size_t alerts = Alerts();
        // Cleared in each round, so the line found below belongs to this boy and not to the one
        // before.
        log().Clear();
        ASSERT_TRUE(booted->game().Tap(kStory + std::string("StoryBtns/Story_") + boy));
        EXPECT_EQ(Alerts(), alerts);
        EXPECT_TRUE(log().Contains("no story row for Album_Nineteen 4 " + std::string(boy)));
        EXPECT_EQ(Keys(), "3");
        EXPECT_FALSE(StoryLaunched());
    }
    // Straight to the launch: nothing launches either.
    EXPECT_FALSE(Album()->GoStoryPage(4, eCharacterType::boy_2));
    EXPECT_FALSE(StoryLaunched());
}

TEST_F(AlbumScene, FiveBoughtStoriesOpenTheFullIllustrationFourDoNot) {
    // Chapter 3: boy_2 and boy_3 are free and do not count.
    Buy(3, {eCharacterType::boy_1, eCharacterType::boy_2, eCharacterType::boy_3, eCharacterType::boy_4});
    ASSERT_TRUE(OpenChapter(3));
    // Four purchases are saved, but only boy_1 and boy_4 count, because the chapter gives boy_2
    // and boy_3 for free.
    EXPECT_EQ(Page().m_CurOpenStoryValue, 2);
    EXPECT_EQ(Text(kStory + std::string("Desc")), LocalizeText("ALBUM_PIECE_DESC"));
    Buy(2, {eCharacterType::boy_1, eCharacterType::boy_2, eCharacterType::boy_3, eCharacterType::boy_4});
    ASSERT_TRUE(OpenChapter(2));
    EXPECT_EQ(Page().m_CurOpenStoryValue, 4);
    EXPECT_FALSE(Page().m_IsAllStoryOpen);
    // The button that does nothing yet looks it.
    EXPECT_EQ(FullBtnFace(), Page().fullIllustBtnColor[0]);
    EXPECT_NE(Page().fullIllustBtnColor[0], Page().fullIllustBtnColor[1]);
    // The button can be tapped at four stories, but the layer must not open.
    ASSERT_TRUE(booted->game().Tap(kStory + std::string("FullIllustBtn")));
    EXPECT_FALSE(Shown(std::string(kScene) + "FullIllust"));
    Buy(2, {eCharacterType::boy_5});
    // The count is taken when the page is built, so the fifth purchase shows only after the
    // chapter is opened again.
    ASSERT_TRUE(OpenChapter(2));
    EXPECT_EQ(Page().m_CurOpenStoryValue, 5);
    EXPECT_TRUE(Page().m_IsAllStoryOpen);
    EXPECT_EQ(Text(kStory + std::string("Desc")), LocalizeText("ALBUM_DESC_OEPN_ALL"));
    EXPECT_EQ(FullBtnFace(), Page().fullIllustBtnColor[1]);
    // The page has six stories and five bought ones are enough, so the flag does not wait for all
    // six buttons.
    EXPECT_EQ(Page().albumStoryUnitList.size(), 6u);
    ASSERT_TRUE(booted->game().Tap(kStory + std::string("FullIllustBtn")));
    EXPECT_TRUE(Shown(std::string(kScene) + "FullIllust"));
    EXPECT_EQ(Full().illustSprite->spriteName(), "Album_Nineteen_2");
    EXPECT_EQ(Full().m_ChapterNum, 2);
    EXPECT_EQ(Full().m_AlbumType, eAlbumType::Album_Nineteen);
}

// ---- the album guide

TEST_F(AlbumScene, TheGuideShowsItsRowsBoyAndLineAndLeadsToTheAlbumChoice) {
    // The place and the guide index both have to be set before the room is entered, since the
    // guide comes up during entry.
    Selections().lastWaitRoomType(eWaitPlaceType::MyRoom);
    Selections().albumInduceIndex = 2;
    ASSERT_TRUE(Enter());
    ASSERT_EQ(FrontPopup(), "AlbumInducePop");
    auto* guide = dynamic_cast<AlbumInducePop*>(Popups().CurPopup());
    ASSERT_NE(guide, nullptr);
    // The index is used up when the guide opens, so the next visit to the room does not show it
    // again.
    EXPECT_EQ(Selections().albumInduceIndex, -1);
    EXPECT_EQ(guide->induceInfoLabel->text(), LocalizeText("ALBUM_INDUCE_MENT_2"));
    ASSERT_EQ(guide->boyRoot->children().size(), 1u);
    auto* boy = guide->boyRoot->children()[0]->GetComponent<BoyObjectUnit>();
    ASSERT_NE(boy, nullptr);
    EXPECT_EQ(boy->thisCharacterType, eCharacterType::boy_6);
    EXPECT_EQ(boy->m_CurPoseType(), CommonDefine::eBoyPoseType::Pose_WholeBody);
    // The guide gives way to the album choice, which is in front two frames later.
    guide->OnGoAlbum();
    Run(2);
    EXPECT_EQ(FrontPopup(), "MemoryAlbumSelectPop");
}

TEST_F(AlbumScene, AGuideIndexThatIsNoRowClosesTheGuide) {
    Selections().lastWaitRoomType(eWaitPlaceType::MyRoom);
    // Index 2 is a valid row and 3 is not. The index is still reset to -1, so a bad value does not
    // come back at each entry.
    Selections().albumInduceIndex = 3;
    log().Clear();
    ASSERT_TRUE(Enter());
    EXPECT_NE(FrontPopup(), "AlbumInducePop");
    EXPECT_TRUE(log().Contains("AlbumInducePop: no guide row 3"));
    EXPECT_EQ(Selections().albumInduceIndex, -1);
}

// ---- the full illustration

class AlbumFullIllust : public AlbumScene {
protected:
    // Saves all six stories so that the count reaches five even where one is free: chapters 1 and
    // 4 count five, chapter 2 counts six.
    [[nodiscard]] bool OpenFull(int chapter) {
        return PassedSteps([&] {
            Buy(chapter, {eCharacterType::boy_1, eCharacterType::boy_2, eCharacterType::boy_3, eCharacterType::boy_4,
                          eCharacterType::boy_5, eCharacterType::boy_6});
            ASSERT_TRUE(OpenChapter(chapter));
            ASSERT_TRUE(booted->game().Tap(kStory + std::string("FullIllustBtn")));
            ASSERT_TRUE(Shown(std::string(kScene) + "FullIllust"));
        });
    }
    GameObject& ShareBtn() { return *Full().twitterBtn; }
    // Closes the front popup without sending its OK method, unlike PressOK.
    [[nodiscard]] bool CloseAlert() {
        return PassedSteps([&] {
            ASSERT_NE(Popups().CurPopup(), nullptr);
            Popups().CurPopup()->OnClosePopup();
            Run(1);
        });
    }
    static SocialPostResult Failed() {
        SocialPostResult r;
        r.status = SocialPostResult::Status::Failure;
        return r;
    }
};

TEST_F(AlbumFullIllust, AFirstShareOfAChapterPaysOnceAndHidesItsButtonForGood) {
    ASSERT_TRUE(OpenFull(2));
    EXPECT_TRUE(ShareBtn().activeSelf());
    const int gold = Gold();
    ASSERT_TRUE(booted->game().Tap(std::string(kScene) + "FullIllust/Controls/Buttons/ShareBtn"));
    // The result of the post arrives on a later frame, so payment, alert and saved mark are read
    // only after a few have run.
    Run(4);
    ASSERT_EQ(Social().posts.size(), 1u);
    EXPECT_EQ(Social().posts[0].text, LocalizeText("Share_Common_Album_Nineteen") + LocalizeText("SHARE_URL_ALL"));
    // shareValue is text, used as it is in the alert and parsed here for the sum, so it must
    // remain a plain whole number.
    EXPECT_EQ(Gold(), gold + std::stoi(Full().shareValue));
    EXPECT_EQ(LastAlert(), SaveText::Format(LocalizeText("GET_GOLD"), {Full().shareValue}));
    // The mark is kept per album and chapter: 0 for the first album, then chapter 2. It is what
    // hides the button when the layer opens again.
    EXPECT_EQ(Stored("AlbumTW_0_2"), "true");
    EXPECT_FALSE(ShareBtn().activeSelf());
    // The paid share only notes that an ad is due; closing the layer shows it and clears the note,
    // so a second close shows none.
    EXPECT_TRUE(Selections().isShowMidAD_Illust);
    EXPECT_EQ(Front<PermissionPop>(), nullptr);
    ASSERT_TRUE(CloseAlert());
    // Closing shows the mid ad once; the layer gives the top bar back.
    ASSERT_TRUE(booted->game().Tap(std::string(kScene) + "FullIllust/Controls/Buttons/CloseBtn"));
    Run(1);
    EXPECT_FALSE(Shown(std::string(kScene) + "FullIllust"));
    EXPECT_TRUE(Shown(kStory));
    EXPECT_EQ(ads->shown, 1);
    EXPECT_FALSE(Selections().isShowMidAD_Illust);
    // Opened again: no share button, no second payment, no ad.
    ASSERT_TRUE(booted->game().Tap(kStory + std::string("FullIllustBtn")));
    EXPECT_FALSE(ShareBtn().activeSelf());
    // The back key takes the same way out as the close button, and with no new share it brings no
    // ad.
    booted->root()->backManager->GoBackPage();
    Run(1);
    EXPECT_FALSE(Shown(std::string(kScene) + "FullIllust"));
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(Gold(), gold + std::stoi(Full().shareValue));
}

TEST_F(AlbumFullIllust, ChaptersTwoAndFourAreReportedAndBringTheAdOthersNot) {
    ASSERT_TRUE(OpenFull(1));
    EXPECT_TRUE(reports->sent.empty());
    Full().OnShareTwitter();
    Run(4);
    // Chapter 1 is paid and marked like the others; only the report and the ad are left out.
    EXPECT_EQ(Stored("AlbumTW_0_1"), "true");
    EXPECT_FALSE(Selections().isShowMidAD_Illust);
    ASSERT_TRUE(CloseAlert());
    Full().OnBack();
    Run(1);
    EXPECT_EQ(ads->shown, 0);
    ASSERT_TRUE(OpenFull(4));
    // The report goes out when the layer opens, before any share, and this is the first one
    // because chapter 1 sent none.
    ASSERT_EQ(reports->sent.size(), 1u);
    EXPECT_EQ(reports->sent[0], "추억의 앨범 19살 쳅터4");
    EXPECT_EQ(Full().illustSprite->spriteName(), "Album_Nineteen_4");
}

TEST_F(AlbumFullIllust, AFailedPostALateResultAndAnotherScreensPostPayNothing) {
    ASSERT_TRUE(OpenFull(2));
    const int gold = Gold();
    Social().nextResults.push_back(Failed());
    Full().OnShareTwitter();
    Run(4);
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(ShareBtn().activeSelf());
    // Stored gives "absent" for a key that was never written, so a failed post leaves no mark and
    // the chapter can still be shared.
    EXPECT_EQ(Stored("AlbumTW_0_2"), "absent");
    // Another screen's post succeeds: not this layer's.
    TwitterManager::Instance()->TwitterPostSend("someone else", nullptr);
    // The layer is still open here, so it must compare the result with its own post id and not
    // take any success as its own.
    Run(4);
    EXPECT_EQ(Gold(), gold);
    // This layer's post, whose result comes after the layer closed.
    Full().OnShareTwitter();
    // A non-zero id means that a post is pending, which makes sure the close below really comes
    // before its result.
    const int id = Full().postId();
    ASSERT_NE(id, 0);
    Full().OnBack();
    Run(4);
    // The two are the other screen's post and this layer's last one, so the post did succeed and
    // only the closed layer kept it from paying.
    EXPECT_EQ(Social().posts.size(), 2u);  // the failed one is not kept
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Stored("AlbumTW_0_2"), "absent");
    EXPECT_EQ(ads->shown, 0);
    ASSERT_TRUE(booted->game().Tap(kStory + std::string("FullIllustBtn")));
    EXPECT_TRUE(ShareBtn().activeSelf());
}

TEST_F(AlbumFullIllust, TheToggleHidesTheInterfaceAndBringsItBack) {
    ASSERT_TRUE(OpenFull(2));
    GameObject* controls = Find(std::string(kScene) + "FullIllust/Controls");
    ASSERT_TRUE(booted->game().Tap(std::string(kScene) + "FullIllust/ToggleBtn"));
    // True stands for the hidden state: the flag is set as the controls slide away and cleared as
    // they return.
    EXPECT_TRUE(Full().m_IsShowToggleObj);
    // Lets the slide play out before the position is read; right after the tap the controls would
    // still be on their way.
    booted->game().Advance(1);
    EXPECT_LT(controls->localPosition.y, -300);
    ASSERT_TRUE(booted->game().Tap(std::string(kScene) + "FullIllust/ToggleBtn"));
    EXPECT_FALSE(Full().m_IsShowToggleObj);
    booted->game().Advance(1);
    EXPECT_EQ(controls->localPosition, (Vec2{0, 0}));
}

TEST_F(AlbumFullIllust, WithoutTheStoragePermissionTheShareWaitsForTheGrant) {
    ASSERT_TRUE(OpenFull(2));
    // Makes a post with a picture need the storage permission. The flag sits on the shared
    // manager, so it is put back at the end of the test.
    TwitterManager::Instance()->picturesNeedStorage = true;
    Full().OnShareTwitter();
    Run(2);
    auto* ask = Front<PermissionPop>();
    ASSERT_NE(ask, nullptr);
    // The permission popup carries the name of the method that resumes the share, so nothing is
    // posted until its OK calls it.
    EXPECT_EQ(ask->m_OkMethod, "OnShareTwitterOK");
    EXPECT_TRUE(Social().posts.empty());
    // Declining must leave no share waiting: no post follows, and the next press asks again.
    ask->OnCancel();
    Run(4);
    EXPECT_TRUE(Social().posts.empty());
    Full().OnShareTwitter();
    Run(2);
    ask = Front<PermissionPop>();
    ASSERT_NE(ask, nullptr);
    ask->OnOK();
    Run(4);
    ASSERT_EQ(Social().posts.size(), 1u);
    // The text is the same as for a share that needed no permission, so the detour through the
    // popup loses nothing.
    EXPECT_EQ(Social().posts[0].text, FullIllustController::ShareText(eAlbumType::Album_Nineteen));
    EXPECT_EQ(Stored("AlbumTW_0_2"), "true");
    EXPECT_FALSE(ShareBtn().activeSelf());
    TwitterManager::Instance()->picturesNeedStorage = false;
}

}  // namespace
}  // namespace hl::test
