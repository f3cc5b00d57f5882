// Episode_1 in the booted game: launched from the wait room as its start button does (the
// launch descriptor, then the story scene), read from the cover with taps through a paid
// choice, left by the back key, reopened on its resume page, and played through a branch to
// its end; the ending chain, the choice and the cycle reset; the date, spin-off and album
// stories as their screens launch them. Screenshots of covers, pages and end panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/ads/KavoADLib.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigurePictures.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/story/StoryCoverManager.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StoryEndObjectManager.h"
#include "game/story/StoryEnding.h"
#include "engine/core/Engine.h"
#include "engine/core/Workers.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/UISystem.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/story/StorySceneManager.h"
#include "game/story/StoryStage.h"
#include "game/story/StoryIllustObjectUnit.h"
#include "tests/support/HeldWorker.h"
#include "tests/support/HubLaunch.h"
#include "tests/support/StoryPageObjects.h"
#include "tests/support/ServedGame.h"
#include "tests/scenarios/StoryScenarioGame.h"

namespace hl::test {
namespace {

using CommonDefine::eScene;
using CommonDefine::eScriptType;

class StoryScenario : public StoryScenarioGame {
protected:
    void SetUp() override {
        const bool tw = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).ends_with("Tw");
        ASSERT_TRUE(BootServed(false, tw ? "zh-TW" : "en"));
    }
    // The normal date, the special date, the spin-off and the album story, each launched as
    // its screen launches it and read with taps (the first line of each choice), shooting the
    // cover, the first page and every end panel.
    [[nodiscard]] bool PlayHubStories(const std::string& shotPrefix) {
        return PassedSteps([&] {
            ASSERT_TRUE(ReachScene("Scene_Permission"));
            ASSERT_TRUE(LoadBundles());
            ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
            ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
            DataManager::Get().Write(CharacterKeys::kGirlLastName, std::string(GameLanguageFolder() == "TW" ? "美咲" : "Misaki"));
            using B = CommonDefine::eCharacterType;
            const std::pair<const char*, std::function<bool()>> stories[] = {
                {"normal_date", [] { return LaunchDateStory(eScriptType::NormalDate_1, B::boy_1); }},
                {"special_date", [] { return LaunchDateStory(eScriptType::SpecialDate_1, B::boy_2); }},
                {"spin_off", [] { return LaunchSpinOffStory(B::boy_1, 0); }},
                {"album", [] { return LaunchAlbumStory(eScriptType::Album_Nineteen, 1, B::boy_1); }},
            };
            for (const auto& [name, launch] : stories) {
                SCOPED_TRACE(name);
                const std::string prefix = shotPrefix + name + "_";
                ASSERT_TRUE(launch());
                ASSERT_TRUE(ReachScene("Scene_Story"));
                game->RunFrames(2);
                Shot(prefix + "cover.png", 30);
                ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
                game->RunFrames(30);
                Shot(prefix + "page.png", 10);
                for (int guard = 0; guard < 20 && !Player().isAllStoryObjEnd; ++guard) {
                    if (!Player().stage.choices.empty()) {
                        ASSERT_TRUE(game->Tap("Scene_Story/Selection/Root/Selection_0"));
                        game->RunFrames(2);
                    } else if (LivePageObject<StoryIllustObjectUnit>(Player())) {
                        // The date's end illustration goes on by its own button.
                        game->RunFrames(60);
                        ASSERT_TRUE(game->Tap("Scene_Story/StoryCamera/ObjectRoot/Illust/EndIllustObj/Btns/GoBtn"));
                        game->RunFrames(2);
                    } else {
                        ASSERT_TRUE(TapPage());
                    }
                }
                ASSERT_TRUE(Player().isAllStoryObjEnd);
                game->RunFrames(3);
                if (std::string(name) == "normal_date") {
                    // The panel shows the pick of 20 that the date grants.
                    GameObject* panels = Player().storyEndObjMng->endObjRoot.get();
                    ASSERT_EQ(panels->childCount(), 1u);
                    auto* like = panels->GetChild(0)->GetComponent<LikePointUpObject>();
                    ASSERT_NE(like, nullptr);
                    EXPECT_EQ(like->unitRoot->GetChild(0)->GetComponent<LikePointUpUnit>()->pointLabel->text(), "20");
                }
                ASSERT_TRUE(TapThroughEndPanels(prefix + "end_"));
                ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
                // The special date asks for the mid ad, which the wait room shows on its return.
                if (std::string(name) == "special_date") {
                    KavoADLib* ads = KavoADLib::Instance();
                    ASSERT_TRUE(game->RunUntil([&] { return ads->IsAdMidActive(); }, 1e9, 120));
                    ads->HideADMid();
                    game->RunFrames(30);
                }
            }
            auto& looks = *DataManager::Get().characterData;
            EXPECT_EQ(looks.GetCharacterAttractive(B::boy_1), 26.0f);
            EXPECT_EQ(looks.GetCharacterAttractive(B::boy_2), 10.0f);
        });
    }
    // Episode 1 from its cover to the page before its first choice, each page's pictures
    // decoded off the main thread while the page before it is read: no tap, nor the fade
    // after it, decodes a picture on the main thread, and what was read ahead is held once,
    // decoded, not handed to the backend as a texture too before its page showed (the
    // schoolroom boy in his scripted look).
    [[nodiscard]] bool ReadEpisode1Ahead() {
        return PassedSteps([&] {
            ASSERT_TRUE(ReachWaitRoom());
            LaunchEpisode();
            RBundleResourceLoadManager& pictures = *GameBase::FindInstance()->bundleManager;
            auto& backend = static_cast<NullRenderBackend&>(UISystem::Current()->backend());
            PicturePtr forcedLook;
            for (int page = 0; page <= 10; ++page) {
                SCOPED_TRACE("page " + std::to_string(page));
                game->RunFrames(2);  // the read-ahead starts a frame after the page shows
                ASSERT_TRUE(game->AwaitOutside("the next page's pictures", [&] { return pictures.readingAhead() == 0; }));
                if (page == 10) {
                    forcedLook = AtlasRegistry::Current()->Find("character_boy_3", "b3_acc_1.png");
                    ASSERT_NE(forcedLook, nullptr);
                    EXPECT_EQ(std::find(backend.uploaded.begin(), backend.uploaded.end(), forcedLook->id()),
                              backend.uploaded.end());
                }
                const size_t decoded = RBundleResourceLoadManager::decodedWhenAsked();
                ASSERT_TRUE(page == 0 ? game->Tap("Scene_Story/Cover/CoverObj/CloseBtn") : TapPage());
                game->RunFrames(60);  // a new background fades in after the old one went
                ASSERT_EQ(Page(), page);
                EXPECT_EQ(RBundleResourceLoadManager::decodedWhenAsked(), decoded);
            }
            EXPECT_EQ(Player().stage.figures.at(0).character, CommonDefine::eCharacterType::boy_3);
            // Pages without a figure are read ahead too, and that is no fault to warn of.
            EXPECT_FALSE(game->log().Contains("Story figure: no character"));
        });
    }
};

TEST_F(StoryScenario, Episode1FromCoverThroughPaidChoiceBackKeyResumeAndBranch) {
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    GameBase* root = GameBase::FindInstance();
    ASSERT_TRUE(LoadBundles());
    ASSERT_TRUE(root->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::Gold, "500");

    LaunchEpisode();
    EXPECT_EQ(Player().stage.objects.count("Cover"), 1u);
    EXPECT_EQ(Player().stage.scriptFile, "Datas/EN/Episode/Episode_1");
    // The row's figures stand on the cover in its order, the boys in their cover pose.
    const GameObject* figures = Player().coverMng->m_PrefabRoot.get();
    ASSERT_EQ(figures->childCount(), 3u);
    EXPECT_NE(figures->GetChild(0)->GetComponent<GirlObjectUnit>(), nullptr);
    for (size_t i : {1u, 2u}) {
        const auto* boy = figures->GetChild(i)->GetComponent<BoyObjectUnit>();
        ASSERT_NE(boy, nullptr);
        EXPECT_EQ(boy->thisCharacterType, i == 1 ? CommonDefine::eCharacterType::boy_1 : CommonDefine::eCharacterType::boy_2);
        EXPECT_TRUE(figures->GetChild(i)->Find("Default/Pose_0")->activeInHierarchy()) << i;
        EXPECT_GT(figures->GetChild(i)->localPosition.x, figures->GetChild(i - 1)->localPosition.x);
    }
    Shot("story_cover.png", 30);
    ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
    game->RunFrames(30);  // the first background fades in
    EXPECT_FALSE(Player().isOnCoverPage);
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Player().stage.background, "story_bg_school_gate");
    EXPECT_EQ(Player().stage.music, "bgm_story_1");

