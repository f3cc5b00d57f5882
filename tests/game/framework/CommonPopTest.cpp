// Tests of the common message popup and the permission popup: filling, the answers by method
// name, the back key as cancel, gone targets, and the storage permission answer.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/platform/StandInServices.h"
#include "game/framework/screens/CommonPop.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/screens/PermissionPop.h"
#include "tests/game/framework/PopupTestSupport.h"

namespace hl {
namespace {

using test::PopupGame;
using test::Receiver;

class CommonPopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.Boot());
        r = g.MakeReceiver();
    }
    // The defaults give a popup with both buttons and a close button. The receiver records "yes"
    // for OnYes and "no" for OnNo, so a test can tell the two answers apart.
    CommonPop* Open(const std::string& ok = "OnYes", const std::string& cancel = "OnNo", bool useClose = true) {
        return g.popups().CreateCommonPopup(r->gameObject(), ok, cancel, "COMMON_ALERT", "Not enough gold.",
                                            "COMMON_YES", "COMMON_NO", useClose, false);
    }
    PopupGame g;
    Receiver* r = nullptr;
};

// Opens one popup per row and compares the labels and buttons with the row. The rows cover
// present, empty and absent values, since an empty title and an absent one are not shown alike.
TEST_F(CommonPopTest, FillingShowsWhatWasGiven) {
    struct Case {
        std::optional<std::string> title, message;
        std::string ok, cancel;
        bool useClose, customColour;
        std::string shownMessage;
        bool titleShown, messageShown, okShown, cancelShown;
    };
    // Without customColour the message is wrapped in [3e3e3e]...[-], so in the third row an absent
    // message still gives the non-empty text "[3e3e3e][-]" and its label stays on. With
    // customColour, as in the fourth row, the text is really empty and the label is hidden. An
    // empty title keeps its label on, while nullopt hides it. An empty button text hides that
    // button.
    const Case cases[] = {
        {"COMMON_ALERT", "Hello", "COMMON_OK", "COMMON_CANCEL", true, false, "[3e3e3e]Hello[-]", true, true, true, true},
        {"", "[ff0000]Red[-]", "COMMON_OK", "", false, true, "[ff0000]Red[-]", true, true, true, false},
        {std::nullopt, std::nullopt, "", "", false, false, "[3e3e3e][-]", false, true, false, false},
        {std::nullopt, std::nullopt, "", "COMMON_NO", true, true, "", false, false, false, true},
    };
    for (const Case& c : cases) {
        auto* pop = g.popups().CreateCommonPopup(r->gameObject(), "OnYes", "OnNo", c.title, c.message, c.ok, c.cancel,
                                                 c.useClose, c.customColour);
        ASSERT_NE(pop, nullptr);
        SCOPED_TRACE(c.shownMessage);
        EXPECT_EQ(pop->titleLabel->gameObject()->activeSelf(), c.titleShown);
        EXPECT_EQ(pop->mentLabel->gameObject()->activeSelf(), c.messageShown);
        if (c.messageShown) { EXPECT_EQ(pop->mentLabel->text(), c.shownMessage); }
        if (c.title) { EXPECT_EQ(pop->titleLabel->text(), LocalizeText(*c.title)); }
        EXPECT_EQ(pop->btns[0]->activeSelf(), c.okShown);
        EXPECT_EQ(pop->btns[1]->activeSelf(), c.cancelShown);
        if (c.okShown) { EXPECT_EQ(pop->okLabel->text(), LocalizeText(c.ok)); }
        EXPECT_EQ(pop->closeBtn->activeSelf(), c.useClose);
        // One visible button sits in the middle, two side by side.
        if (c.okShown && !c.cancelShown) { EXPECT_FLOAT_EQ(pop->btns[0]->localPosition.x, 0.f); }
        if (c.okShown && c.cancelShown) { EXPECT_LT(pop->btns[0]->localPosition.x, pop->btns[1]->localPosition.x); }
        // Closing this way must send no answer, even though OnYes and OnNo are both set. The check
        // after the loop relies on that.
        pop->OnClose();
    }
    EXPECT_TRUE(r->calls.empty());
    // Keys are looked up, a text that is no key shows as it is.
    EXPECT_EQ(LocalizeText("COMMON_ALERT"), "Notice");
    auto* pop = g.popups().CreateCommonPopup(r->gameObject(), "", "", "Already localized", "", "COMMON_OK", "", false,
                                             false);
    EXPECT_EQ(pop->titleLabel->text(), "Already localized");
}

