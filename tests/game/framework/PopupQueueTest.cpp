// Tests of the popup stack and wait queue: copies, depths, the close event, start popups,
// the open sound and animation, and the back key over popups.
#include <gtest/gtest.h>

#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenScale.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/screens/ScenePopupManager.h"
#include "game/playerdata/DataManager.h"
#include "tests/game/framework/PopupTestSupport.h"

namespace hl {
namespace {

using test::PopupGame;

// Checks, on a booted game, how popup templates become shown copies and in what order. AddPopup
// opens a copy if nothing is shown and otherwise leaves the template in the wait list, while
// OpenPopupForce stacks a copy over what is shown. OnClosePopup takes the copy off at once, and
// the front becomes the popup below it or, with none left, the next one waiting. The closed object
// itself lives until the end of the frame, so tests run a frame where they need it gone.
class PopupQueue : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test works on a game that
    // never reached its first scene.
    void SetUp() override { ASSERT_TRUE(g.Boot()); }
    PopupGame g;
};

TEST_F(PopupQueue, FirstOpensAtOnceAtDepth1011AndTheSecondWaitsWithItsTemplateDepth) {
    auto* a = g.MakeTemplate("PopA", 7);
    auto* b = g.MakeTemplate("PopB", 9);
    int closes = 0;
    // The handler holds a reference to the local counter, so it has to be unsubscribed before the
    // test returns.
    EventManager::EVENT_CLOSE_CURPOP.Subscribe(this, 1, [&] { ++closes; });

    g.popups().AddPopup(a, false);
    RPopupController* copyA = g.Front();
    ASSERT_NE(copyA, nullptr);
    EXPECT_NE(copyA, a);
    EXPECT_TRUE(copyA->isOpenPopup);
    EXPECT_FALSE(a->isOpenPopup);
    EXPECT_EQ(copyA->gameObject()->parent(), g.root().popupRoot.get());
    EXPECT_EQ(copyA->popupPanel->depth, 1011);
    EXPECT_EQ(a->popupPanel->depth, 7);
    EXPECT_FALSE(a->gameObject()->activeSelf());

    g.popups().AddPopup(b, false);
    EXPECT_EQ(g.popups().m_ShowPopupList.size(), 1u);
    ASSERT_EQ(g.popups().m_WaitPopupList.size(), 1u);

    copyA->OnClosePopup();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(g.FrontName(), "PopB");
    // Opened from the wait list, the copy keeps its template's 9; only the popup opened directly
    // was given a depth from the 1011 series.
    EXPECT_EQ(g.Front()->popupPanel->depth, 9);
    EXPECT_TRUE(g.popups().m_WaitPopupList.empty());
    // The closed copy goes at the end of the frame.
    g.game().RunFrames(1);
    EXPECT_EQ(g.root().popupRoot->childCount(), 1u);
    EventManager::EVENT_CLOSE_CURPOP.Unsubscribe(this, 1);
}

TEST_F(PopupQueue, ForcedPopupsStackInFrontWithRisingDepth) {
    auto* a = g.MakeTemplate("PopA");
    auto* b = g.MakeTemplate("PopB");
    auto* copyA = g.popups().OpenPopupForce(a, false);
    auto* copyB = g.popups().OpenPopupForce(b, false);
    EXPECT_EQ(copyA->popupPanel->depth, 1011);
    EXPECT_EQ(copyB->popupPanel->depth, 1022);
    EXPECT_EQ(g.Front(), copyB);
    EXPECT_EQ(g.popups().GetCurPopupCount(), 2);
}

TEST_F(PopupQueue, DepthRestartsOnceTheLastShownPopupCloses) {
    auto* a = g.MakeTemplate("PopA");
    auto* b = g.MakeTemplate("PopB");
    auto* copyA = g.popups().OpenPopupForce(a, false);
    auto* copyB = g.popups().OpenPopupForce(b, false);
    ASSERT_EQ(copyB->popupPanel->depth, 1022);
    // One still shown: the counter runs on.
    copyB->OnClosePopup();
    auto* copyB2 = g.popups().OpenPopupForce(b, false);
    // The expected depths fit ten per opening plus the number of popups shown: 1010 + 1 = 1011,
    // 1020 + 2 = 1022, and here a third opening as the second one shown, 1030 + 2 = 1032.
    EXPECT_EQ(copyB2->popupPanel->depth, 1032);
    // Both closed in the same frame, copies not yet gone: the next opening starts afresh.
    copyB2->OnClosePopup();
    copyA->OnClosePopup();
    EXPECT_EQ(g.popups().OpenPopupForce(a, false)->popupPanel->depth, 1011);
}

TEST_F(PopupQueue, ChildPanelsFollowThePopupPanel) {
    auto* a = g.MakeTemplate("PopA");
    for (const char* name : {"Over1", "Over2"})
        a->childPanel.push_back(a->gameObject()->CreateChild(name)->AddComponent<Panel>());
    auto* copy = g.popups().OpenPopupForce(a, false);
    ASSERT_EQ(copy->childPanel.size(), 2u);
    // Child panels are numbered upwards from the popup's own 1011 in list order: 1011 + 1, then
    // 1011 + 2.
    EXPECT_EQ(copy->childPanel[0]->depth, 1012);
    EXPECT_EQ(copy->childPanel[1]->depth, 1013);
    // The copy's panels, not the template's.
    EXPECT_EQ(copy->childPanel[0]->gameObject()->parent(), copy->gameObject());
}

TEST_F(PopupQueue, AddForcePopupGoesToTheFrontOfTheQueue) {
    g.popups().OpenPopupForce(g.MakeTemplate("Shown"), false);
    g.popups().AddPopup(g.MakeTemplate("Later"), false);
    // With "Shown" still open this does not open anything, unlike OpenPopupForce; it only puts the
    // template ahead of "Later" in the wait list.
    g.popups().AddForcePopup(g.MakeTemplate("Sooner"), false);
    g.Front()->OnClosePopup();
    EXPECT_EQ(g.FrontName(), "Sooner");
    g.Front()->OnClosePopup();
    EXPECT_EQ(g.FrontName(), "Later");
}

TEST_F(PopupQueue, StartPopupsOpenOneAfterAnotherWhenTheirTestsPass) {
    GameObject* sceneObj = g.engine().CreateObject("ScenePopups");
    // Kept off until the popup list is filled, so the manager does not start work on an empty
    // list.
    sceneObj->SetActive(false);
    auto* spm = sceneObj->AddComponent<ScenePopupManager>();
    auto* first = g.MakeTemplate<test::TestStartPopup>("Attendance");
    auto* refused = g.MakeTemplate<test::TestStartPopup>("Package");
    auto* second = g.MakeTemplate<test::TestStartPopup>("Event");
    auto* notStart = g.MakeTemplate<test::TestStartPopup>("NotAStartPopup");
    // Two different reasons to stay closed are covered: this one is a start popup whose test
    // fails, while notStart passes its test but lacks isStartPopup.
    refused->pass = false;
    for (auto* p : {first, refused, second}) p->isStartPopup = true;
    spm->m_CurScenePopup = {first, refused, second, notStart};
    sceneObj->SetActive(true);
    g.game().RunFrames(1);

    EXPECT_TRUE(first->isAutoOpen && refused->isAutoOpen && notStart->isAutoOpen);
    EXPECT_EQ(g.FrontName(), "Attendance");
    // Of the four listed, "Attendance" is shown and "Event" waits; the other two were never
    // queued, although isAutoOpen is set on them as well.
    EXPECT_EQ(g.popups().m_WaitPopupList.size(), 1u);
    g.Front()->OnClosePopup();
    EXPECT_EQ(g.FrontName(), "Event");
    g.Front()->OnClosePopup();
    EXPECT_TRUE(g.popups().IsNullList());
}

TEST_F(PopupQueue, BackKeyClosesTheFrontPopupOrOpensTheWaitingOne) {
    auto* a = g.MakeTemplate("PopA");
    g.popups().OpenPopupForce(a, false);
    g.popups().OpenPopupForce(g.MakeTemplate("PopB"), false);
    g.game().PressBack();
    EXPECT_EQ(g.FrontName(), "PopA");
    EXPECT_EQ(g.ActiveSceneName(), "Scene_Permission");

    // Only waiting, none shown (the shown one went without closing): nothing closes, it opens.
    Destroy(g.Front()->gameObject());
    g.game().RunFrames(1);
    // Pushed straight into the list because AddPopup would open it at once with nothing shown, and
    // the back key would then have no waiting popup to open.
    g.popups().m_WaitPopupList.push_back(g.MakeTemplate("Waiting"));
    g.game().PressBack();
    EXPECT_EQ(g.FrontName(), "Waiting");
    EXPECT_EQ(g.ActiveSceneName(), "Scene_Permission");
}

TEST_F(PopupQueue, ADoubleCloseClosesOnce) {
    int closes = 0;
    EventManager::EVENT_CLOSE_CURPOP.Subscribe(this, 1, [&] { ++closes; });
    g.popups().OpenPopupForce(g.MakeTemplate("Below"), false);
    auto* top = g.popups().OpenPopupForce(g.MakeTemplate("Top"), false);
    g.popups().AddPopup(g.MakeTemplate("Waiting"), false);
    top->OnClosePopup();
    // The copy is still alive, as no frame has run since the first close. If this call counted, it
    // would raise the event again and could take "Below" off or let "Waiting" open.
    top->OnClosePopup();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(g.FrontName(), "Below");
    EXPECT_EQ(g.popups().m_WaitPopupList.size(), 1u);
    EventManager::EVENT_CLOSE_CURPOP.Unsubscribe(this, 1);
}

TEST_F(PopupQueue, AWaitingTemplateWhoseScreenWentIsSkipped) {
    g.popups().OpenPopupForce(g.MakeTemplate("Shown"), false);
    auto* gone = g.MakeTemplate("Gone");
    g.popups().AddPopup(gone, false);
    g.popups().AddPopup(g.MakeTemplate("Next"), false);
    Destroy(gone->gameObject());
    // Lets the destruction finish, so the wait list holds an entry whose object is gone when
    // "Shown" closes.
    g.game().RunFrames(1);
    g.Front()->OnClosePopup();
    EXPECT_EQ(g.FrontName(), "Next");
}

TEST_F(PopupQueue, EachOpeningCountsTheDisplayConditionsUnderThePrefKey) {
    using CommonDefine::eCondition;
    auto* a = g.MakeTemplate("Attendance");
    a->m_PrefKey = "DailyAttend";
    a->m_PopupConditions = {{eCondition::ShowCount, 1, CommonDefine::eScene::Scene_WaitRoom},
                            {eCondition::OpenCount, 1, CommonDefine::eScene::Scene_WaitRoom}};
    g.popups().OpenPopupForce(a, false)->OnClosePopup();
    // Nothing is shown after the close above, so this opens at once: two openings by two different
    // routes, hence a count of 2.
    g.popups().AddPopup(a, false);
    DataManager& store = *g.root().dataManager;
    // The key is the condition's name followed by m_PrefKey, not the template's object name, which
    // is "Attendance" here.
    EXPECT_EQ(store.GetData("ShowCountDailyAttend", ""), "2");
    EXPECT_EQ(store.GetData("OpenCountDailyAttend", ""), "2");
}

TEST_F(PopupQueue, OpeningPlaysItsSoundAndTheOpenAnimation) {
    auto* plain = g.MakeTemplate("Plain");
    plain->popTweenGroup = plain->gameObject()->CreateChild("Window");
    auto* custom = g.MakeTemplate("Custom");
    custom->openSoundName = "effect_custom";
    auto* copy = g.popups().OpenPopupForce(plain, false);
    // This one only waits behind the first, so its own sound must not be heard yet. The first
    // names no sound and gets "effect_popup".
    g.popups().AddPopup(custom, false);
    g.game().RunFrames(1);
    EXPECT_EQ(g.audio->EffectIds(), std::vector<std::string>{"effect_popup"});

    GameObject* window = copy->popTweenGroup.get();
    ASSERT_NE(window, nullptr);
    auto* panel = window->GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    // Opening gave the copy's window a panel of its own, one above the popup's panel.
    EXPECT_EQ(panel->depth, copy->popupPanel->depth + 1);
    auto* scale = window->GetComponent<TweenScale>();
    auto* alpha = window->GetComponent<TweenAlpha>();
    ASSERT_TRUE(scale && alpha);
    EXPECT_EQ(scale->from, g.popups().tweenScale->from);
    EXPECT_EQ(alpha->duration, g.popups().TweenAlpha->duration);
    // One frame in, the window is still growing; half a second more is enough for both tweens to
    // reach their end values.
    EXPECT_LT(window->localScale.x, 1.f);
    g.game().Advance(0.5);
    EXPECT_FLOAT_EQ(window->localScale.x, 1.f);
    EXPECT_FLOAT_EQ(panel->alpha, 1.f);
    EXPECT_FALSE(scale->IsRunning());
    // The template is left as it was.
    EXPECT_EQ(plain->popTweenGroup->GetComponent<TweenScale>(), nullptr);

    // Closing the first popup opens the waiting one, and only now is its custom sound added.
    copy->OnClosePopup();
    g.game().RunFrames(1);
    EXPECT_EQ(g.audio->EffectIds(), (std::vector<std::string>{"effect_popup", "effect_custom"}));
}

}  // namespace
}  // namespace hl