    ASSERT_TRUE(TapUntilPage(7));
    EXPECT_EQ(Player().stage.sideBackground, "story_side_window");
    Shot("story_side_background.png", 30);
    ASSERT_TRUE(TapUntilPage(9));  // the heroine in her school days
    Shot("story_school_look.png", 30);

    ASSERT_TRUE(TapUntilPage(11));
    ASSERT_EQ(Player().stage.choices.size(), 3u);
    EXPECT_EQ(Player().stage.choicePrice, 300);
    Shot("story_choice.png", 30);
    ASSERT_TRUE(game->Tap("Scene_Story/Selection/Root/Selection_0"));
    game->RunFrames(2);
    EXPECT_EQ(root->goodsManager->canBuyValue(), "200");
    EXPECT_EQ(Stored("IsBuyGoldSelection_Episode_Episode_1"), "true");
    EXPECT_EQ(Stored("CurScriptGotyaTicket_Episode_Episode_1"), "1");
    EXPECT_EQ(Page(), 12);
    EXPECT_EQ(Player().stage.line.text,
              "You would share with me? Thanks, " + DataManager::Get().characterData->GetUserName(false) + "!");

    ASSERT_TRUE(TapPage());
    ASSERT_EQ(Page(), 13);
    // The back key asks; OK leaves for the wait room with the resume point kept.
    game->PressBack();
    game->RunFrames(3);
    ASSERT_EQ(root->popupManager->commonPopups.size(), 1u);
    EXPECT_EQ(root->popupManager->commonPopups.back().okMethod, "OnEndStoryOK");
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    EXPECT_EQ(Stored("StoryIndex_Episode_1_Episode_1"), "13");