// Taps each button, or presses back, on a fresh popup and checks which answer arrived and how many
// popups were still listed at that moment.
TEST_F(CommonPopTest, AnswersReachTheTarget) {
    struct Case {
        const char* button;  // tapped by name, or "back"
        std::vector<std::string> calls;
        size_t shownAtCall;  // OK and cancel answer before the close, the back key after it
    };
    // The close button sends nothing, but the back key answers like cancel. Their order differs:
    // CancelBtn calls "no" with the popup still listed (1), back calls it once the list is empty
    // (0).
    const Case cases[] = {
        {"OkBtn", {"yes"}, 1},
        {"CancelBtn", {"no"}, 1},
        {"CloseBtn", {}, 0},
        {"back", {"no"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // One receiver serves all the rows, so the records of the row before must go first.
        r->calls.clear();
        r->shownAtCall.clear();
        Open();
        g.game().RunFrames(1);
        if (std::string(c.button) == "back")
            g.game().PressBack();
        else
            ASSERT_TRUE(g.game().Tap(c.button));
        EXPECT_EQ(r->calls, c.calls);
        if (!c.calls.empty()) { EXPECT_EQ(r->shownAtCall[0], c.shownAtCall); }
        EXPECT_TRUE(g.popups().IsNullList());
        // The popup leaves the list at once, but its object is expected to be gone from popupRoot
        // only after another frame.
        g.game().RunFrames(1);
        EXPECT_EQ(g.root().popupRoot->childCount(), 0u);
    }
    // The scene is unchanged, so the back press was used up by the popup and did not also leave
    // the scene.
    EXPECT_EQ(g.ActiveSceneName(), "Scene_Permission");
}

// Covers the two ways an answer can have nowhere to go: no method name was given, or the target
// object no longer exists. The popup must close in both.
TEST_F(CommonPopTest, EmptyMethodsAndGoneTargetsSendNothingButStillClose) {
    Open("", "");
    g.game().PressBack();
    EXPECT_TRUE(g.popups().IsNullList());

    Open()->OnOK();
    EXPECT_EQ(r->calls, std::vector<std::string>{"yes"});
    auto* pop = Open();
    Destroy(r->gameObject());
    // The frame lets the destruction finish, so OnOK meets a target that is really gone.
    g.game().RunFrames(1);
    pop->OnOK();
    EXPECT_TRUE(g.popups().IsNullList());
    // Nothing is even attempted on a gone target, so the log must not hold the complaint about a
    // missing receiver.
    EXPECT_FALSE(g.game().log().Contains("has no receiver"));
}

// The target exists here but lacks the method. The name must reach the log, and the failed send
// must not keep the popup open.
TEST_F(CommonPopTest, AMethodNobodyHasIsLoggedAndThePopupCloses) {
    Open("OnMissing")->OnOK();
    EXPECT_TRUE(g.game().log().Contains("OnMissing"));
    EXPECT_TRUE(g.popups().IsNullList());
}

// OK answers before it closes, so the shop opens while the popup is still listed. The close that
// follows must remove the popup itself and not whatever is in front, or the shop would vanish.
TEST_F(CommonPopTest, ACallbackThatOpensTheShopLeavesTheShopInFront) {
    r->shop = g.MakeTemplate("GoldShop");
    Open("OpenShop")->OnOK();
    ASSERT_EQ(g.popups().m_ShowPopupList.size(), 1u);
    EXPECT_EQ(g.FrontName(), "GoldShop");
    g.game().RunFrames(1);
    g.game().PressBack();
    EXPECT_TRUE(g.popups().IsNullList());
}

// Opens two popups at once to show that they share no labels or answers. The second uses
// customColour, so its text stays a bare "Two", and its OK method is OnNo, so tapping OK records
// "no".
TEST_F(CommonPopTest, EachOpeningStartsFromTheTemplateWithTheOpenersValues) {
    auto* first = Open();
    auto* second = g.popups().CreateCommonPopup(r->gameObject(), "OnNo", "", "Second", "Two", "COMMON_OK", "", false,
                                                true);
    EXPECT_EQ(first->mentLabel->text(), "[3e3e3e]Not enough gold.[-]");
    EXPECT_EQ(second->mentLabel->text(), "Two");
    EXPECT_NE(first->gameObject(), second->gameObject());
    EXPECT_EQ(g.popups().commonPopups.size(), 2u);
    second->OnOK();
    EXPECT_EQ(r->calls, std::vector<std::string>{"no"});
    // With the second popup closed, the first one is in front again.
    EXPECT_EQ(g.FrontName(), "CommonPop");
}

class PermissionPopTest : public CommonPopTest {
protected:
    void SetUp() override {
        // A failed ASSERT only returns from the function it is in, so without this wrapper the
        // set-up would go on with a game that did not boot.
        ASSERT_NO_FATAL_FAILURE(CommonPopTest::SetUp());
        bridge = std::make_shared<StandInAdBridge>();
        // By default a request stays unanswered, which leaves each test to choose the outcome.
        bridge->grantOnRequest = false;
        g.engine().SetService<AdBridgeService>(bridge);
    }
    PermissionPop* Open() { return g.popups().CreatePermissionPopup(r->gameObject(), "OnYes", "Storage please"); }
    // Counts only recorded calls that match this whole text, so a request for another permission
    // would not be included.
    int Requests() const {
        return static_cast<int>(std::count(bridge->calls.begin(), bridge->calls.end(),
                                           std::string("requestPermissionArr(") + kStorage + ")"));
    }
    static constexpr const char* kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
    std::shared_ptr<StandInAdBridge> bridge;
};

// OnOK sends the request at once, but the answer waits for the next frame even when the grant is
// immediate.
TEST_F(PermissionPopTest, GrantedAnswersOneFrameLater) {
    bridge->grantOnRequest = true;
    auto* pop = Open();
    EXPECT_EQ(pop->contantsLabel->text(), "Storage please");
    pop->OnOK();
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(r->calls.empty());
    g.game().RunFrames(1);
    EXPECT_EQ(r->calls, std::vector<std::string>{"yes"});
    EXPECT_TRUE(g.popups().IsNullList());
}

TEST_F(PermissionPopTest, GrantedWhileTheDialogIsUpAnswersThen) {
    auto* pop = Open();
    pop->OnOK();
    pop->OnOK();  // a second tap while asking asks nothing more
    // Thirty frames without a grant must neither answer nor repeat the request. The grant is then
    // noticed within a single frame.
    g.game().RunFrames(30);
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(r->calls.empty());
    bridge->granted.insert(kStorage);
    g.game().RunFrames(1);
    EXPECT_EQ(r->calls, std::vector<std::string>{"yes"});
}

TEST_F(PermissionPopTest, RefusedSendsNothingAndTellsThePlayer) {
    const std::string refused = Localization::Of(g.engine()).Get("PERMISSION_REFUSED");
    auto toldRefused = [&] {
        return std::count_if(g.popups().commonPopups.begin(), g.popups().commonPopups.end(),
                             [&](const auto& p) { return p.message == refused; });
    };
    // Refused in the dialog: the app comes back without the permission.
    auto* pop = Open();
    pop->OnOK();
    g.game().RunFrames(5);
    // The pause and resume imitate the system dialog covering the app and then going away, with
    // the permission still missing on return.
    g.engine().SetPaused(true);
    g.game().RunFrames(1);
    g.engine().SetPaused(false);
    g.game().RunFrames(2);
    EXPECT_TRUE(r->calls.empty());
    EXPECT_TRUE(g.game().log().Contains("Storage permission not granted"));
    EXPECT_EQ(toldRefused(), 1);
    EXPECT_EQ(g.FrontName(), "CommonPop");
    g.game().PressBack();
    g.game().RunFrames(2);
    EXPECT_TRUE(g.popups().IsNullList());

    // No answer at all: given up after the wait, and told so too.
    Open()->OnOK();
    // Nothing pauses the app this time, so only the passing of time can end the asking.
    g.game().Advance(31);
    EXPECT_TRUE(r->calls.empty());
    // The first notice was closed above but is still counted, because its entry stays in
    // commonPopups.
    EXPECT_EQ(toldRefused(), 2);
}

TEST_F(PermissionPopTest, CancelWorksWhileTheDeviceIsAsked) {
    auto* pop = Open();
    pop->OnOK();
    g.game().RunFrames(2);
    ASSERT_TRUE(pop->IsAsking());
    pop->OnCancel();
    g.game().RunFrames(1);
    EXPECT_TRUE(g.popups().IsNullList());
    bridge->granted.insert(kStorage);  // a late grant answers nobody
    g.game().RunFrames(3);
    EXPECT_TRUE(r->calls.empty());
    // A cancel by the player is not a refusal, so no refusal notice may appear.
    EXPECT_TRUE(g.popups().commonPopups.empty());
}

TEST_F(PermissionPopTest, CancelAndBackSendNothing) {
    bridge->grantOnRequest = true;
    Open()->OnCancel();
    EXPECT_TRUE(g.popups().IsNullList());
    // The grant is immediate, but its answer is due a frame later. Back closes the popup before
    // that frame, so the answer must be dropped.
    Open()->OnOK();
    g.game().PressBack();
    g.game().RunFrames(3);
    EXPECT_TRUE(r->calls.empty());
    EXPECT_TRUE(g.popups().IsNullList());
}

// A null service stands for a platform with no bridge. OK must then still lead to "yes" and not
// wait for a reply that cannot come.
TEST_F(PermissionPopTest, WithoutABridgeEveryPermissionCountsAsGranted) {
    g.engine().SetService<AdBridgeService>(std::shared_ptr<AdBridgeService>());
    Open()->OnOK();
    g.game().RunFrames(1);
    EXPECT_EQ(r->calls, std::vector<std::string>{"yes"});
}

}  // namespace
}  // namespace hl
