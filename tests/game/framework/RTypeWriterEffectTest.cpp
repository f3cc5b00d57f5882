// The typewriter: per-character waits with skip characters, typing sounds, whole-text typing,
// empty texts and stopping halfway.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Label.h"
#include "game/framework/effects/RTypeWriterEffect.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// One millisecond per frame keeps the timing checks sharp: a tolerance of 1.5 steps is 0.0015 s,
// far below the shortest wait of 0.02 s.
constexpr double kDt = 0.001;

// Holds a game with one typewriter and one label. The raw pointers refer to things the engine
// owns, so they are good only while game lives.
class TypeWriterTest : public ::testing::Test {
protected:
    TypeWriterTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        // The pointer is taken before the move, because the audio system owns the backend
        // afterwards and the tests still read what it played.
        sounds = backend.get();
        AudioSystem::Install(game.engine(), std::move(backend));
        GameObject* obj = game.engine().CreateObject("Intro");
        obj->SetActive(false);  // set up like a template, then switched on
        writer = obj->AddComponent<RTypeWriterEffect>();
        writer->skipWriter = {" "};
        writer->writeEffectSpeed = 0.1f;
        writer->skipEffectSpeed = 0.02f;
        writer->typeSound = {"effect_popup"};
        label = obj->CreateChild("Line")->AddComponent<Label>("old text");
        obj->SetActive(true);  // the skip list is taken now
    }

    // Notes the game time before starting, so that Record can measure from here. The first step
    // has already run when this returns, so the label may have changed by then.
    StepHandle Start(const std::string& text, bool oneByOne = true) {
        start = game.engine().frame().time;
        return writer->StartStep(writer->StartWriteEffect(label, text, Color::FromRgb24(0xff0000), oneByOne));
    }
    // Runs small frames while the typing lasts; returns each new label text with its time.
    std::vector<std::pair<double, std::string>> Record(StepHandle h, double maxSeconds = 2) {
        // The text already on the label counts as the entry for time 0, which lets the first wait
        // be measured like the others.
        std::vector<std::pair<double, std::string>> out{{0, label->text()}};
        // The limit is in game time and turns a typing that never ends into a failed check instead
        // of a hang.
        while (h.IsRunning() && game.engine().frame().time - start < maxSeconds) {
            game.RunFrames(1, kDt);
            if (label->text() != out.back().second) out.emplace_back(game.engine().frame().time - start, label->text());
        }
        // Seconds from Start to the end of the typing, or to the limit. It is meaningful only
        // after Record has run.
        end = game.engine().frame().time - start;
        return out;
    }

    test::TestGame game;
    NullAudioBackend* sounds = nullptr;
    RTypeWriterEffect* writer = nullptr;
    Label* label = nullptr;
    double start = 0, end = 0;
};

TEST_F(TypeWriterTest, SkipCharactersWaitShorterAndEveryStepSounds) {
    auto h = Start("ab c");
    EXPECT_EQ(label->text(), "a");  // the first step runs at once
    EXPECT_EQ(label->color, Color::FromRgb24(0xff0000));
    auto steps = Record(h);
    steps.emplace_back(end, "end");  // the last wait, then the final check ends it
    const std::vector<std::string> texts = {"a", "ab", "ab ", "ab c", "end"};
    // Each wait follows the character just written: "ab " ends in a skip character, so the next
    // step comes after 0.02 s instead of 0.1 s. The whole typing lasts about 0.32 s.
    const std::vector<double> waits = {0.1, 0.1, 0.02, 0.1};
    ASSERT_EQ(steps.size(), texts.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].second, texts[i]);
        if (i > 0) {
            EXPECT_NEAR(steps[i].first - steps[i - 1].first, waits[i - 1], 1.5 * kDt) << texts[i];
        }
    }
    // Four characters give four sounds; the space shortens the wait but is not silent.
    EXPECT_EQ(sounds->EffectIds(), std::vector<std::string>(4, "effect_popup"));
}