    LaunchEpisode();
    ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
    game->RunFrames(30);
    EXPECT_EQ(Page(), 13);
    EXPECT_EQ(Player().stage.background, "story_bg_classroom");
    ASSERT_TRUE(TapUntilPage(15));
    ASSERT_EQ(Player().stage.choices.size(), 2u);
    // Without Kai's hint his branch line is drawn as the other one is.
    EXPECT_EQ(Player().stage.choiceHint, -1);
    Shot("story_branch_choice.png", 30);
    ASSERT_TRUE(game->Tap("Scene_Story/Selection/Root/Selection_1"));
    game->RunFrames(2);
    EXPECT_EQ(Player().stage.scriptFile, "Datas/EN/ConnectingStoryData/Episode_1_Ren");
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Stored("connectStory_Episode_Episode_1"), "Datas/EN/ConnectingStoryData/Episode_1_Ren");
    EXPECT_EQ(Stored("alreadyShow_Episode_1"), "true");
    // Staying with Ren gives Kai nothing; Ren's own choice on the rooftop is his.
    ASSERT_TRUE(TapPage());
    ASSERT_EQ(Player().stage.choices.size(), 2u);
    ASSERT_TRUE(game->Tap("Scene_Story/Selection/Root/Selection_0"));
    game->RunFrames(2);
    EXPECT_EQ(Stored("GetStoryLikePointBoy_Episode_Episode_1"), "boy_1,boy_2");
    EXPECT_EQ(Stored("GetStoryLikePoint_Episode_Episode_1"), "10,5");
    ASSERT_TRUE(TapUntilPage(4));
    ASSERT_TRUE(TapPage());
    // The paid choice's ticket is shown on its end panel and paid when the panel closes.
    const std::string tickets = root->goodsManager->canGotyaValue();
    CharacterData& looks = *DataManager::Get().characterData;
    const float kai = looks.GetCharacterAttractive(CommonDefine::eCharacterType::boy_1);
    const float ren = looks.GetCharacterAttractive(CommonDefine::eCharacterType::boy_2);
    ASSERT_TRUE(TapThroughEndPanels("story_end_"));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    EXPECT_EQ(looks.GetCharacterAttractive(CommonDefine::eCharacterType::boy_1), kai + 10);
    EXPECT_EQ(looks.GetCharacterAttractive(CommonDefine::eCharacterType::boy_2), ren + 5);
    EXPECT_EQ(Stored("alreadyShow_Episode_1_Ren"), "true");
    EXPECT_EQ(std::stoi(root->goodsManager->canGotyaValue()), std::stoi(tickets) + 1);
    EXPECT_EQ(Stored("EpisodeCurStoryNum"), "1");
}

