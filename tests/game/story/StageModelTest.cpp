// The story stage as a record: the page step's write of the background, side picture, music
// and figure, with no game booted; then, in the booted story scene, what the stage's
// components draw follows that record, the line and page objects included, and a reopened
// story starts from the stored background and music.
#include <gtest/gtest.h>

#include "game/framework/furniture/SoundManager.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/story/ScriptData.h"
#include "game/story/StageModel.h"
#include "game/story/StoryStage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "tests/game/story/StoryFixture.h"

namespace hl::test {
namespace {

using C = CommonDefine::eCharacterType;

ScriptData PageOf(const std::string& background, const std::string& music, const std::string& character = "") {
    ScriptData page;
    page.BGFileName = background;
    page.BGMFileName = music;
    page.CharacterType = character;
    return page;
}

TEST(StageStep, APageWritesItsBackgroundSidePictureMusicAndFigureWithItsFace) {
    StageModel stage;
    ResumeStage(stage, "bg_1", "");
    ScriptData page = PageOf("story_bg_park,story_side_window", "bgm_story_1", "boy_2");
    page.EmotionType = "2,5";
    page.PoseType = "Pose_0,Pose_1";
    page.LookType = "SchoolLook";
    page.DefaultAcc = "OFF";
    StepStage(stage, page, {.lastSelection = 1, .figureAllowed = true, .scar = true, .band = false}, false);
    EXPECT_EQ(stage.backgroundFile, "story_bg_park,story_side_window");
    EXPECT_TRUE(stage.backgroundOwn);
    EXPECT_EQ(stage.background, "story_bg_park");
    EXPECT_EQ(stage.sideBackground, "story_side_window");
    EXPECT_EQ(stage.music, "bgm_story_1");
    EXPECT_TRUE(stage.figureShown);
    ASSERT_EQ(stage.figures.size(), 1u);
    const StageFigure& boy = stage.figures[0];
    EXPECT_EQ(boy.character, C::boy_2);
    EXPECT_EQ(boy.look, "Prefab/CharacterPrefabs/boy_2");
    EXPECT_EQ(boy.emotion, 5);  // the part of the last choice
    EXPECT_EQ(boy.pose, "Pose_1");
    EXPECT_EQ(boy.age, "SchoolLook");
    EXPECT_FALSE(boy.accessory);
    EXPECT_TRUE(boy.scar);
    EXPECT_FALSE(boy.band);
    EXPECT_FALSE(boy.forcedLook);

    // The next page: a picture without a side part, no music of its own, the heroine.
    page = PageOf("story_bg_street", "", "girl");
    page.EmotionType = "3";
    StepStage(stage, page, {.scar = true}, false);
    EXPECT_EQ(stage.background, "story_bg_street");
    EXPECT_EQ(stage.sideBackground, "");
    EXPECT_EQ(stage.music, "bgm_story_1");
    ASSERT_EQ(stage.figures.size(), 1u);
    EXPECT_EQ(stage.figures[0].character, C::girl);
    EXPECT_EQ(stage.figures[0].emotion, 3);
    EXPECT_EQ(stage.figures[0].pose, "");
    EXPECT_FALSE(stage.figures[0].scar);  // only a boy wears the page's scar

    // A page naming no background keeps the one in force, drawn as it is (no fade).
    StepStage(stage, PageOf("", "bgm_story_2"), {}, false);
    EXPECT_EQ(stage.background, "story_bg_street");
    EXPECT_FALSE(stage.backgroundOwn);
    EXPECT_EQ(stage.music, "bgm_story_2");
    EXPECT_FALSE(stage.figureShown);
    EXPECT_TRUE(stage.figures.empty());
}

TEST(StageStep, TheSidePictureFollowsOnlyAChangeInTheNumberOfParts) {
    struct Case {
        const char* background;
        const char* side;
    };
    // A new side part on a page whose previous background had one too keeps the old picture.
    const Case cases[] = {{"a,s1", "s1"}, {"b,s2", "s1"}, {"c", ""}, {"d,s3", "s3"}, {",s4", "s3"}, {"e,s5,x", "s5"}};
    StageModel stage;
    ResumeStage(stage, "bg_1", "");
    for (const Case& c : cases) {
        StepStage(stage, PageOf(c.background, ""), {}, false);
        EXPECT_EQ(stage.sideBackground, c.side) << c.background;
    }
    EXPECT_EQ(stage.background, "e");
    EXPECT_EQ(stage.backgroundParts, 3);
}

TEST(StageStep, SkippedPagesChangeOnlyWhatIsInForce) {
    StageModel stage;
    ResumeStage(stage, "bg_1", "");
    StepStage(stage, PageOf("story_bg_park", "bgm_story_1", "boy_1"), {}, false);
    StepStage(stage, PageOf("story_bg_street,story_side_window", "bgm_story_2", "girl"), {}, true);
    EXPECT_EQ(stage.backgroundFile, "story_bg_street,story_side_window");
    EXPECT_EQ(stage.music, "bgm_story_2");
    EXPECT_EQ(stage.background, "story_bg_park");  // nothing drawn while skipping
    EXPECT_EQ(stage.sideBackground, "");
    ASSERT_EQ(stage.figures.size(), 1u);
    EXPECT_EQ(stage.figures[0].character, C::boy_1);
    // The page the skip stops on shows the last skipped background.
    StepStage(stage, PageOf("", ""), {}, false);
    EXPECT_EQ(stage.background, "story_bg_street");
    EXPECT_EQ(stage.sideBackground, "story_side_window");
}

TEST(StageStep, AResumedStoryShowsTheStoredRecordUntilAPageNamesItsOwn) {
    StageModel stage;
    ResumeStage(stage, "story_bg_street,story_side_window", "bgm_story_2");
    StepStage(stage, PageOf("", "", "boy_3"), {}, false);
    EXPECT_EQ(stage.background, "story_bg_street");
    EXPECT_EQ(stage.sideBackground, "story_side_window");
    EXPECT_EQ(stage.music, "bgm_story_2");
    EXPECT_FALSE(stage.backgroundOwn);
    StepStage(stage, PageOf("story_bg_park", ""), {}, false);
    EXPECT_EQ(stage.background, "story_bg_park");
    EXPECT_EQ(stage.sideBackground, "");
    EXPECT_EQ(stage.music, "bgm_story_2");
}

TEST(StageStep, FiguresTheObjectsHideOrThatNameNoCharacterAreNotOnStage) {
    StageModel stage;
    StepStage(stage, PageOf("", "", "boy_1"), {.figureAllowed = false}, false);
    EXPECT_FALSE(stage.figureShown);
    EXPECT_TRUE(stage.figures.empty());
    StepStage(stage, PageOf("", "", "nobody"), {}, false);
    EXPECT_TRUE(stage.figureShown);  // the root shows, with nothing built in it
    EXPECT_TRUE(stage.figures.empty());
    ScriptData forced = PageOf("", "", "boy_4");
    forced.CurStoryObjType = "ForceChangeLookBoy";
    StepStage(stage, forced, {.scar = true, .band = true}, false);
    ASSERT_EQ(stage.figures.size(), 1u);
    EXPECT_TRUE(stage.figures[0].forcedLook);
    EXPECT_FALSE(stage.figures[0].scar);  // a scripted look is worn as it is
    EXPECT_FALSE(stage.figures[0].band);
}

class StageDrawing : public StoryFixture {
protected:
    // The components' widgets against the record: the side picture, music, figure, line.
    // (The test content holds no background pictures, so the main sprite stays unnamed.)
    void ExpectDrawnAsRecorded() {
        StoryBGManager& bg = *Player().bgMng;
        EXPECT_EQ(bg.sideBGRoot->activeSelf(), !Stage().sideBackground.empty());
        EXPECT_EQ(bg.m_PrevBGCount, Stage().backgroundParts);
        EXPECT_EQ(booted->root()->soundManager->curBGM(), Stage().music);
        StoryScriptManager& line = *Player().scriptMng;
        EXPECT_EQ(line.m_ScriptLabel->text(), Stage().line.text);
        EXPECT_EQ(line.m_NameLabel_en->text(), Stage().line.speaker);
        StoryCharacterManager& actor = *Player().characterMng;
        EXPECT_EQ(actor.characterRoot->activeSelf(), Stage().figureShown);
        if (!Stage().figureShown) return;  // the hidden root keeps the last figure
        size_t boys = 0, girls = 0;
        for (auto& child : actor.characterRoot->children()) {
            if (child->IsPendingDestroy()) continue;
            boys += child->GetComponent<BoyObjectUnit>() ? 1 : 0;
            girls += child->GetComponent<GirlObjectUnit>() ? 1 : 0;
        }
        const bool boy = !Stage().figures.empty() && Stage().figures[0].character == C::boy_2;
        const bool girl = !Stage().figures.empty() && Stage().figures[0].character == C::girl;
        EXPECT_EQ(boys, boy ? 1u : 0u);
        EXPECT_EQ(girls, girl ? 1u : 0u);
        EXPECT_EQ(actor.curActorType, boy ? CommonDefine::eActorType::boy : CommonDefine::eActorType::girl);
    }
};

TEST_F(StageDrawing, TheComponentsDrawWhatThePageStepRecorded) {
    WriteScript("Episode/Stage",
                {R"(BGFileName="story_bg_park,story_side_window" BGMFileName="bgm_story_1" CharacterType="boy_2" )"
                 R"(EmotionType="2" CurStoryObjType="Shake" Script_1="first line" Name="Ren")",
                 R"(BGFileName="story_bg_street" CharacterType="girl" EmotionType="1" Script_1="second line")",
                 R"(Script_1="third line")"});
    ASSERT_TRUE(LaunchEpisode("Stage"));
    CloseCover();
    Run(60);  // the fade-in of the first picture
    ASSERT_EQ(Page(), 0);
    EXPECT_EQ(Stage().background, "story_bg_park");
    EXPECT_EQ(Stage().sideBackground, "story_side_window");
    EXPECT_EQ(Stage().music, "bgm_story_1");
    ASSERT_EQ(Stage().figures.size(), 1u);
    EXPECT_EQ(Stage().figures[0].emotion, 2);
    EXPECT_EQ(Stage().line.text, "first line");
    EXPECT_EQ(Stage().objects.count("Shake"), 1u);
    ExpectDrawnAsRecorded();

    Next();
    Run(60);
    EXPECT_EQ(Stage().background, "story_bg_street");
    EXPECT_EQ(Stage().sideBackground, "");
    EXPECT_EQ(Stage().music, "bgm_story_1");
    EXPECT_EQ(Stage().line.text, "second line");
    EXPECT_TRUE(Stage().objects.empty());
    ExpectDrawnAsRecorded();

    Next();
    Run(60);
    EXPECT_FALSE(Stage().figureShown);
    ExpectDrawnAsRecorded();
    EXPECT_EQ(Stored("Episode_BGFile_Episode_Test_1"), "story_bg_street");
    EXPECT_EQ(Stored("Episode_BGMFile_Episode_Test_1"), "bgm_story_1");
}

TEST_F(StageDrawing, AReopenedStoryStartsFromTheStoredRecord) {
    WriteScript("Episode/Stage", {R"(BGFileName="story_bg_park,story_side_window" BGMFileName="bgm_story_2" Script_1="a")",
                                  R"(Script_1="b")", R"(Script_1="c")"});
    ASSERT_TRUE(LaunchEpisode("Stage"));
    CloseCover();
    Next();
    ASSERT_EQ(Page(), 1);
    booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true);
    ASSERT_TRUE(BackInWaitRoom());
    booted->root()->soundManager->PlayBGM("cover_originalepisode");
    ASSERT_TRUE(LaunchEpisode("Stage"));
    EXPECT_EQ(Stage().backgroundFile, "story_bg_park,story_side_window");
    EXPECT_EQ(Stage().music, "bgm_story_2");
    CloseCover();
    Run(60);
    ASSERT_EQ(Page(), 1);
    EXPECT_EQ(Stage().background, "story_bg_park");
    EXPECT_EQ(Stage().sideBackground, "story_side_window");
    ExpectDrawnAsRecorded();
}

// What the speaker's plate draws, read off the rendered screen: the rows of its name's pink
// strokes and of its underline (a pink row no glyph fills: one run of 60 pixels or more).
struct PlatePixels {
    int inkTop = -1, inkBottom = -1, inkLeft = 1 << 20, inkRight = -1;
    int lineTop = -1, lineLeft = 1 << 20, lineRight = -1;
};
PlatePixels ReadPlate(const Image& screen, const Rect& card) {
    PlatePixels out;
    auto pink = [](const uint8_t* px) { return px[0] > px[1] + 60 && px[0] > px[2] + 25; };
    const int x0 = static_cast<int>(card.x + 360), x1 = static_cast<int>(card.x + card.w + 360);
    // The card's upper part, where the plate is.
    const int y0 = static_cast<int>(640 - card.y - card.h), y1 = static_cast<int>(640 - card.y - card.h * 0.55f);
    for (int y = y0; y < y1; ++y) {
        int run = 0, best = 0, bestEnd = 0, first = -1, last = -1;
        for (int x = x0; x < x1; ++x) {
            const bool on = pink(screen.At(x, y));
            run = on ? run + 1 : 0;
            if (run > best) best = run, bestEnd = x;
            if (on) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        if (best >= 60) {
            if (out.lineTop < 0) out.lineTop = y;
            out.lineLeft = std::min(out.lineLeft, bestEnd - best + 1);
            out.lineRight = std::max(out.lineRight, bestEnd);
        } else {
            if (out.inkTop < 0) out.inkTop = y;
            out.inkBottom = y;
            out.inkLeft = std::min(out.inkLeft, first);
            out.inkRight = std::max(out.inkRight, last);
        }
    }
    return out;
}

// The widest names the entry takes (twelve characters a part) keep to the dialogue card, in
// one line, over an underline that runs under the whole name and clear of its lowest
// strokes, in every language; a short name keeps its place; a narration has no underline.
TEST_F(StageDrawing, TheWidestNamesStayOnTheSpeakersPlateAboveTheirUnderline) {
    WriteScript("Episode/Plate", {R"(Script_1="a line" Name="FullName")"});
    ASSERT_TRUE(LaunchEpisode("Plate"));
    CloseCover();
    Run(30);
    const std::string cjk = "林林林林林林林林林林林林", wide = "ＷＷＷＷＷＷＷＷＷＷＷＷ";
    struct Case {
        const char* lang;
        std::string family, given, speaker;
    } cases[] = {
        {"English", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "FullName"},
        {"English", "Kim", "WWWWWWWWWWWW", "UserName"},
        {"English", wide, wide, "FullName"},
        {"English", "Park", "Mina", "Ren"},
        {"ChineseTraditional", "林", "林林林林林林林林林林林林", "FullName"},
        {"ChineseTraditional", cjk, cjk, "FullName"},
        {"ChineseTraditional", wide, wide, "FullName"},
        {"ChineseTraditional", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "FullName"},
        {"ChineseTraditional", "林", "美咲", "蓮"},
    };
    StoryScriptManager& plate = *Player().scriptMng;
    const Rect card = plate.m_ObjRoot->GetComponentInChildren<Sprite>()->WorldRect();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.family + " " + c.given + " " + c.speaker);
        booted->root()->m_Lang = c.lang;
        DataManager::Get().SaveCurData(CharacterData::GIRL_FAM_NAME, c.family);
        DataManager::Get().SaveCurData(CharacterData::GIRL_LAST_NAME, c.given);
        plate.SetScript(StoryScriptManager::LineOf("a line", c.speaker));
        Run(1);
        const bool english = std::string(c.lang) == "English";
        Label& name = english ? *plate.m_NameLabel_en : *plate.m_NameLabel;
        ASSERT_TRUE(name.gameObject()->activeInHierarchy());
        if (c.speaker.find("Name") != std::string::npos) {
            EXPECT_NE(name.text().find(c.given), std::string::npos) << name.text();
        }
        const Rect shown = name.WorldRect();
        EXPECT_GE(shown.x, card.x) << "starts left of the card";
        EXPECT_LE(shown.x + shown.w, card.x + card.w) << "ends right of the card";
        EXPECT_LE(shown.h, 44.f) << "one line";
        const auto screen = UISystem::Current()->RenderScreen();
        ASSERT_TRUE(screen);
        const PlatePixels drawn = ReadPlate(*screen, card);
        ASSERT_GE(drawn.inkBottom, 0) << "no name is drawn";
        ASSERT_GE(drawn.lineTop, 0) << "no underline is drawn";
        EXPECT_GE(drawn.lineTop - drawn.inkBottom, 6) << "the underline crosses the name's lowest strokes";
        EXPECT_LE(drawn.lineLeft, drawn.inkLeft) << "the underline starts after the name";
        EXPECT_GE(drawn.lineRight, drawn.inkRight) << "the underline ends before the name";
    }
    // A short name stays where the card puts it.
    booted->root()->m_Lang = "English";
    plate.SetScript(StoryScriptManager::LineOf("a line", "Ren"));
    EXPECT_EQ(plate.m_NameLabel_en->gameObject()->localPosition.x, StoryScriptManager::kNameHomeX);
    // A narration names no one and underlines nothing.
    for (const char* lang : {"English", "ChineseTraditional"}) {
        SCOPED_TRACE(lang);
        booted->root()->m_Lang = lang;
        plate.SetScript(StoryScriptManager::LineOf("The rain stops.", ""));
        Run(1);
        const auto screen = UISystem::Current()->RenderScreen();
        ASSERT_TRUE(screen);
        const PlatePixels drawn = ReadPlate(*screen, card);
        EXPECT_LT(drawn.lineTop, 0) << "a narration keeps an underline";
        EXPECT_LT(drawn.inkTop, 0);
    }
}

}  // namespace
}  // namespace hl::test
