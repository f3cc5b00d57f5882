// The prologue's launch and its title group: the launcher outside the back history, the units
// in order with their ends, the start captions' rows, the title card's events, the heart
// mask's steps, and every way the prologue ends making one scene change.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/story/PrologueGroupController.h"
#include "game/story/PrologueSceneManager.h"
#include "game/story/StoryPrologueObjects.h"
#include "game/story/StoryReports.h"
#include "tests/game/story/PrologueFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eScene;
using Slot = StoryObjectManager::eAniObjectType;

class PrologueTitle : public PrologueFixture {
protected:
    PrologueGroupController* Group() { return Live<PrologueGroupController>(); }
    bool UnitOn(size_t i) {
        PrologueGroupController* g = Group();
        return g && g->prologueUnitArr[i]->gameObject()->activeSelf();
    }
    std::vector<bool> Units() { return {UnitOn(0), UnitOn(1), UnitOn(2)}; }
    const std::string& Music() { return booted->root()->soundManager->curBGM(); }
};

TEST_F(PrologueTitle, TheLauncherSkipsTheCommonStartAndPlaysThePrologueScript) {
    const auto backBefore = booted->scenes().backSceneList;
    ASSERT_TRUE(booted->scenes().OnChangeScene(eScene::Scene_Prologue, false));
    ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
    EXPECT_EQ(Loads("Scene_Prologue"), 1);
    EXPECT_EQ(Story().storyResourceData().scriptType, eScriptType::Prologue);
    EXPECT_EQ(Story().storyResourceData().loadFilePath, "Datas/EN/PrologueData/PrologueStory");
    EXPECT_EQ(Story().storyResourceData().storyInfoType, CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo);
    EXPECT_EQ(Story().storyResourceData().storyInfo.StoryType, "Prologue");
    EXPECT_EQ(PrologueSceneManager::GetCurStoryInfo().StoryKey, "");
    // The scene data gives the launcher a back entry; switching on never takes it.
    EXPECT_EQ(booted->scenes().backSceneList, backBefore);
    EXPECT_TRUE(booted->game().log().CountExact("Scene to unload is invalid: Scene_WaitRoom") == 0);
    // The shipped prologue opens on its title group.
    Run(2);
    EXPECT_EQ(Page(), 0);
    EXPECT_TRUE(Group());
}