// The end of a cycle as the hub asks for it: the warning, the chain of the happy boy's and the
// heroine's endings, the choice, his happy ending with its panels, and the reset after it.
TEST_F(StoryScenario, EndingChainChoiceAndCycleReset) {
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    GameBase* root = GameBase::FindInstance();
    ASSERT_TRUE(LoadBundles());
    ASSERT_TRUE(root->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    auto& looks = *DataManager::Get().characterData;
    const float max = std::stof(looks.GetCharacterInfo(CommonDefine::eCharacterType::boy_2).maxLikeValue);
    looks.SaveCharacterAttractiveForce(CommonDefine::eCharacterType::boy_2, max);
    Story().SetCurEpisodeNum(3);

    GameObject* warnTempl = Engine::Current().templates().Instantiate(StoryEndingDissuadePop::kTemplatePath, root->gameObject());
    root->popupManager->OpenPopupForce(warnTempl->GetComponent<RPopupController>(), false);
    game->RunFrames(30);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/StoryEndingDissuadePop/Window/GoNextStoryBtn"));
    ASSERT_TRUE(ReachScene("Scene_Story"));
    game->RunFrames(2);
    if (Player().isOnCoverPage) {
        ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
    }
    game->RunFrames(30);
    EXPECT_EQ(Player().stage.scriptFile, "Datas/EN/ConnectingStoryData/EndingData/Ending_boy_2");
    for (int guard = 0; guard < 10 && StorySceneManager::FindInstance(); ++guard) {
        ASSERT_TRUE(TapPage());
        game->RunFrames(3);
    }
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    Shot("story_ending_choice.png", 40);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/StoryEndingSelectPop/Window/Units/UnitTemplate"));
    // The first unit (boy_1) is not happy; the second is.
    game->RunFrames(3);
    EXPECT_TRUE(root->popupManager->commonPopups.empty());
    GameObject* units = nullptr;
    for (const auto& p : root->popupManager->m_ShowPopupList)
        if (auto* c = dynamic_cast<StoryEndingSelectPop*>(p.get())) units = c->unitRoot.get();
    ASSERT_NE(units, nullptr);
    units->GetChild(1)->GetComponent<StoryEndingSelectUnit>()->OnSelectUnit();
    game->RunFrames(3);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    ASSERT_TRUE(ReachScene("Scene_Story"));
    game->RunFrames(2);
    if (Player().isOnCoverPage) {
        ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
    }
    game->RunFrames(30);
    EXPECT_EQ(Player().stage.scriptFile, "Datas/EN/ConnectingStoryData/EndingData/HappyEnding_boy_2");
    const int tickets = std::stoi(root->goodsManager->canGotyaValue());
    for (int guard = 0; guard < 5 && !Player().isAllStoryObjEnd; ++guard) ASSERT_TRUE(TapPage());
    game->RunFrames(3);
    ASSERT_TRUE(TapThroughEndPanels("story_ending_"));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    EXPECT_EQ(std::stoi(root->goodsManager->canGotyaValue()), tickets + 1);
    EXPECT_EQ(Stored("EpisodeCurStoryNum"), "0");
    EXPECT_EQ(Stored("EndingStoryType"), "Undefine");
    EXPECT_EQ(Stored("HappyEndingBoyArr"), "");
    EXPECT_EQ(Stored("ConnectingEndStory_Ending"), "");
    EXPECT_TRUE(Story().isCompleteEnding());
    EXPECT_EQ(looks.GetCharacterAttractive(CommonDefine::eCharacterType::boy_2), 0.0f);
    EXPECT_TRUE(looks.IsHaveBoyItem(CommonDefine::eCharacterType::boy_2, CommonDefine::eBoyLookType::SpinOffLook, 1));
}

TEST_F(StoryScenario, DateSpinOffAndAlbumStoriesAsTheirScreensLaunchThem) { ASSERT_TRUE(PlayHubStories("hub_")); }

TEST_F(StoryScenario, DateSpinOffAndAlbumStoriesAsTheirScreensLaunchThemTw) { ASSERT_TRUE(PlayHubStories("hub_tw_")); }

// The loader's side: a picture asked for before its read-ahead landed is that decode, not a
// second one; one already decoded, or on its way, starts nothing.
TEST_F(StoryScenario, APictureReadAheadIsDecodedOnce) {
    ASSERT_TRUE(ReachWaitRoom());
    RBundleResourceLoadManager& pictures = *GameBase::FindInstance()->bundleManager;
    AtlasRegistry& atlases = *AtlasRegistry::Current();
    using B = BundleTypes::BundleName;
    const size_t decoded = RBundleResourceLoadManager::decodedWhenAsked();
    pictures.ReadAhead({{B::story_bg, "story_bg_rooftop"}, {B::story_bg, "story_bg_rooftop"}});
    EXPECT_EQ(pictures.readingAhead(), 1u);
    // Asked for in the same frame: it lands only in a later one, so the ask finishes it.
    const PicturePtr rooftop = pictures.GetTextureAsset("story_bg_rooftop", B::story_bg);
    ASSERT_NE(rooftop, nullptr);
    EXPECT_EQ(rooftop->image().width, 720);
    EXPECT_EQ(pictures.readingAhead(), 0u);
    EXPECT_EQ(atlases.Find("story_bg", "story_bg_rooftop.png"), rooftop);
    pictures.ReadAhead({{B::story_bg, "story_bg_rooftop"}});
    EXPECT_EQ(pictures.readingAhead(), 0u);
    EXPECT_EQ(RBundleResourceLoadManager::decodedWhenAsked(), decoded);
}

// What a figure wears is learnt without building it: while its pictures wait for a worker,
// naming them again waits for nothing and decodes nothing. Read ahead, they decode in the
// order named: a page's background before its figure.
TEST_F(StoryScenario, AFiguresPicturesAreNamedWithoutWaitingAndReadAheadInOrder) {
    ASSERT_TRUE(ReachWaitRoom());
    // The wait room's own figures and background are made in its first frames; what they
    // decode is theirs, not the read-ahead's.
    game->RunFrames(10);
    RBundleResourceLoadManager& pictures = *GameBase::FindInstance()->bundleManager;
    AtlasRegistry& atlases = *AtlasRegistry::Current();
    Workers& workers = InstallWorkers(game->engine(), 1);
    HeldWorker hold(workers);
    ASSERT_TRUE(hold.AwaitStarted(*game));
    FigureAsked asked;
    asked.character = CommonDefine::eCharacterType::boy_4;
    asked.emotion = 2;
    std::vector<BundlePictureName> page{{BundleTypes::BundleName::story_bg, "story_bg_rooftop"}};
    for (const BundlePictureName& picture : FigurePictures(asked))
        if (!atlases.Find(RBundleResourceLoadManager::AtlasName(picture.bundle), picture.name + ".png")) page.push_back(picture);
    ASSERT_GE(page.size(), 4u);
    const size_t decoded = RBundleResourceLoadManager::decodedWhenAsked();
    pictures.ReadAhead(page);
    EXPECT_EQ(pictures.readingAhead(), page.size());
    // The story names the next page's figure while the last page's pictures still wait.
    const std::vector<BundlePictureName> again = FigurePictures(asked);
    EXPECT_EQ(pictures.readingAhead(), page.size());
    EXPECT_EQ(RBundleResourceLoadManager::decodedWhenAsked(), decoded);
    for (const BundlePictureName& picture : page)
        EXPECT_FALSE(atlases.Find(RBundleResourceLoadManager::AtlasName(picture.bundle), picture.name + ".png")) << picture.name;
    for (size_t i = 1; i < page.size(); ++i)
        EXPECT_NE(std::find(again.begin(), again.end(), page[i]), again.end()) << page[i].name;

    hold.Open();
    // The frame each one landed in.
    std::vector<int> landed(page.size(), -1);
    int frame = 0;
    ASSERT_TRUE(game->AwaitOutside("the pictures read ahead", [&] {
        ++frame;
        for (size_t i = 0; i < page.size(); ++i)
            if (landed[i] < 0 && atlases.Has(RBundleResourceLoadManager::AtlasName(page[i].bundle), page[i].name + ".png"))
                landed[i] = frame;
        return pictures.readingAhead() == 0;
    }));
    for (size_t i = 0; i < page.size(); ++i) {
        EXPECT_GE(landed[i], 0) << page[i].name;
        EXPECT_LE(landed[0], landed[i]) << page[i].name;
    }
    EXPECT_EQ(RBundleResourceLoadManager::decodedWhenAsked(), decoded);
}

// A quit while pictures wait to be read ahead ends at once: the engine's end drops them, none
// decodes after it.
TEST_F(StoryScenario, AQuitDropsThePicturesStillToReadAhead) {
    ASSERT_TRUE(ReachWaitRoom());
    RBundleResourceLoadManager& pictures = *GameBase::FindInstance()->bundleManager;
    InstallWorkers(game->engine(), 1);
    std::shared_ptr<Workers> workers = game->engine().GetServiceShared<Workers>();
    HeldWorker hold(*workers);  // never let go: the quit tells it to stop
    ASSERT_TRUE(hold.AwaitStarted(*game));
    using B = BundleTypes::BundleName;
    pictures.ReadAhead({{B::story_bg, "story_bg_rooftop"}, {B::story_bg, "story_bg_street"}, {B::story_bg, "story_bg_classroom"},
                        {B::story_bg, "story_bg_school_gate"}});
    const size_t waiting = pictures.readingAhead();
    ASSERT_GE(waiting, 3u);
    const uint64_t ran = workers->jobsRun();
    game.reset();
    EXPECT_EQ(workers->threads(), 0u);
    EXPECT_EQ(workers->jobsRun(), ran + 1);  // the hold alone, told to stop
    EXPECT_GE(workers->jobsDropped(), waiting);
}

// Each figure the stage builds asks for exactly the pictures FigurePictures names for it: every
// boy in his poses, his school days and his scripted look, the heroine in a normal and a whole
// look and in her school days, each side character at both ages.
TEST_F(StoryScenario, EveryFigureAsksForThePicturesItsPicturesName) {
    ASSERT_TRUE(ReachWaitRoom());
    using C = CommonDefine::eCharacterType;
    using Pose = CommonDefine::eBoyPoseType;
    using Age = CommonDefine::eOldType;
    GameObject* stage = game->engine().CreateObject("FigureStage");
    auto* builder = stage->AddComponent<StoryCharacterManager>();
    struct Case {
        FigureAsked asked;
        CommonDefine::eGirlLookType look = CommonDefine::eGirlLookType::NormalLook;
    };
    std::vector<Case> cases;
    for (int b = EnumValue(C::boy_1); b <= EnumValue(C::boy_6); ++b) {
        const auto boy = static_cast<C>(b);
        for (Pose pose : {Pose::Pose_0, Pose::Pose_1, Pose::Pose_WholeBody, Pose::DefaultPose, Pose::SpecialPose})
            cases.push_back({{.character = boy, .emotion = 1, .pose = pose, .accessory = b % 2 == 0, .scar = b == 1, .band = b == 1}});
        cases.push_back({{.character = boy, .emotion = 2, .age = Age::SchoolLook}});
        cases.push_back({{.character = boy, .emotion = 3, .forcedLook = true, .scar = true}});
    }
    cases.push_back({{.character = C::girl, .emotion = 1}});
    cases.push_back({{.character = C::girl, .emotion = 2}, CommonDefine::eGirlLookType::SpecialLook});
    cases.push_back({{.character = C::girl, .emotion = 3, .age = Age::SchoolLook}});
    for (int n = EnumValue(C::npc_1); n <= EnumValue(C::npc_9); ++n)
        for (Age age : {Age::Default, Age::SchoolLook}) cases.push_back({{.character = static_cast<C>(n), .emotion = 1, .age = age}});

    auto& looks = *DataManager::Get().characterData;
    AtlasRegistry& atlases = *AtlasRegistry::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.asked.character)) + " pose " + std::string(EnumName(c.asked.pose)) + " age " +
                     std::string(EnumName(c.asked.age)) + (c.asked.forcedLook ? " forced" : ""));
        looks.SaveGirlLookType(c.look);
        const std::vector<BundlePictureName> named = FigurePictures(c.asked);
        // Nothing decoded before: the build decodes each picture it asks for.
        for (int b = 0; b < static_cast<int>(BundleTypes::BundleName::Global_Sns) + 1; ++b)
            atlases.RemoveAtlas(RBundleResourceLoadManager::AtlasName(static_cast<BundleTypes::BundleName>(b)));
        const size_t before = RBundleResourceLoadManager::decodedWhenAsked();
        GameObject* holder = stage->CreateChild("Figure");
        ASSERT_NE(builder->BuildFigure(c.asked, holder), nullptr);
        EXPECT_EQ(RBundleResourceLoadManager::decodedWhenAsked() - before, named.size());
        // Each is decoded now, but for one its bundle lacks, asked for all the same.
        for (const BundlePictureName& picture : named) {
            const auto bundle = BundleManager::BundleLogic::getAssetBundle(picture.bundle);
            EXPECT_TRUE(atlases.Has(RBundleResourceLoadManager::AtlasName(picture.bundle), picture.name + ".png") ||
                        (bundle && !bundle->Contains(picture.name + ".png")))
                << EnumName(picture.bundle) << "/" << picture.name;
        }
        holder->SetActive(false);
        Destroy(holder);
        game->RunFrames(1);
    }
    looks.SaveGirlLookType(CommonDefine::eGirlLookType::NormalLook);
}

