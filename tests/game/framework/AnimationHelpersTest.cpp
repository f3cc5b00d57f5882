// The one-line animation helpers: speed setters, the slowed state, the named-state player's
// refusals, event relays and the values an animation drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorClipPlayer.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "game/framework/effects/AmimationSpeed.h"
#include "game/framework/effects/AnimatedAlphaGroup.h"
#include "game/framework/effects/AnimatedScrollbarValue.h"
#include "game/framework/effects/AnimationAction.h"
#include "game/framework/effects/AnimationEvent.h"
#include "game/framework/effects/AnimationManager.h"
#include "game/framework/effects/AnimatorSpeed.h"
#include "game/framework/effects/WaitAndActive.h"
#include "tests/game/framework/FxFixture.h"

namespace hl {
namespace {

// Records the calls by name it receives.
class Receiver : public ComponentT<Receiver> {
public:
    // Kept in arrival order. Each overload leaves its own mark: bare "OnHit" for no argument,
    // "OnHit:go" for the text go, "OnHit#7" for the number 7.
    std::vector<std::string> calls;
    Receiver() {
        // One name for three signatures, so the type of the argument sent decides which of them
        // runs. A test can then see both that a message arrived and what it carried.
        RegisterMethod<Receiver>("OnHit", &Receiver::OnHit);
        RegisterMethod<Receiver>("OnHit", &Receiver::OnHitText);
        RegisterMethod<Receiver>("OnHit", &Receiver::OnHitNumber);
    }
    void OnHit() { calls.push_back("OnHit"); }
    void OnHitText(const std::string& s) { calls.push_back("OnHit:" + s); }
    void OnHitNumber(int n) { calls.push_back("OnHit#" + std::to_string(n)); }
};

using HelpersTest = test::FxTest;

// Three objects are built switched off, so the fields are filled in before the components wake.
// The clip speed is applied on waking, the animator's by the end of the first frame, and with
// setOnStart off not until it is asked for.
TEST_F(HelpersTest, SpeedSetters) {
    GameObject* legacy = MakeInactive("Legacy");
    auto* player = legacy->AddComponent<AnimatorClipPlayer>();
    player->AddClip("idle", 1);
    player->AddClip("walk", 1);
    auto* clipSpeed = legacy->AddComponent<AmimationSpeed>();
    clipSpeed->animationName = "walk";
    clipSpeed->speed = 2.5f;

    GameObject* onStart = MakeInactive("OnStart");
    auto* anim = onStart->AddComponent<Animator>();
    anim->AddState("idle", 1);
    onStart->AddComponent<AnimatorSpeed>()->speed = 0.5f;

    GameObject* onDemand = MakeInactive("OnDemand");
    auto* anim2 = onDemand->AddComponent<Animator>();
    anim2->AddState("idle", 1);
    auto* demand = onDemand->AddComponent<AnimatorSpeed>();
    // With this off, the 4 below must not reach the animator: after a frame anim2 still runs at 1.
    demand->setOnStart = false;
    demand->speed = 4;

    for (GameObject* o : {legacy, onStart, onDemand}) o->SetActive(true);
    EXPECT_FLOAT_EQ(player->GetClip("walk")->speed, 2.5f);  // on waking, before any frame
    // The setter touches the clip it names and leaves its neighbour at the default speed.
    EXPECT_FLOAT_EQ(player->GetClip("idle")->speed, 1);
    EXPECT_EQ(clipSpeed->mAnim.get(), player);
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(anim->speed, 0.5f);
    EXPECT_FLOAT_EQ(anim2->speed, 1);
    // A call on demand sets the animator and also replaces the component's own field, so the
    // earlier 4 is gone.
    demand->setSpeed(3);
    EXPECT_FLOAT_EQ(anim2->speed, 3);
    EXPECT_FLOAT_EQ(demand->speed, 3);
}

// A state of length 1 takes 3 s at speed 1/3 and 10 s at 1/10, and the advances stop just short of
// and just past each end. 2.9 s is still the first pass and 3.1 s the second; 9.8 s more is about
// 9.9 s into that one, and a further 0.3 s starts the third.
TEST_F(HelpersTest, WaitAndActiveSlowsTheFirstPassToThreeSecondsAndLaterOnesToTen) {
    GameObject* obj = MakeInactive("Blink");
    auto* anim = obj->AddComponent<Animator>();
    AnimatorState& wait = anim->AddState("Wait", 1);
    wait.nextState = "Wait";  // a looping state leaves and enters itself at each pass
    wait.behaviours.push_back(std::make_unique<WaitAndActive>());
    anim->AddState("Other", 1);
    obj->SetActive(true);
    // Read with no frame run: entering the state on activation has already slowed the animator.
    EXPECT_FLOAT_EQ(anim->speed, 1.f / 3);
    game.Advance(2.9);
    EXPECT_EQ(anim->playCount(), 1);
    game.Advance(0.2);
    EXPECT_EQ(anim->playCount(), 2);
    EXPECT_FLOAT_EQ(anim->speed, 1.f / 10);
    game.Advance(9.8);
    EXPECT_EQ(anim->playCount(), 2);
    game.Advance(0.3);
    EXPECT_EQ(anim->playCount(), 3);
    EXPECT_FLOAT_EQ(anim->speed, 1.f / 10);
    // Leaving for a state without the behaviour must bring normal speed back, or Other would crawl
    // at 1/10.
    anim->Play("Other");
    EXPECT_FLOAT_EQ(anim->speed, 1);
}

TEST_F(HelpersTest, AnimationManagerPlaysListedStatesAndLogsTheRest) {
    GameObject* obj = MakeInactive("Anim");
    auto* anim = obj->AddComponent<Animator>();
    anim->AddState("Idle", 1);
    anim->AddState("Jump", 2);
    // The animator knows this state but the manager's list below leaves it out, so its refusal
    // shows that the list decides, not the animator.
    anim->AddState("Secret", 1);
    auto* mgr = obj->AddComponent<AnimationManager>();
    mgr->Anim = anim;
    // Indices count into this list: 0 is Idle, 1 is Jump, and 2 is the first one out of range,
    // although the animator has a third state.
    mgr->stateNames = {"Idle", "Jump"};
    obj->SetActive(true);

    struct Case {
        MethodArg arg;
        bool fixed;
        const char* state;  // the state afterwards
        const char* log;    // the error line, or empty
    };
    // The rows share one animator, so their order matters: a refused row must leave the state the
    // row before it reached. Jump plays, 0 returns to Idle, and the three refusals after it stay
    // on Idle.
    const Case cases[] = {
        {std::string("Jump"), false, "Jump", ""},
        {0, false, "Idle", ""},
        {std::string("Secret"), false, "Idle", "playAnimation stateName error. Secret"},
        {2, false, "Idle", "playAnimation stateIdx error. out of range 2"},
        {-1, false, "Idle", "playAnimation stateIdx error. out of range -1"},
        {1, true, "Jump", ""},
        {std::string("Idle"), true, "Idle", ""},
        {std::string("Nope"), true, "Idle", "playFixedTime stateName error. Nope"},
        {5, true, "Idle", "playFixedTime stateIdx error. out of range 5"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the count of one, or the empty log, speaks for this call alone.
        game.log().Clear();
        obj->SendMessage(c.fixed ? "playFixedTime" : "playAnimation", c.arg);
        EXPECT_EQ(anim->currentStateName(), c.state);
        if (*c.log) {
            EXPECT_EQ(game.log().CountExact(c.log), 1) << c.log;
        } else {
            EXPECT_TRUE(game.log().lines().empty());
        }
    }
}

TEST_F(HelpersTest, AnimationEventSendsToItsMainTarget) {
    GameObject* a = game.engine().CreateObject("A");
    GameObject* b = game.engine().CreateObject("B");
    GameObject* c = game.engine().CreateObject("C");
    auto* ra = a->AddComponent<Receiver>();
    auto* rb = b->AddComponent<Receiver>();
    auto* rc = c->AddComponent<Receiver>();
    GameObject* obj = MakeInactive("Relay");
    auto* ev = obj->AddComponent<AnimationEvent>();
    ev->target = {a, b};
    // Picks the second entry, B, which becomes the main target on activation, before any message
    // is sent.
    ev->targetIdx = 1;
    ev->Method = "OnHit";
    obj->SetActive(true);
    EXPECT_EQ(ev->mainTarget.get(), b);

    obj->SendMessage("sendMessage");
    obj->SendMessage("sendMessageString", std::string("go"));
    obj->SendMessage("sendMessageInt", 7);
    EXPECT_EQ(rb->calls, (std::vector<std::string>{"OnHit", "OnHit:go", "OnHit#7"}));
    obj->SendMessage("changeTarget", 0);
    obj->SendMessage("changeTarget", 9);  // out of the list: stays on A
    obj->SendMessage("sendMessage");
    // The single call on A came after both changes, so index 0 took effect and index 9 was
    // ignored.
    EXPECT_EQ(ra->calls.size(), 1u);
    // A target from outside the list is appended to it, 2 entries becoming 3, and is made the main
    // one: the next message lands on C.
    ev->setTarget(c);
    EXPECT_EQ(ev->target.size(), 3u);
    obj->SendMessage("changeMethod", std::string("OnHit"));
    obj->SendMessage("sendMessage");
    EXPECT_EQ(rc->calls.size(), 1u);
    obj->SendMessage("disableOnEnd");
    EXPECT_FALSE(obj->activeSelf());
}

// An empty list leaves the main target null, and sending is then a quiet no-op: no error line is
// logged.
TEST_F(HelpersTest, AnimationEventWithoutTargetsSendsNothing) {
    GameObject* obj = MakeInactive("Relay");
    auto* ev = obj->AddComponent<AnimationEvent>();
    ev->Method = "OnHit";
    obj->SetActive(true);
    obj->SendMessage("sendMessage");
    EXPECT_FALSE(ev->mainTarget);
    EXPECT_TRUE(game.log().lines().empty());
}

TEST_F(HelpersTest, AnimationActionCallsAndSounds) {
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move below hands the backend over; the test needs it afterwards to read
    // which effects were played.
    NullAudioBackend* sounds = backend.get();
    AudioSystem::Install(game.engine(), std::move(backend));
    GameObject* target = game.engine().CreateObject("Box");
    auto* r = target->AddComponent<Receiver>();
    GameObject* obj = game.engine().CreateObject("Gift");
    auto* action = obj->AddComponent<AnimationAction>();
    action->callObj = target;
    action->openSound = "effect_popup";
    // The text is the name of the method to call on callObj, not an argument passed along: the
    // receiver records a bare "OnHit".
    obj->SendMessage("CallObject", std::string("OnHit"));
    obj->SendMessage("PlayOpenSound");
    obj->SendMessage("PlayResultSound");  // no id: silence
    EXPECT_EQ(r->calls, std::vector<std::string>{"OnHit"});
    EXPECT_EQ(sounds->EffectIds(), std::vector<std::string>{"effect_popup"});
}

// The driven components remember the last value they wrote and write again when it differs.
// Setting the field by hand here stands in for the animation.
TEST_F(HelpersTest, DrivenValuesAreWrittenAfterTheUpdatesWhenTheyChange) {
    GameObject* obj = game.engine().CreateObject("Fade");
    auto* s1 = obj->CreateChild("S1")->AddComponent<Sprite>();
    auto* s2 = obj->CreateChild("S2")->AddComponent<Sprite>();
    auto* group = obj->AddComponent<AnimatedAlphaGroup>();
    group->renders = {s1, s2};
    group->alpha = 0.5f;
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(s1->color.a, 0.5f);
    EXPECT_FLOAT_EQ(s2->color.a, 0.5f);
    s1->color.a = 1;  // unchanged alpha: left alone
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(s1->color.a, 1);
    // Differs from the remembered 0.5, so the next frame writes it over the 1 set by hand above.
    group->alpha = 0.25f;
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(s1->color.a, 0.25f);
    EXPECT_FLOAT_EQ(group->_lastAlpha, 0.25f);

    // Built switched off so that the bar is already there when the driver wakes and finds it on
    // its own object.
    GameObject* barObj = MakeInactive("Bar");
    auto* bar = barObj->AddComponent<ProgressBar>();
    auto* driven = barObj->AddComponent<AnimatedScrollbarValue>();
    barObj->SetActive(true);
    EXPECT_EQ(driven->scroll.get(), bar);
    driven->value = 0.3f;
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(bar->value(), 0.3f);
    EXPECT_FLOAT_EQ(driven->_lastValue, 0.3f);
}

}  // namespace
}  // namespace hl
