// Tween values against the frame clock at chosen times: once, loop, ping-pong, reverse,
// delay, end notices, tweens added at run time, switched-off objects and clones.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenColor.h"
#include "engine/anim/TweenCurve.h"
#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using test::CallRecorder;
using test::TintTarget;

TEST(TweenCurveTest, PresetsAndPointsEvaluate) {
    struct Case {
        const char* name;
        TweenCurve curve;
        float t, expected;
    };
    // Between two keys the value runs straight: 0.25 lies half way from 0 to 1 and gives 0.5, and
    // 0.75 lies half way from 1 down to 0.5 and gives 0.75. Outside the keys the nearest end value
    // holds.
    const auto points = TweenCurve::Points({{0, 0}, {0.5f, 1}, {1, 0.5f}});
    // The eased values can be worked out by hand: t * t at 0.5 is 0.25, its mirror 1 - (1 - t) *
    // (1 - t) is 0.75, and 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625.
    const Case cases[] = {
        {"linear", TweenCurve::Linear(), 0.3f, 0.3f},
        {"empty is linear", TweenCurve(), 0.7f, 0.7f},
        {"ease in", TweenCurve::EaseIn(), 0.5f, 0.25f},
        {"ease out", TweenCurve::EaseOut(), 0.5f, 0.75f},
        {"ease in/out start", TweenCurve::EaseInOut(), 0.25f, 0.15625f},
        {"ease in/out middle", TweenCurve::EaseInOut(), 0.5f, 0.5f},
        {"points rise", points, 0.25f, 0.5f},
        {"points at a key", points, 0.5f, 1.f},
        {"points fall", points, 0.75f, 0.75f},
        {"before the first key", points, -1.f, 0.f},
        {"after the last key", points, 2.f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5) << c.name;
}

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { obj = game.engine().CreateObject("Panel"); }

    // Moves the panel from 0 to 100 along x, so that with a linear run X() reads as per cent of
    // the way. The settings come first, since ResetToBeginning writes the start value from them at
    // once, before any frame.
    TweenPosition* AddMove(TweenStyle style, float duration = 1) {
        auto* t = obj->AddComponent<TweenPosition>();
        t->from = {0, 0};
        t->to = {100, 0};
        t->duration = duration;
        t->style = style;
        // Counts the ends of the run for the tests; a test may add further handlers beside this
        // one.
        t->onFinished.Add([this](Tweener&) { ++finished; });
        t->ResetToBeginning();
        t->PlayForward();
        return t;
    }
    float X() const { return obj->localPosition.x; }

    test::TestGame game;
    GameObject* obj = nullptr;
    int finished = 0;
};

TEST_F(TweenTest, OncePlaysToTheEndAndNotifiesOnce) {
    auto* t = AddMove(TweenStyle::Once);
    // The start value is in place although no frame has run since the reset.
    EXPECT_FLOAT_EQ(X(), 0);
    game.Advance(0.25);
    EXPECT_NEAR(X(), 25, 0.01);
    EXPECT_TRUE(t->IsRunning());
    game.Advance(0.5);
    EXPECT_NEAR(X(), 75, 0.01);
    EXPECT_EQ(finished, 0);
    game.Advance(0.25);
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_FALSE(t->IsRunning());
    EXPECT_EQ(finished, 1);
    // Two more seconds show that a finished tween neither moves on nor reports its end again.
    game.Advance(2);
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, LoopAndPingPongNeverEnd) {
    struct Case {
        TweenStyle style;
        double at;
        float x;
    };
    // A loop keeps the part of the pass: 3.75 seconds is 0.75 into the fourth, so 75. Ping-pong
    // turns round at each end: at 1.25 it has come back by 25 to 75, and at 2.25 it is going out
    // again, at 25.
    const Case cases[] = {
        {TweenStyle::Loop, 0.5, 50},     {TweenStyle::Loop, 1.25, 25},    {TweenStyle::Loop, 3.75, 75},
        {TweenStyle::PingPong, 0.5, 50}, {TweenStyle::PingPong, 1.25, 75}, {TweenStyle::PingPong, 2.25, 25},
    };
    for (const auto& c : cases) {
        // Each case gets a game of its own, so its time counts from zero and no earlier tween is
        // running.
        test::TestGame g;
        GameObject* o = g.engine().CreateObject("o");
        auto* t = o->AddComponent<TweenPosition>();
        t->to = {100, 0};
        t->style = c.style;
        int ends = 0;
        t->onFinished.Add([&](Tweener&) { ++ends; });
        t->PlayForward();
        g.Advance(c.at);
        EXPECT_NEAR(o->localPosition.x, c.x, 0.05) << static_cast<int>(c.style) << " at " << c.at;
        EXPECT_TRUE(t->IsRunning());
        // Passing the end of a pass, or turning round there, is not reported as finished.
        EXPECT_EQ(ends, 0);
    }
}

