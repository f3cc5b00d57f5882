// The gacha's result display: the mascot's egg, the eggs by prize kind, the six-draw and
// single-draw timelines on the frame clock, the rows at the first egg's end, OK before the
// rows, destroyed eggs, the redraw's timelines and the mascot's idle moods.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/gacha/EggResultAniController.h"
#include "game/gacha/TurtlActionController.h"
#include "tests/game/gacha/GachaFixture.h"

namespace hl::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class GotyaResultAni : public GachaFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GachaFixture::SetUp());
        turtle = scene->turtleActionCtrl.get();
        ASSERT_NE(turtle, nullptr);
        EventManager::EVENT_GOTYA_EFFECT_END.Subscribe(this, 31, [this] { effectEnds.push_back(Now()); });
        // A recording audio service, so the eggs' sounds can be counted.
        if (!AudioSystem::Find()) AudioSystem::Install(g.engine(), std::make_unique<NullAudioBackend>());
        sounds = dynamic_cast<NullAudioBackend*>(&AudioSystem::Find()->backend());
        ASSERT_NE(sounds, nullptr);
    }
    void TearDown() override { EventManager::EVENT_GOTYA_EFFECT_END.Unsubscribe(this, 31); }

    double Now() { return g.engine().frame().time; }
    std::vector<EggResultAniController*> Eggs() {
        std::vector<EggResultAniController*> eggs;
        for (const auto& obj : result->eggRoot->children())
            if (obj->activeSelf())
                if (auto* egg = obj->GetComponent<EggResultAniController>()) eggs.push_back(egg);
        return eggs;
    }
    bool RowsShown() { return result->resultItemRoot->activeSelf(); }
    int Played(const std::string& id) {
        const auto ids = sounds->EffectIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    // Runs frames until the panel shows; the time it showed.
    double UntilPanel() {
        EXPECT_TRUE(g.game().RunUntil([&] { return ResultShown(); }, 5));
        return Now();
    }

    // What happened on the frame clock after the panel showed, frame by frame.
    struct Timeline {
        std::vector<double> eggStarts;  // per egg, when its opening clip began
        std::optional<double> rows, gotyaEffect;
        std::vector<int> endEffects;  // eggs playing "EndEggEffect" at the end
    };
    Timeline Watch(double shownAt, double seconds, const char* openClip) {
        Timeline t;
        std::vector<EggResultAniController*> eggs = Eggs();
        t.eggStarts.assign(eggs.size(), -1);
        auto look = [&] {
            for (size_t i = 0; i < eggs.size(); ++i)
                if (t.eggStarts[i] < 0 && eggs[i]->eggResultAni->currentStateName() == openClip)
                    t.eggStarts[i] = Now() - shownAt;
            if (!t.rows && RowsShown()) t.rows = Now() - shownAt;
            if (!t.gotyaEffect && result->ani_gotyaEffect->currentStateName() == GotyaResultController::ANI_GOTYA_EFFECT)
                t.gotyaEffect = Now() - shownAt;
        };
        look();
        for (double run = 0; run < seconds; run += kFrame) {
            g.game().RunFrames(1);
            look();
        }
        for (EggResultAniController* egg : eggs)
            t.endEffects.push_back(egg->eggResultAni->currentStateName() == EggResultAniController::ANI_END_EFFECT);
        return t;
    }

    TurtlActionController* turtle = nullptr;
    NullAudioBackend* sounds = nullptr;
    std::vector<double> effectEnds;
};

