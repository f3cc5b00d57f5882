// The prologue's page objects in the story scene: the boy introduction (typing, layout, taps,
// the next boy, the last boy), the bubble script (steps, clear, replace, objects, shake, the tap
// area), the nineteen captions and the end object, first and on a replay.
#include <gtest/gtest.h>

#include "engine/ui/Collider.h"
#include "engine/ui/Sprite.h"
#include "game/playerdata/DataManager.h"
#include "game/story/PrologueMentUnit.h"
#include "game/story/StoryBoyIntroduceObject.h"
#include "game/story/StoryBubbleScript.h"
#include "game/story/StoryPrologueObjects.h"
#include "game/story/StoryStage.h"
#include "tests/game/story/PrologueFixture.h"

namespace hl::test {
namespace {

using C = CommonDefine::eCharacterType;
using Slot = StoryObjectManager::eAniObjectType;

class PrologueObjects : public PrologueFixture {
protected:
    void WriteIntroduction(const std::string& json) {
        WriteFile("JsonDatas/EN/PrologueData/PrologueBoyIntroduceData.json", json);
    }
    // The labels typed so far in a line group, in order.
    std::vector<Label*> Lines(StoryBoyIntroduceMentManager* group) {
        std::vector<Label*> out;
        for (auto& child : group->mentLabelRoot->children())
            if (!child->IsPendingDestroy()) out.push_back(child->GetComponent<Label>());
        return out;
    }
    static Vec2 Edge(Label* l) { return l->gameObject()->GetComponent<IntroduceLineLabel>()->leftEdge; }
    // Taps until the object has typed every line of its current boy.
    [[nodiscard]] bool TypeOutBoy(StoryBoyIntroduceObject* intro) {
        return PassedSteps([&] {
            for (int guard = 0; guard < 60 && static_cast<size_t>(intro->m_CurStoryEffectIndex) < intro->mentManager.size();
                 ++guard) {
                ASSERT_TRUE(TapScreen());
                Run(8);
            }
            ASSERT_EQ(static_cast<size_t>(intro->m_CurStoryEffectIndex), intro->mentManager.size());
        });
    }
};

constexpr const char* kTwoBoys = R"({
  "boy_1": {"EmotionType": "1", "PoseType": "\"Pose_0\"",
    "MainMent": [
      {"Size": 40, "Color": "introduce_boy_1", "SFX": "pr_intro", "Ment": "Kai", "PosX": 0, "PosY": 0, "ChangeLine": false},
      {"Size": 30, "Color": "normal", "SFX": "", "Ment": "hi", "PosX": 10, "PosY": 0, "ChangeLine": true}],
    "IntroduceMent": [
      {"Size": 20, "Color": "normal", "SFX": "", "Ment": "ab", "PosX": 0, "PosY": 0, "ChangeLine": false},
      {"Size": 20, "Color": "introduce_Common", "SFX": "", "Ment": "cd", "PosX": 6, "PosY": 4, "ChangeLine": "false"}]},
  "boy_2": {"EmotionType": 0, "PoseType": "Pose_0",
    "MainMent": [{"Size": 40, "Color": "introduce_boy_2", "SFX": "", "Ment": "Ren", "PosX": 0, "PosY": 0, "ChangeLine": false}],
    "IntroduceMent": [{"Size": 20, "Color": "normal", "SFX": "", "Ment": "x", "PosX": 0, "PosY": 0, "ChangeLine": false}]}
})";

// The two boys' introduction on the page after "before", its first boy typing.
class TwoBoyIntroduction : public PrologueObjects {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrologueObjects::SetUp());
        WriteIntroduction(kTwoBoys);
        ASSERT_TRUE(LaunchPrologue({R"(Script_1="before")", R"(CurStoryObjType="BoyIntroduceObj")", R"(Script_1="after")"}));
        Template<StoryBoyIntroduceObject>(Slot::BoyIntroduceObj)->boyTypeArr = {C::boy_1, C::boy_2};
        Next();
        intro = Live<StoryBoyIntroduceObject>();
        ASSERT_TRUE(intro);
        main = intro->mentManager[0].get();
        about = intro->mentManager[1].get();
    }
    StoryBoyIntroduceObject* intro = nullptr;
    StoryBoyIntroduceMentManager* main = nullptr;
    StoryBoyIntroduceMentManager* about = nullptr;
};