TEST_F(TweenTest, ReverseRunsFromTheEndBackToTheStart) {
    auto* t = obj->AddComponent<TweenPosition>();
    t->to = {100, 0};
    t->onFinished.Add([this](Tweener&) { ++finished; });
    // The direction has to be set before the reset, because the reset goes to the start of the
    // current direction. The other way round, the panel would be put at 0.
    t->PlayReverse();
    t->ResetToBeginning();  // the start of a reverse run is the end
    EXPECT_FLOAT_EQ(X(), 100);
    game.Advance(0.25);
    EXPECT_NEAR(X(), 75, 0.01);
    EXPECT_FALSE(t->IsForward());
    game.Advance(0.75);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(finished, 1);
    // Turning round midway keeps the place.
    t->PlayForward();
    // The reverse run left the panel at 0, which is where a forward run starts, so it needs no
    // reset and reaches 50 after half a second.
    game.Advance(0.5);
    EXPECT_NEAR(X(), 50, 0.01);
    t->PlayReverse();
    // Turned round at 50, the tween goes back 25 in a quarter second; a jump to the end would have
    // given 75.
    game.Advance(0.25);
    EXPECT_NEAR(X(), 25, 0.01);
}

TEST_F(TweenTest, ResetToBeginningRestartsARunningTween) {
    auto* t = AddMove(TweenStyle::Once);
    game.Advance(0.5);
    // The reset changes the place but not whether the tween runs, so no second PlayForward is
    // needed.
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(X(), 0);
    game.Advance(0.5);
    EXPECT_NEAR(X(), 50, 0.01);
    // One second has passed in all, yet no end has come, because the run was counted anew from the
    // reset.
    EXPECT_EQ(finished, 0);
}

TEST_F(TweenTest, DelayHoldsTheStartBack) {
    auto* t = obj->AddComponent<TweenPosition>();
    t->to = {100, 0};
    t->delay = 0.5f;
    t->ResetToBeginning();
    t->PlayForward();
    // The whole delay passes with the panel at its start. The quarter second that follows is then
    // a quarter of the one-second run, hence 25.
    game.Advance(0.5);
    EXPECT_NEAR(X(), 0, 0.01);
    game.Advance(0.25);
    EXPECT_NEAR(X(), 25, 0.01);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheFirstStep) {
    // A run of no length cannot be measured as time over duration; it has to land on its end value
    // and still report its end once.
    auto* t = AddMove(TweenStyle::Once, 0);
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_FALSE(t->IsRunning());
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, EndNoticesCallByNameAndMayRestartTheTween) {
    // The scrolling strip's pattern: the end handler resets and plays again.
    GameObject* receiverObj = game.engine().CreateObject("Receiver");
    auto* rec = receiverObj->AddComponent<CallRecorder>();
    Tweener* seen = nullptr;
    // Notes which tween is named as the current one while the notice is being delivered.
    rec->onCall = [&](const std::string&) { seen = Tweener::Current(); };
    auto* t = AddMove(TweenStyle::Once);
    t->onFinishedNotices.push_back({receiverObj, "OnTweenEnd"});
    // Restarting from inside the end handler must hold: the tween may not be marked as finished
    // after its handlers have run.
    t->onFinished.Add([](Tweener& tw) {
        tw.ResetToBeginning();
        tw.PlayForward();
    });
    game.Advance(1);
    EXPECT_EQ(rec->Count("OnTweenEnd"), 1);
    EXPECT_EQ(seen, t);
    // The current tween is set just for the length of the end calls and is cleared afterwards.
    EXPECT_EQ(Tweener::Current(), nullptr);
    EXPECT_TRUE(t->IsRunning());
    // The restarted run stands at its very start until the next frame.
    EXPECT_FLOAT_EQ(X(), 0);
    game.Advance(0.5);
    EXPECT_NEAR(X(), 50, 0.01);
    game.Advance(0.5);
    EXPECT_EQ(rec->Count("OnTweenEnd"), 2);
    // The handler from AddMove and the notice by name are both called at each of the two ends.
    EXPECT_EQ(finished, 2);

    // A one-shot handler runs at the first end only.
    int once = 0;
    // The second argument makes the handler a one-shot. The two seconds that follow hold two ends,
    // so a handler that stayed would count 2.
    t->onFinished.Add([&](Tweener&) { ++once; }, true);
    game.Advance(2);
    EXPECT_EQ(once, 1);
}