TEST_F(GotyaResultAni, SpriteNamesFollowTheBatchsKinds) {
    using T = eGotyaItemType;
    struct Case {
        std::vector<T> list;
        const char* mascotEgg;
    };
    const Case cases[] = {
        {{T::AlbumKey}, "turtle_p12_egg3"},
        {{T::SpecialCloth}, "turtle_p12_egg4"},
        {{T::DecoInterior, T::AlbumKey, T::InviteTicket, T::DecoItem, T::SpecialCloth, T::AlbumKey}, "turtle_p12_egg1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mascotEgg);
        turtle->DoResultAction(c.list);
        EXPECT_EQ(turtle->resultEggSprite->spriteName(), c.mascotEgg);
        EXPECT_EQ(turtle->turAni->currentStateName(), "ResutEggAni");
        result->ShowResultEffect(c.list, false);
        const auto eggs = Eggs();
        ASSERT_EQ(eggs.size(), c.list.size());
        for (size_t i = 0; i < eggs.size(); ++i) {
            const std::string kind = std::to_string(static_cast<int>(c.list[i]));
            ASSERT_EQ(eggs[i]->eggSprite.size(), 2u);
            EXPECT_EQ(eggs[i]->eggSprite[0]->spriteName(), "egg_" + kind + "_1");
            EXPECT_EQ(eggs[i]->eggSprite[1]->spriteName(), "egg_" + kind + "_2");
            EXPECT_TRUE(eggs[i]->eggSprite[0]->HasSprite(eggs[i]->eggSprite[0]->spriteName()));
        }
        EXPECT_TRUE(turtle->resultEggSprite->HasSprite(c.mascotEgg));
        result->ResetResult();
        g.game().RunFrames(1);
        EXPECT_TRUE(Eggs().empty());
    }
}

TEST_F(GotyaResultAni, SixDrawTimelineOnTheFrameClock) {
    SetTickets(5);
    OnlyPool(eGotyaItemType::AlbumKey);
    scene->OnGotyaMultipleBtn();
    // The panel waits for the mascot's clip: only its end shows the result.
    g.game().RunFrames(20);
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(turtle->turAni->currentStateName(), "ResutEggAni");
    const double shown = UntilPanel();
    EXPECT_FALSE(RowsShown());
    const int soundsBefore = Played("effect_eggopen");
    const Timeline t = Watch(shown, 5.5, EggResultAniController::ANI_MULTIPLE_RESULT);
    ASSERT_EQ(t.eggStarts.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("egg " + std::to_string(i));
        // Never in the frame the wait began; within a frame of its time.
        EXPECT_GT(t.eggStarts[i], i * 0.3 - 1e-9);
        EXPECT_LE(t.eggStarts[i], i * 0.3 + 2 * kFrame);
    }
    // The rows come with the first egg's event, 0.8 s into its clip.
    ASSERT_TRUE(t.rows);
    EXPECT_NEAR(*t.rows, 0.8, 3 * kFrame);
    // 1.5 s to the last egg's start, then 3 s to the closing effect.
    ASSERT_TRUE(t.gotyaEffect);
    EXPECT_NEAR(*t.gotyaEffect, 4.5, 3 * kFrame);
    ASSERT_EQ(effectEnds.size(), 1u);
    EXPECT_NEAR(effectEnds[0] - shown, 4.5, 3 * kFrame);
    EXPECT_EQ(t.endEffects, std::vector<int>(6, 1));
    EXPECT_EQ(Played("effect_eggopen") - soundsBefore, 6);
}

TEST_F(GotyaResultAni, SingleDrawTimelineHasNoClosingEffect) {
    SetTickets(1);
    OnlyPool(eGotyaItemType::DecoItem);
    scene->OnGotyaOnceBtn();
    const double shown = UntilPanel();
    const auto eggs = Eggs();
    ASSERT_EQ(eggs.size(), 1u);
    // At once, in the frame the panel showed.
    EXPECT_EQ(eggs[0]->eggResultAni->currentStateName(), EggResultAniController::ANI_RESULT);
    const int soundsBefore = Played("effect_eggopen");
    const Timeline t = Watch(shown, 5.5, EggResultAniController::ANI_RESULT);
    ASSERT_TRUE(t.rows);
    EXPECT_NEAR(*t.rows, 0.8, 3 * kFrame);
    EXPECT_FALSE(t.gotyaEffect);
    EXPECT_TRUE(effectEnds.empty());
    EXPECT_EQ(t.endEffects, std::vector<int>{0});
    // Only the clip plays the single egg's sound.
    EXPECT_EQ(Played("effect_eggopen") - soundsBefore, 1);
}

TEST_F(GotyaResultAni, RowsShowOnceAtTheFirstEggsEnd) {
    SetTickets(5);
    scene->OnGotyaMultipleBtn();
    UntilPanel();
    EXPECT_EQ(result->resultCount(), 6);
    EXPECT_FALSE(RowsShown());
    auto eggs = Eggs();
    ASSERT_EQ(eggs.size(), 6u);
    // The first call lays the rows out and shows them; later calls change nothing.
    eggs[0]->OnEndEggAction();
    ASSERT_TRUE(RowsShown());
    const Vec2 first = result->resultItems[0]->gameObject()->localPosition;
    EXPECT_GT(first.y, result->resultItems[5]->gameObject()->localPosition.y);
    result->resultItems[0]->gameObject()->localPosition = {0, 999};
    eggs[3]->OnEndEggAction();
    EXPECT_EQ(result->resultItems[0]->gameObject()->localPosition.y, 999);
}

TEST_F(GotyaResultAni, PrizeWithoutDescriptionGivesAnEmptyRow) {
    GotyaItemInfo info;
    info.itemName = "Desk";
    info.typeName = "Interior";
    info.iconSpriteName = "Icon_Nature_Desk";
    result->SetResultObj(eGotyaItemType::DecoInterior, &info);
    result->SetResultObj(eGotyaItemType::AlbumKey, nullptr);
    ASSERT_EQ(result->resultCount(), 2);
    const GotyaResultItem& full = *result->resultItems[0];
    EXPECT_EQ(full.itemNameLabel->text(), "Desk");
    EXPECT_EQ(full.itemTypeLabel->text(), "Interior");
    EXPECT_EQ(full.itemImage->spriteName(), "Icon_Nature_Desk");
    const GotyaResultItem& empty = *result->resultItems[1];
    EXPECT_EQ(empty.itemNameLabel->text(), "");
    EXPECT_EQ(empty.itemTypeLabel->text(), "");
    EXPECT_EQ(empty.itemImage->spriteName(), "");
    result->ResetResult();
    EXPECT_EQ(result->resultCount(), 0);
    EXPECT_FALSE(result->resultItems[0]->gameObject()->activeSelf());
}

TEST_F(GotyaResultAni, OkBeforeTheRowsEndsTheBatchAllTheSame) {
    SetTickets(5);
    int ends = 0;
    EventManager::EVENT_GOTYA_RESULT_END.Subscribe(this, 32, [&] { ++ends; });
    scene->OnGotyaMultipleBtn();
    UntilPanel();
    ASSERT_FALSE(RowsShown());
    result->OnOkBtn();
    EventManager::EVENT_GOTYA_RESULT_END.Unsubscribe(this, 32);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ResultShown());
    EXPECT_FALSE(RowsShown());
    EXPECT_EQ(result->resultCount(), 0);
    EXPECT_FALSE(BackBlocked());
    EXPECT_TRUE(scene->IsUseGotyaBtn());
    // The eggs are gone with their waits: no rows and no closing effect come later.
    g.game().Advance(6);
    EXPECT_TRUE(Eggs().empty());
    EXPECT_TRUE(result->eggRoot->children().empty());
    EXPECT_FALSE(RowsShown());
    EXPECT_TRUE(effectEnds.empty());
}