TEST_F(TwoBoyIntroduction, TheIntroductionTypesLaysOutAndPresentsEachBoyThenStepsThePage) {
    EXPECT_EQ(Stage().objects.at("BoyIntroduceObj"), "BoyIntroduceObj.SetObj()");
    EXPECT_FALSE(PageTapOn());
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_FALSE(about->gameObject()->activeSelf());
    EXPECT_EQ(Effects("pr_intro"), 1);
    // The school-age figure, and the first boy's colours.
    ASSERT_EQ(intro->boyObjRoot->childCount(), 1u);
    EXPECT_EQ(intro->BGSprite->color, intro->BGColor[0]);
    EXPECT_EQ(intro->starUnit[0]->star->color, intro->starColor[0]);

    // Typed one character a step, line after line.
    auto lines = Lines(main);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->text(), "K");
    EXPECT_EQ(lines[0]->fontSize(), 40);
    EXPECT_EQ(lines[0]->color, main->colorArr[0]);
    EXPECT_EQ(Edge(lines[0]), (Vec2{0, 0}));
    auto& game = booted->game();
    ASSERT_TRUE(game.RunUntil([&] { return Lines(main).size() == 2; }, 2));
    EXPECT_EQ(lines[0]->text(), "Kai");
    lines = Lines(main);
    ASSERT_EQ(lines.size(), 2u);
    // A new line goes down by the line's largest size less the padding and back to the left.
    EXPECT_EQ(Edge(lines[1]), (Vec2{10, -(40 - main->fontPaddingY)}));
    EXPECT_EQ(lines[1]->color, main->colorArr[6]);
    ASSERT_TRUE(game.RunUntil([&] { return intro->m_CurStoryEffectIndex == 1; }, 2));
    EXPECT_EQ(main->m_CurLineBigFontSize, 30);
    EXPECT_FLOAT_EQ(main->m_CurLineX, lines[1]->width());

    // The second group follows; its two pieces stand side by side.
    EXPECT_TRUE(about->gameObject()->activeSelf());
    ASSERT_TRUE(game.RunUntil([&] { return intro->m_CurStoryEffectIndex == 2; }, 2));
    auto pieces = Lines(about);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(Edge(pieces[0]), (Vec2{0, 0}));
    EXPECT_EQ(Edge(pieces[1]), (Vec2{pieces[0]->width() + 6, 4}));
    EXPECT_EQ(pieces[1]->text(), "cd");
    EXPECT_EQ(pieces[1]->color, about->colorArr[5]);
    // The left edge holds while the label grows: the label sits half its width to the right.
    EXPECT_FLOAT_EQ(pieces[1]->gameObject()->localPosition.x, Edge(pieces[1]).x + pieces[1]->width() / 2);

    // After the last group a tap shows the next boy: new figure, colours, empty line area.
    Ref<GameObject> oldFigure = intro->boyObjRoot->GetChild(0);
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(intro->m_CurBoyIndex, 1);
    EXPECT_FALSE(oldFigure);
    ASSERT_EQ(intro->boyObjRoot->childCount(), 1u);
    EXPECT_EQ(intro->BGSprite->color, intro->BGColor[1]);
    EXPECT_EQ(intro->starUnit[3]->star->color, intro->starColor[1]);
    EXPECT_FALSE(about->gameObject()->activeSelf());
    EXPECT_EQ(Lines(main).size(), 1u);
    EXPECT_EQ(Lines(main)[0]->text(), "R");
    EXPECT_EQ(Page(), 1);

    // After the last boy a tap steps the story once; the tap area comes back with the object's removal.
    ASSERT_TRUE(TypeOutBoy(intro));
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(Page(), 2);
    Run(2);
    EXPECT_EQ(Page(), 2);
    EXPECT_TRUE(PageTapOn());
    EXPECT_EQ(Stage().line.text, "after");
}