TEST_F(TweenTest, LoopSwitchedToOnceStopsAtTheEndOfItsPass) {
    auto* t = AddMove(TweenStyle::Loop);
    // This is half way through the second pass. The change to Once lets that pass run out, so the
    // tween still runs at 1.75 and stops at 2 with its one end notice.
    game.Advance(1.5);
    t->style = TweenStyle::Once;
    game.Advance(0.25);
    EXPECT_TRUE(t->IsRunning());
    game.Advance(0.25);
    EXPECT_FALSE(t->IsRunning());
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ASwitchedOffObjectHoldsItsTweenStill) {
    AddMove(TweenStyle::Once);
    game.Advance(0.25);
    obj->SetActive(false);
    // The second spent switched off is not caught up later: the panel waits at 25 and needs
    // another quarter second of active time to reach 50.
    game.Advance(1);
    EXPECT_NEAR(X(), 25, 0.01);
    EXPECT_EQ(finished, 0);
    obj->SetActive(true);
    game.Advance(0.25);
    EXPECT_NEAR(X(), 50, 0.01);
}

// What a popup does when it opens: add scale and fade tweens from templates, copy their
// settings, reset and play forward once. Added inside an Update, they start moving in the
// next frame.
class PopupOpener : public ComponentT<PopupOpener> {
public:
    // The templates are set by the test before the first Update; scale and alpha are the tweens
    // made from them, empty until then.
    TweenScale* scaleTemplate = nullptr;
    TweenAlpha* alphaTemplate = nullptr;
    TweenScale* scale = nullptr;
    TweenAlpha* alpha = nullptr;

protected:
    void Update() override {
        // The tween made on the first Update also marks that the popup has opened, so later frames
        // do not add more.
        if (scale) return;
        scale = gameObject()->AddComponent<TweenScale>();
        // The timing, such as duration and curve, is copied in one call; the end values differ in
        // type from tween to tween and are copied one by one below.
        scale->CopyTimingFrom(*scaleTemplate);
        scale->from = scaleTemplate->from;
        scale->to = scaleTemplate->to;
        alpha = gameObject()->AddComponent<TweenAlpha>();
        alpha->CopyTimingFrom(*alphaTemplate);
        alpha->from = alphaTemplate->from;
        alpha->to = alphaTemplate->to;
        // The list needs its type spelled out, because the two pointers are of different classes
        // and share just the base.
        for (Tweener* t : std::initializer_list<Tweener*>{scale, alpha}) {
            t->SetEnabled(true);
            // Writes the start values in the same frame, so the object is not seen at full size
            // before the first step.
            t->ResetToBeginning();
            t->PlayForward();
        }
    }
};