TEST_F(PrologueTitle, TheUnitsPlayInOrderAndTheLastStepsThePageOnce) {
    WriteCaptions("PrologueStartStory", {R"(Ment="A")"});
    ASSERT_TRUE(LaunchPrologue({R"(CurStoryObjType="Prologue")", R"(Script_1="after")", R"(Script_1="later")"}));
    EXPECT_EQ(Stage().objects.at("Prologue"), "Prologue.Prologue()");
    // The group takes the taps: the page's own tap area stays on but is covered.
    EXPECT_TRUE(PageTapOn());
    Run(1);
    EXPECT_EQ(Units(), (std::vector<bool>{true, false, false}));
    Advance(2.1);
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(Units(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Page(), 0);

    // The title card: its animation's events make the sounds and change the music.
    Advance(1.0);
    EXPECT_EQ(Effects("prologue_title1"), 1);
    EXPECT_EQ(Effects("prologue_title2"), 1);
    EXPECT_EQ(Music(), "quendal");
    ASSERT_TRUE(TapScreen());
    Advance(1.0);
    EXPECT_EQ(Effects("wink"), 1);
    EXPECT_EQ(Page(), 0);
    Advance(1.7);
    // The card stays under the heart mask, which starts with its sound.
    EXPECT_EQ(Units(), (std::vector<bool>{false, true, true}));
    Run(1);
    EXPECT_EQ(Effects("pr_heart"), 1);
    ASSERT_TRUE(booted->game().RunUntil([&] { return Page() == 1; }, 10));
    Run(30);
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(Stage().line.text, "after");
}

// The title card takes taps as a story page does: the first shows it whole at once, the
// second turns it, and its animation's own end later turns nothing more.
TEST_F(PrologueTitle, ATapShowsTheTitleCardWholeAndTheNextTurnsIt) {
    WriteCaptions("PrologueStartStory", {R"(Ment="A")"});
    ASSERT_TRUE(LaunchPrologue({R"(CurStoryObjType="Prologue")", R"(Script_1="after")", R"(Script_1="later")"}));
    Run(1);
    Advance(2.1);
    ASSERT_TRUE(TapScreen());
    ASSERT_EQ(Units(), (std::vector<bool>{false, true, false}));
    GameObject* card = Group()->prologueUnitArr[1]->gameObject();
    Run(1);
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(Units(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(card->Find("Logo")->localScale, (Vec2{1, 1}));
    for (Tweener* tween : Tweener::Find(*card, Tweener::kAnyGroup, true))
        if (tween->style == TweenStyle::Once) {
            EXPECT_FALSE(tween->IsRunning()) << tween->gameObject()->name;
        }
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(Units(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Music(), "quendal");
    ASSERT_TRUE(booted->game().RunUntil([&] { return Page() == 1; }, 10));
    Advance(4);
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(Stage().line.text, "after");
}

TEST_F(PrologueTitle, StartCaptionRowsSetTheirBackdropFadeAndDurations) {
    WriteCaptions("PrologueStartStory",
                  {R"(Ment="one" MentPosIndex="0" delayTime="0.5" bgType="blackBG")",
                   R"(Ment="two" MentPosIndex="0" delayTime="0.5" bgType="basicBG")", R"(isResetMent="TRUE")",
                   R"(ObjectType="Illust")", R"(Ment="three" MentPosIndex="1" EffectPlay="False")"});
    ASSERT_TRUE(LaunchPrologue({R"(CurStoryObjType="Prologue")", R"(Script_1="after")"}));
    auto* templ = Template<PrologueGroupController>(Slot::Prologue);
    const float base = dynamic_cast<PrologueStart*>(templ->prologueUnitArr[0].get())->mentTweener[0]->duration;
    Run(1);
    auto* start = Live<PrologueStart>();
    ASSERT_TRUE(start);
    // Nothing shown yet: a tap does nothing.
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(start->m_CurStoryIndex, 0);
    Advance(2.1);
    Tweener* caption0 = start->mentTweener[0].get();
    EXPECT_TRUE(start->blackBG->gameObject()->activeSelf());
    EXPECT_EQ(start->mentLabel[0]->text(), "one");
    EXPECT_TRUE(caption0->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(caption0->duration, base + 0.5f);
    EXPECT_EQ(start->groupAlphaPanel->alpha, 1.0f);

    ASSERT_TRUE(TapScreen());
    EXPECT_FALSE(start->blackBG->gameObject()->activeSelf());
    EXPECT_EQ(start->mentLabel[0]->text(), "two");
    EXPECT_FLOAT_EQ(caption0->duration, base + 1.0f);  // lengthened again, for good

    // The group fade: taps wait for it; its end hides every caption and goes on.
    ASSERT_TRUE(TapScreen());
    EXPECT_TRUE(start->IsGroupFading());
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(start->m_CurStoryIndex, 2);
    Advance(1.2);
    EXPECT_EQ(start->m_CurStoryIndex, 3);
    EXPECT_FALSE(caption0->gameObject()->activeSelf());
    EXPECT_TRUE(start->illustTweener->gameObject()->activeSelf());
    EXPECT_EQ(start->m_CurTweener.get(), start->illustTweener.get());
    EXPECT_EQ(Effects("pr_star"), 1);

    // A picture without a caption can be ended by a tap; the leaves then stop looping.
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(start->mentLabel[1]->text(), "three");
    EXPECT_EQ(start->groupAlphaPanel->alpha, 1.0f);
    for (auto& leaf : start->effectMng->leavesTweener) EXPECT_EQ(leaf->style, TweenStyle::Once);
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(Units(), (std::vector<bool>{false, true, false}));
}

TEST_F(PrologueTitle, AnEmptyStartTableEndsTheCaptionsInsteadOfReadingRowZero) {
    WriteCaptions("PrologueStartStory", {});
    ASSERT_TRUE(LaunchPrologue({R"(CurStoryObjType="Prologue")", R"(Script_1="after")"}));
    Run(1);
    EXPECT_EQ(Units(), (std::vector<bool>{true, false, false}));
    Advance(2.1);
    EXPECT_EQ(Units(), (std::vector<bool>{false, true, false}));
}

TEST(HeartMask, ShrinksTenAStepUntilBothSidesAreSmallThenEndsItsUnit) {
    struct Case {
        float w, h, speed;
        int steps;
        float endW, endH;
        bool clipped;
    } cases[] = {
        {300, 200, 1, 20, 100, 0, true},
        {120, 100, 1, 2, 100, 80, true},
        {300, 300, 2, 10, 100, 100, true},
        {100, 100, 1, 0, 0, 0, false},  // small from the start: ends at once, the panel untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        TestGame game;
        GameObject* groupObj = game.engine().CreateObject("Group");
        groupObj->SetActive(false);
        auto* group = groupObj->AddComponent<PrologueGroupController>();
        GameObject* o = groupObj->CreateChild("Heart");
        auto* heart = o->AddComponent<HeartScreentEffectObject>();
        auto* panel = o->CreateChild("Mask")->AddComponent<Panel>();
        heart->maskPanel = panel;
        heart->maskInitVector = {5, 7, c.w, c.h};
        heart->scaleSpeed = c.speed;
        heart->groupController = group;
        group->prologueUnitArr = {heart};
        groupObj->SetActive(true);
        int frames = 0;
        while (group->m_CurPrologueIndex == 0 && frames < 200) {
            game.RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(heart->steps(), c.steps);
        EXPECT_EQ(panel->clipping, c.clipped);
        if (c.clipped) {
            EXPECT_EQ(panel->clipCenter, (Vec2{5, 7}));
            EXPECT_EQ(panel->clipSize, (Vec2{c.endW, c.endH}));
        }
        // One step a frame; the mask stays shown.
        EXPECT_LE(frames, c.steps + 3);
        EXPECT_TRUE(o->activeSelf());
    }
}

// The first-time reports the story hands to the analytics.
struct CountingReports : StoryReports {
    void SendFirstTimeExperience(const std::string& name) override { sent.push_back(name); }
    std::vector<std::string> sent;
};

TEST_F(PrologueTitle, EveryWayThePrologueEndsMakesOneSceneChange) {
    enum class Way { EndObject, EndObjectThenPagePast, Skip, PagePast };
    auto reports = std::make_shared<CountingReports>();
    booted->engine().SetService<StoryReports>(reports);
    WriteCaptions("PrologueEndStory", {R"(Ment="bye")"});
    for (bool before : {false, true}) {
        for (Way way : {Way::EndObject, Way::EndObjectThenPagePast, Way::Skip, Way::PagePast}) {
            SCOPED_TRACE(static_cast<int>(way) + (before ? 10 : 0));
            Story().isCompletePrologue(before);
            reports->sent.clear();
            const char* target = before ? "Scene_Record" : "Scene_WaitRoom";
            const int loads = Loads(target);
            ASSERT_TRUE(LaunchPrologue({R"(Script_1="first")", R"(CurStoryObjType="PrologueEndObj")"}));
            switch (way) {
                case Way::Skip: Player().OnPrologueSkipOK(); break;
                case Way::PagePast:
                    Next();
                    Player().OnNextEpisodePageBtn(false, -1);
                    break;
                case Way::EndObject:
                case Way::EndObjectThenPagePast: {
                    Next();
                    Advance(2.1);
                    ASSERT_TRUE(TapScreen());  // the end caption, then the closing picture
                    Advance(1.6);
                    auto* end = Live<StoryPrologueEndObj>();
                    ASSERT_TRUE(end);
                    EXPECT_TRUE(end->illustCollider->enabled());
                    end->OnEndObject();
                    EXPECT_TRUE(PageTapOn());
                    if (way == Way::EndObjectThenPagePast) Player().OnNextEpisodePageBtn(false, -1);
                    break;
                }
            }
            ASSERT_TRUE(booted->RunUntilScene(target, 5));
            Run(60);
            EXPECT_EQ(booted->ActiveScene(), target);
            EXPECT_EQ(Loads(target), loads + 1);
            EXPECT_TRUE(Story().isCompletePrologue());
            const bool endObject = way == Way::EndObject || way == Way::EndObjectThenPagePast;
            EXPECT_EQ(reports->sent, (endObject && !before ? std::vector<std::string>{"프롤로그"} : std::vector<std::string>{}));
            if (before) {
                ASSERT_TRUE(booted->scenes().OnChangeScene(eScene::Scene_WaitRoom, true));
            }
            ASSERT_TRUE(booted->RunUntilScene("Scene_WaitRoom"));
        }
    }
}

}  // namespace
}  // namespace hl::test