// A tap while a card types shows all of its text at once, every group; the next tap turns to
// the next boy, whose card types again.
TEST_F(TwoBoyIntroduction, ATapShowsTheWholeCardAndTheNextShowsTheNextBoy) {
    ASSERT_EQ(Lines(main).size(), 1u);
    EXPECT_EQ(Lines(main)[0]->text(), "K");
    ASSERT_TRUE(TapScreen());
    Run(8);
    auto texts = [&](StoryBoyIntroduceMentManager* group) {
        std::vector<std::string> out;
        for (Label* l : Lines(group)) out.push_back(l->text());
        return out;
    };
    EXPECT_EQ(texts(main), (std::vector<std::string>{"Kai", "hi"}));
    EXPECT_EQ(texts(about), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(static_cast<size_t>(intro->m_CurStoryEffectIndex), intro->mentManager.size());
    // Laid out as typed lines are.
    const auto pieces = Lines(about);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(Edge(pieces[1]), (Vec2{pieces[0]->width() + 6, 4}));
    EXPECT_EQ(intro->m_CurBoyIndex, 0);
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(intro->m_CurBoyIndex, 1);
    ASSERT_EQ(Lines(main).size(), 1u);
    EXPECT_EQ(Lines(main)[0]->text(), "R");
    EXPECT_EQ(Page(), 1);
}

// Every boy's shipped introduction, typed out, stays inside its text card: no line runs off
// the card, nor off the screen.
TEST_F(PrologueObjects, EveryShippedIntroductionStaysInsideItsCard) {
    ASSERT_TRUE(LaunchPrologue({R"(Script_1="before")", R"(CurStoryObjType="BoyIntroduceObj")", R"(Script_1="after")"}));
    Next();
    auto* intro = Live<StoryBoyIntroduceObject>();
    ASSERT_TRUE(intro);
    const GameObject* card = intro->gameObject()->Find("TextCard");
    ASSERT_NE(card, nullptr);
    const float right = card->WorldPosition().x + card->GetComponent<Sprite>()->width() / 2;
    for (size_t boy = 0; boy < intro->boyTypeArr.size(); ++boy) {
        SCOPED_TRACE(EnumName(intro->boyTypeArr[boy]));
        ASSERT_TRUE(TypeOutBoy(intro));
        int lines = 0;
        for (const auto& group : intro->mentManager)
            for (Label* line : Lines(group.get())) {
                EXPECT_LE(line->gameObject()->WorldPosition().x + line->width() / 2, right) << line->text();
                ++lines;
            }
        EXPECT_GT(lines, 1);
        if (boy + 1 < intro->boyTypeArr.size()) {
            ASSERT_TRUE(TapScreen());
        }
    }
}

constexpr const char* kBubbles[] = {
    R"(BubbleType="Orange" BubblePosType="Pos_0" Script="a")",
    R"(BubbleType="Green" BubblePosType="Pos_0" Script="b" FontSize='"34"' BubbleScale='"1.5"')",
    R"(BubbleType="White" BubblePosType="Pos_1" Script="c" SFX="pr_bubble" ObjectType='"Obj_2"')",
    R"(isClearBubbles="true" BubbleType="Orange" BubblePosType="Pos_3" Script="hidden")",
    R"(BubbleType="White" BubblePosType="Pos_2" Script="d" isUseCamEffect="true")",
};

TEST_F(PrologueObjects, TheBubbleScriptFillsReplacesClearsAndShakesThenStepsThePageOnce) {
    WriteRows("PrologueData/BubbleStory/Chat", "StoryBubbleInfo", {std::begin(kBubbles), std::end(kBubbles)});
    ASSERT_TRUE(LaunchPrologue({R"(Script_1="before")", R"(CurStoryObjType="StoryBubbleScript" FilePath="Chat")", R"(Script_1="after")"}));
    Next();
    auto* script = Live<StoryBubbleScript>();
    ASSERT_TRUE(script);
    EXPECT_EQ(Stage().objects.at("StoryBubbleScript"), "StoryBubbleScript.SetBubbleScript(Chat)");
    EXPECT_FALSE(PageTapOn());
    auto shown = [&] {
        std::vector<bool> on;
        for (auto& unit : script->bubbleUnitArr) on.push_back(unit->gameObject()->activeSelf());
        return on;
    };
    BubbleScriptUnit* slot0 = script->bubbleUnitArr[0].get();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(slot0->scriptLabel->text(), "a");
    EXPECT_EQ(slot0->bubbleSprite->spriteName(), "prologue_txtbox_Orange");
    EXPECT_EQ(slot0->scriptLabel->fontSize(), 30);

    // The same slot again: its text, picture, scale and size are replaced.
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(slot0->scriptLabel->text(), "b");
    EXPECT_EQ(slot0->bubbleSprite->spriteName(), "prologue_txtbox_Green");
    EXPECT_EQ(slot0->bubbleSprite->gameObject()->localScale, (Vec2{1.5f, 1.5f}));
    EXPECT_EQ(slot0->scriptLabel->fontSize(), 34);
    // Another slot; the first keeps its bubble; an object shows from here on.
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false, false, false, false}));
    EXPECT_EQ(slot0->scriptLabel->text(), "b");
    EXPECT_TRUE(script->ObjArr[1]->activeSelf());
    EXPECT_FALSE(script->ObjArr[0]->activeSelf());
    EXPECT_EQ(Effects("pr_bubble"), 1);

    // A clearing step shows nothing of its own; a tap meanwhile waits for the fade.
    ASSERT_TRUE(TapScreen());
    EXPECT_TRUE(script->bubbleClearTweener->IsRunning());
    EXPECT_FALSE(script->bubbleUnitArr[3]->gameObject()->activeSelf());
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(script->m_CurIndex, 3);
    Advance(0.6);
    EXPECT_EQ(script->m_CurIndex, 4);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false, false, false, false, false}));
    EXPECT_EQ(script->bubbleUnitArr[2]->scriptLabel->text(), "d");
    EXPECT_EQ(Stage().objects.at("StoryBubbleScript_1"), "DoCameraShake()");
    EXPECT_TRUE(script->ObjArr[1]->activeSelf());
    EXPECT_FALSE(PageTapOn());

    // The end: one page step, the tap area on; a further tap changes nothing.
    script->OnNextBtn();
    EXPECT_EQ(Page(), 2);
    EXPECT_TRUE(PageTapOn());
    script->OnNextBtn();
    Run(2);
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(Stage().line.text, "after");
}