TEST_F(GotyaResultAni, DestroyedEggsNoLongerListen) {
    const size_t listeners = EventManager::EVENT_GOTYA_EFFECT_END.Count();
    SetTickets(5);
    scene->OnGotyaMultipleBtn();
    UntilPanel();
    EXPECT_EQ(EventManager::EVENT_GOTYA_EFFECT_END.Count(), listeners + 6);
    result->OnOkBtn();
    EXPECT_EQ(EventManager::EVENT_GOTYA_EFFECT_END.Count(), listeners);
    g.game().RunFrames(1);
    const int sounds = Played("effect_eggopen");
    EventManager::EVENT_GOTYA_EFFECT_END.Raise();
    EXPECT_EQ(Played("effect_eggopen"), sounds);
}

TEST_F(GotyaResultAni, RedrawUsesTheTimelineOfItsSize) {
    struct Case {
        int draws;
        const char* clip;
        size_t effects;
    };
    for (const Case c : {Case{1, EggResultAniController::ANI_RESULT, 0}, Case{6, EggResultAniController::ANI_MULTIPLE_RESULT, 1}}) {
        SCOPED_TRACE(c.draws);
        effectEnds.clear();
        SetTickets(5);
        c.draws == 1 ? scene->OnGotyaOnceBtn() : scene->OnGotyaMultipleBtn();
        UntilPanel();
        video().KavoVideoAdFinished = nullptr;
        result->OnShowADBtn();
        ASSERT_TRUE(video().KavoVideoAdFinished);
        EXPECT_TRUE(result->eggRoot->children().empty() || Eggs().empty());
        video().KavoVideoAdFinished();
        const double shown = UntilPanel();
        EXPECT_FALSE(result->showMovADBtn->activeSelf());
        ASSERT_EQ(Eggs().size(), static_cast<size_t>(c.draws));
        const Timeline t = Watch(shown, 5, c.clip);
        for (double start : t.eggStarts) EXPECT_GE(start, 0);
        ASSERT_TRUE(t.rows);
        EXPECT_EQ(effectEnds.size(), c.effects);
        result->OnOkBtn();
    }
}

TEST_F(GotyaResultAni, MascotIdlesOnlyWhileTheButtonsReact) {
    auto mood = [&] { return turtle->turAni->currentStateName().rfind("TurtleEmotion_", 0) == 0; };
    // Between batches one mood follows another.
    EXPECT_TRUE(mood());
    const int plays = turtle->turAni->playCount();
    g.game().Advance(4.2);
    EXPECT_TRUE(mood());
    EXPECT_GE(turtle->turAni->playCount(), plays + 2);
    // Through a batch the mascot holds its result pose, past the clip's end.
    SetTickets(5);
    scene->OnGotyaMultipleBtn();
    UntilPanel();
    EXPECT_EQ(turtle->turAni->currentStateName(), "ResutEggAni");
    g.game().Advance(3);
    EXPECT_EQ(turtle->turAni->currentStateName(), "ResutEggAni");
    // OK frees the buttons: the mascot idles again.
    result->OnOkBtn();
    EXPECT_TRUE(mood());
    // A mood that ends while the buttons do not react leads nowhere.
    scene->UseBtnEnable(false);
    const std::string held = turtle->turAni->currentStateName();
    const int count = turtle->turAni->playCount();
    g.game().Advance(2.5);
    EXPECT_EQ(turtle->turAni->currentStateName(), held);
    EXPECT_EQ(turtle->turAni->playCount(), count);
    scene->UseBtnEnable(true);
    // Every mood is drawn: the five names, and never the count.
    std::vector<bool> seen(5, false);
    for (int i = 0; i < 200; ++i) {
        turtle->PlayRandomAction();
        const std::string name = turtle->turAni->currentStateName();
        ASSERT_TRUE(mood()) << name;
        seen[static_cast<size_t>(name.back() - '0')] = true;
    }
    EXPECT_EQ(seen, std::vector<bool>(5, true));
}

}  // namespace
}  // namespace hl::test