TEST_F(TweenTest, TweensAddedAtRunTimeCopyTheirTemplates) {
    GameObject* templates = game.engine().CreateObject("Templates");
    // Switched off, the templates hold settings without playing themselves.
    templates->SetActive(false);
    auto* ts = templates->AddComponent<TweenScale>();
    ts->from = {0.5f, 0.5f};
    ts->to = {1, 1};
    ts->duration = 0.2f;
    ts->animationCurve = TweenCurve::EaseOut();
    auto* ta = templates->AddComponent<TweenAlpha>();
    ta->from = 0;
    ta->to = 1;
    ta->duration = 0.4f;

    // The alpha tween needs a widget on the object to write to; this one stands in for it.
    auto* tint = obj->AddComponent<TintTarget>();
    auto* opener = obj->AddComponent<PopupOpener>();
    opener->scaleTemplate = ts;
    opener->alphaTemplate = ta;
    game.RunFrames(1);  // the opener adds the tweens; they write their start at once
    ASSERT_NE(opener->scale, nullptr);
    EXPECT_FLOAT_EQ(obj->localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(tint->color.a, 0);
    // Half of the scale's 0.2 seconds eases out to 0.75, so 0.5 + 0.5 * 0.75 = 0.875. The fade is
    // straight and takes 0.4 seconds, so it is at a quarter.
    game.Advance(0.1);
    EXPECT_NEAR(obj->localScale.x, 0.5f + 0.5f * 0.75f, 1e-3);  // ease out at half way
    EXPECT_NEAR(tint->color.a, 0.25f, 1e-3);
    // At 0.4 seconds in all the fade has just ended, while the scale has been holding its end
    // value since 0.2.
    game.Advance(0.3);
    EXPECT_FLOAT_EQ(obj->localScale.x, 1);
    EXPECT_FLOAT_EQ(tint->color.a, 1);
    EXPECT_FALSE(opener->scale->IsRunning());
    EXPECT_FALSE(opener->alpha->IsRunning());
}

TEST_F(TweenTest, ColourAndAlphaDriveTheWidgetAndAMissingWidgetWarnsOnce) {
    auto* tint = obj->AddComponent<TintTarget>();
    auto* c = obj->AddComponent<TweenColor>();
    c->from = {0, 0, 0, 1};
    c->to = {1, 0.5f, 2, 1};  // channels stay within 0..1
    c->ResetToBeginning();
    c->PlayForward();
    game.Advance(0.5);
    EXPECT_NEAR(tint->color.r, 0.5f, 1e-3);
    EXPECT_NEAR(tint->color.g, 0.25f, 1e-3);
    // Half way from 0 to 2 is exactly 1. Had the end value been cut to 1 beforehand, blue would be
    // 0.5 here, so the limit applies to the blended value.
    EXPECT_NEAR(tint->color.b, 1.f, 1e-3);

    GameObject* bare = game.engine().CreateObject("Bare");
    auto* a = bare->AddComponent<TweenAlpha>();
    a->to = 0;
    a->PlayForward();
    // Many frames pass with nothing to write to, yet the warning comes once and the tween still
    // runs out its time and ends.
    game.Advance(2);
    EXPECT_EQ(game.log().Count("A tween finds nothing to fade on 'Bare'"), 1);
    EXPECT_FALSE(a->IsRunning());
}

TEST_F(TweenTest, GroupsAddressSomeTweensOfAnObject) {
    auto* a = obj->AddComponent<TweenPosition>();
    auto* b = obj->AddComponent<TweenScale>();
    GameObject* child = obj->CreateChild("Child");
    auto* c = child->AddComponent<TweenScale>();
    // All three are switched off first, so whatever runs later was started by PlayAll. The
    // searches below still find them while they are off.
    for (Tweener* t : std::initializer_list<Tweener*>{a, b, c}) t->SetEnabled(false);
    a->tweenGroup = 1;
    b->tweenGroup = 2;
    c->tweenGroup = 1;
    EXPECT_EQ(Tweener::Find(*obj, 1).size(), 1u);
    // Searching the children as well brings in the child's tween of group 1.
    EXPECT_EQ(Tweener::Find(*obj, 1, true).size(), 2u);
    // Without a group both tweens of the object itself are found, and the child's is left out.
    EXPECT_EQ(Tweener::Find(*obj).size(), 2u);
    Tweener::PlayAll(*obj, true, true, 1, true);
    EXPECT_TRUE(a->IsRunning());
    EXPECT_FALSE(b->IsRunning());
    EXPECT_TRUE(c->IsRunning());
}

TEST_F(TweenTest, AClonedTemplateKeepsItsSettingsButNotRunTimeHandlers) {
    GameObject* tpl = game.engine().CreateObject("Template");
    tpl->SetActive(false);
    // The receiver sits below the template so that it is cloned along with it, which the notice
    // check at the end depends on.
    auto* rec = tpl->CreateChild("Receiver")->AddComponent<CallRecorder>();
    auto* t = tpl->AddComponent<TweenPosition>();
    t->to = {10, 20};
    t->duration = 0.5f;
    t->style = TweenStyle::Once;
    t->animationCurve = TweenCurve::EaseIn();
    t->onFinishedNotices.push_back({rec->gameObject(), "OnTweenEnd"});
    int templateHandler = 0;
    t->onFinished.Add([&](Tweener&) { ++templateHandler; });

    GameObject* copy = Instantiate(*tpl);
    // The copy comes from a switched-off template, so it has to be switched on before its tween
    // can run.
    copy->SetActive(true);
    auto* ct = copy->GetComponent<TweenPosition>();
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(ct->to, (Vec2{10, 20}));
    EXPECT_FLOAT_EQ(ct->duration, 0.5f);
    EXPECT_EQ(ct->animationCurve, TweenCurve::EaseIn());
    // Handlers added in code stay with the template, while the notices, which are settings, go
    // along with the copy.
    EXPECT_TRUE(ct->onFinished.empty());
    ct->ResetToBeginning();
    ct->PlayForward();
    game.Advance(0.5);
    EXPECT_EQ(copy->localPosition, (Vec2{10, 20}));
    // The copied notice points to the receiver inside the copy, not to the template's; otherwise
    // every popup made from one template would call the same object.
    EXPECT_EQ(copy->Find("Receiver")->GetComponent<CallRecorder>()->Count("OnTweenEnd"), 1);
    EXPECT_EQ(rec->Count("OnTweenEnd"), 0);
    EXPECT_EQ(templateHandler, 0);
}

}  // namespace
}  // namespace hl