TEST_F(PrologueObjects, ABubblePageAfterAnIntroductionStillHoldsItsPage) {
    WriteIntroduction(R"({"boy_1": {"EmotionType": 0, "PoseType": "Pose_0",
        "MainMent": [{"Size": 40, "Color": "normal", "SFX": "", "Ment": "K", "PosX": 0, "PosY": 0, "ChangeLine": false}],
        "IntroduceMent": []}})");
    WriteRows("PrologueData/BubbleStory/Chat", "StoryBubbleInfo", {kBubbles[0], kBubbles[2]});
    ASSERT_TRUE(LaunchPrologue({R"(Script_1="before")", R"(CurStoryObjType="BoyIntroduceObj")",
                                R"(CurStoryObjType="StoryBubbleScript" FilePath="Chat")", R"(Script_1="after")"}));
    Template<StoryBoyIntroduceObject>(Slot::BoyIntroduceObj)->boyTypeArr = {C::boy_1};
    Next();
    auto* intro = Live<StoryBoyIntroduceObject>();
    ASSERT_TRUE(intro);
    Run(10);
    ASSERT_TRUE(TypeOutBoy(intro));
    ASSERT_TRUE(TapScreen());
    ASSERT_EQ(Page(), 2);
    // The introduction's removal let the area go at the end of that frame; the script takes it back.
    Run(2);
    EXPECT_FALSE(PageTapOn());
    ASSERT_TRUE(TapScreen());
    ASSERT_TRUE(TapScreen());
    EXPECT_EQ(Page(), 3);
    EXPECT_TRUE(PageTapOn());
}

TEST_F(PrologueObjects, AnEmptyBubbleScriptPassesItsPageAndLeavesItTappable) {
    WriteRows("PrologueData/BubbleStory/Chat", "StoryBubbleInfo", {});
    ASSERT_TRUE(LaunchPrologue({R"(Script_1="before")", R"(CurStoryObjType="StoryBubbleScript" FilePath="Chat")", R"(Script_1="after")"}));
    Next();
    Run(2);
    EXPECT_EQ(Page(), 2);
    EXPECT_TRUE(PageTapOn());
    EXPECT_EQ(Stage().line.text, "after");
}