TEST_F(TypeWriterTest, CharactersAreWholeCodePoints) {
    writer->typeSound.clear();
    auto steps = Record(Start("我 你"));
    // The text is three code points but seven UTF-8 bytes, so stepping by bytes would give more
    // entries and broken characters in between.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].second, "我 ");
    EXPECT_NEAR(steps[2].first - steps[1].first, 0.02, 1.5 * kDt);
    EXPECT_TRUE(sounds->effects.empty());
}

TEST_F(TypeWriterTest, EmptySoundIdsStaySilent) {
    // Both entries are empty, so the result does not depend on which one the effect picks.
    writer->typeSound = {"", ""};
    Record(Start("abc"));
    EXPECT_EQ(label->text(), "abc");
    EXPECT_TRUE(sounds->effects.empty());
}

TEST_F(TypeWriterTest, WholeTextShowsAtOnceAndTakesOneStep) {
    auto h = Start("hello there", false);
    EXPECT_EQ(label->text(), "hello there");
    Record(h);
    // The single step is followed by one normal wait. Typed one by one, the same eleven characters
    // would take about 1.02 s.
    EXPECT_NEAR(end, 0.1, 2 * kDt);
    EXPECT_EQ(sounds->effects.size(), 1u);
}

TEST_F(TypeWriterTest, EmptyText) {
    // One at a time: the label is emptied and the typing ends at once.
    auto h = Start("");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(sounds->effects.empty());
    // Whole text: one step writes the empty text, then it ends.
    label->SetText("old text");
    // Start also resets the start time, so end below covers this second typing alone.
    h = Start("", false);
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(h.IsRunning());
    Record(h);
    EXPECT_NEAR(end, 0.1, 2 * kDt);
}

TEST_F(TypeWriterTest, StopShowsTheWholeTextAndEndsAfterTheWaitInProgress) {
    auto h = Start("abcdef");
    // The steps fall at 0 and 0.1 s, so at 0.15 s two letters are shown and the next step is due
    // at 0.2 s.
    game.Advance(0.15, kDt);
    EXPECT_EQ(label->text(), "ab");
    writer->StopEffect();
    EXPECT_EQ(label->text(), "abcdef");
    Record(h);
    // Stopping does not cut the current wait short: the typing ends at 0.2 s, where all six
    // letters would have taken 0.6 s.
    EXPECT_NEAR(end, 0.2, 3 * kDt);
    EXPECT_EQ(label->text(), "abcdef");
    EXPECT_EQ(sounds->effects.size(), 2u);  // no sound after the stop
}

TEST_F(TypeWriterTest, TwoTypingsWriteTheirOwnLabelsAndStopActsOnTheLast) {
    writer->typeSound.clear();
    auto first = Start("abcd");
    Label* other = writer->gameObject()->CreateChild("Other")->AddComponent<Label>();
    // Started without the helper, in the same frame as the first, so both typings keep the same
    // rhythm.
    auto second = writer->StartStep(writer->StartWriteEffect(other, "wxyz", {}, true));
    game.Advance(0.15, kDt);
    EXPECT_EQ(label->text(), "ab");
    EXPECT_EQ(other->text(), "wx");
    writer->StopEffect();
    EXPECT_EQ(other->text(), "wxyz");
    EXPECT_EQ(label->text(), "ab");
    // Now at about 0.25 s: the stopped typing ended when its wait ran out at 0.2 s, and the first
    // one wrote its third letter at that moment.
    game.Advance(0.1, kDt);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(label->text(), "abc");
    EXPECT_TRUE(first.IsRunning());
}

TEST_F(TypeWriterTest, DestroyedTypewriterEndsItsTyping) {
    GameObject* other = game.engine().CreateObject("Caller");
    auto* caller = other->AddComponent<RTypeWriterEffect>();
    start = game.engine().frame().time;
    // The step runs on another object's component, so it is not the host's end that stops it; the
    // typing has to end because the typewriter it belongs to is gone.
    auto h = caller->StartStep(writer->StartWriteEffect(label, "abcdef", {}, true));
    // Just the component goes. Its object and the label below it stay, so the label can still be
    // read at the end.
    Destroy(writer->gameObject()->GetComponent<RTypeWriterEffect>());
    game.Advance(0.5, kDt);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(label->text(), "a");
}

}  // namespace
}  // namespace hl