TEST_F(StoryScenario, Episode1PagesAreReadAheadOfTheirTaps) { ASSERT_TRUE(ReadEpisode1Ahead()); }
TEST_F(StoryScenario, Episode1PagesAreReadAheadOfTheirTapsTw) { ASSERT_TRUE(ReadEpisode1Ahead()); }

// The same episode in Traditional Chinese: the cover and a page with a figure and a name.
TEST_F(StoryScenario, Episode1CoverAndPagesTw) {
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
    LaunchEpisode();
    EXPECT_EQ(Player().stage.scriptFile, "Datas/TW/Episode/Episode_1");
    Shot("story_cover_tw.png", 30);
    ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
    game->RunFrames(30);
    EXPECT_EQ(Player().topBarMng->storyNameLabel->text(), "第1話");
    ASSERT_TRUE(TapUntilPage(2));
    EXPECT_EQ(Player().stage.line.speaker, "凱");
    Shot("story_page_tw.png", 30);
    // Ren's hint owned, Kai's not: the branch choice on Kai's page marks no line.
    DataManager::Get().SaveCurData("BuySelectionHint_boy_2", "true");
    ASSERT_TRUE(TapUntilPage(11));
    ASSERT_TRUE(game->Tap("Scene_Story/Selection/Root/Selection_1"));
    game->RunFrames(2);
    ASSERT_TRUE(TapUntilPage(15));
    ASSERT_EQ(Player().stage.choices.size(), 2u);
    EXPECT_EQ(Player().stage.choiceHint, -1);
    Shot("story_branch_choice_tw.png", 30);
}

}  // namespace
}  // namespace hl::test