TEST_F(PrologueObjects, NineteenCaptionsShowOneATapAndALastResetRowStepsThePageOnce) {
    struct Case {
        std::vector<std::string> rows;
        int tapsToEnd;
    } cases[] = {
        {{R"(Ment="nineteen" MentPosIndex="1" FontSize="50" delayTime="0.5")", R"(isResetMent="true")"}, 1},
        {{}, 0},  // no rows: the page goes on when row 0 would have shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        WriteCaptions("PrologueNineteenStory", c.rows);
        ASSERT_TRUE(LaunchPrologue({R"(CurStoryObjType="Prologue_Nineteen")", R"(Script_1="after")", R"(Script_1="later")"}));
        auto* nineteen = Live<StoryPrologueNineteenObject>();
        ASSERT_TRUE(nineteen);
        Ref<StoryPrologueNineteenObject> alive = nineteen;
        EXPECT_EQ(Stage().objects.at("Prologue_Nineteen"), "Prologue_Nineteen.StartStory()");
        auto* templ = Template<StoryPrologueNineteenObject>(Slot::Prologue_Nineteen);
        ASSERT_TRUE(TapScreen());  // before the first caption: nothing
        EXPECT_EQ(nineteen->m_CurStoryIndex, 0);
        Advance(2.1);
        if (c.tapsToEnd > 0) {
            EXPECT_EQ(nineteen->mentLabel[1]->text(), "nineteen");
            EXPECT_EQ(nineteen->mentLabel[1]->fontSize(), 50);
            EXPECT_TRUE(nineteen->mentTweener[1]->gameObject()->activeSelf());
            EXPECT_FLOAT_EQ(nineteen->mentTweener[1]->duration, templ->mentTweener[1]->duration + 0.5f);
            EXPECT_EQ(Page(), 0);
            // Two taps in the frame the page goes: one page step.
            nineteen->OnNextForce();
            EXPECT_FALSE(nineteen->mentTweener[1]->gameObject()->activeSelf());
            nineteen->OnNextForce();
        }
        EXPECT_EQ(Page(), 1);
        Run(2);
        EXPECT_FALSE(alive);
        EXPECT_EQ(Page(), 1);
        ASSERT_TRUE(booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true));
        ASSERT_TRUE(BackInWaitRoom());
    }
}

TEST_F(PrologueObjects, EndCaptionsFinishOnceThenTheClosingPictureTakesTheLastTap) {
    struct Case {
        std::vector<std::string> rows;
    } cases[] = {
        {{R"(Ment="one" ObjectType="obj_0")", R"(isResetMent="true")"}},  // a last reset row finishes
        {{}},                                                            // no rows: finished at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        Story().isCompletePrologue(true);
        WriteCaptions("PrologueEndStory", c.rows);
        ASSERT_TRUE(LaunchPrologue({R"(CurStoryObjType="PrologueEndObj")"}));
        auto* end = Live<StoryPrologueEndObj>();
        ASSERT_TRUE(end);
        EXPECT_EQ(Stage().objects.at("PrologueEndObj"), "PrologueEndObj.InitObj,SetObj()");
        auto* ment = end->showObjArr[0]->GetComponent<PrologueMentUnit>();
        EXPECT_TRUE(ment->gameObject()->activeSelf());
        EXPECT_FALSE(end->showObjArr[1]->activeSelf());
        Advance(2.1);
        if (!c.rows.empty()) {
            EXPECT_TRUE(ment->Objs[0]->activeSelf());
            EXPECT_EQ(ment->mentLabel[0]->text(), "one");
            ASSERT_TRUE(TapScreen());
        }
        EXPECT_FALSE(ment->gameObject()->activeSelf());
        EXPECT_EQ(end->m_CurIndex, 1);
        EXPECT_TRUE(end->showObjArr[1]->activeSelf());
        // The picture takes taps only once its own animation has ended.
        EXPECT_FALSE(end->illustCollider->enabled());
        Advance(1.6);
        EXPECT_TRUE(end->illustCollider->enabled());
        ASSERT_TRUE(TapScreen());
        ASSERT_TRUE(booted->RunUntilScene("Scene_Record", 5));
        ASSERT_TRUE(booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true));
        ASSERT_TRUE(BackInWaitRoom());
    }
}

TEST_F(PrologueObjects, EndCurObjectAloneShowsTheSecondObjectOnlyThenLeaves) {
    GameObject* host = booted->engine().CreateObject("EndHost");
    host->SetActive(false);
    auto* end = host->AddComponent<StoryPrologueEndObj>();
    for (int i = 0; i < 3; ++i) end->showObjArr.emplace_back(host->CreateChild("Obj" + std::to_string(i)));
    host->SetActive(true);
    end->InitObj();
    end->SetObj();
    auto shown = [&] {
        std::vector<bool> on;
        for (auto& o : end->showObjArr) on.push_back(o->activeSelf());
        return on;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    end->EndCurObject();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    end->EndCurObject();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(Story().isCompletePrologue());
    const int loads = Loads("Scene_WaitRoom");
    end->EndCurObject();
    EXPECT_TRUE(Story().isCompletePrologue());
    ASSERT_TRUE(booted->game().RunUntil([&] { return Loads("Scene_WaitRoom") == loads + 1; }, 5));
    EXPECT_EQ(booted->game().log().CountExact("SendFirstTimeExperience : 프롤로그"), 0);
}

}  // namespace
}  // namespace hl::test
