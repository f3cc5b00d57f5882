// The invited boy: a choice applied when the invite popup closes, the boy-ticket popup (its
// count, the back key, using it, outside the wait room, never offered with nothing to choose),
// an unreadable saved boy, and the chat bubbles' conversations.
#include <fstream>
#include <string>
#include <vector>

#include "game/framework/furniture/CommonParticleManager.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/hub/InviteBoy.h"
#include "game/hub/MentBubble.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/RInappManager.h"
#include "tests/game/hub/WaitRoomFixture.h"

namespace hl::test {
namespace {

using eCharacterType = CommonDefine::eCharacterType;
// Follows the invited boy from a tap in a popup to the saved value, the figures in the wait room
// and the cloud save. The invite popup applies its choice when it closes, the ticket popup when
// its use button is tapped, and the room then moves the heroine and shows or removes the boy. The
// saved boy also decides which conversation the chat bubbles play, which the last tests drive
// through a written content file. Saved values, mostly set before the room is entered, are the
// shared state.
constexpr const char* kPopRoot = "GameBase/PopupRoot/";

class InviteBoyTest : public WaitRoomFixture {
protected:
    // The base has to boot the game first; if that fails, the macro leaves before the services are
    // touched. The subscription comes last and counts the change events for the tests.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WaitRoomFixture::SetUp());
        booted->services().cloud->SignIn({});
        EventManager::EVENT_CHANGE_INVITEBOY.Subscribe(this, 1, [this](bool) { ++changes; });
    }
    // The handler captures this fixture, and the event is static and outlives it, so it is removed
    // under the same owner and number.
    void TearDown() override { EventManager::EVENT_CHANGE_INVITEBOY.Unsubscribe(this, 1); }

    // Enters the wait room and closes the other start popups (the attendance's).
    [[nodiscard]] bool EnterRoom() {
        // Stops at the ticket popup instead of closing it, so a test can see whether it was
        // offered. The counter is reset at the end, so changes raised during the entry do not
        // count.
        return PassedSteps([&] {
            ASSERT_TRUE(Enter());
            for (int guard = 0; guard < 8 && Popups().CurPopup() && FrontPopup() != "InviteTicketUsePop"; ++guard) {
                Popups().CurPopup()->OnClosePopup();
                Run(2);
            }
            changes = 0;
        });
    }
    void Unlock(eCharacterType boy) { Save(CharacterKeys::kIsInvite.With({EnumName(boy)}).name, "true"); }
    bool Tap(const std::string& path) { return booted->game().Tap("Scene_WaitRoom/" + path); }
    bool TapPop(const std::string& path) { return booted->game().Tap(kPopRoot + path); }
    // Builds the full path of a cell's button: InvitePop, boy_2 and CanInvite give
    // GameBase/PopupRoot/InvitePop/Window/Characters/Cell_boy_2/Btn_CanInvite. The button's name
    // stands for the cell's state, so a tap can fail because the cell is in another one.
    bool TapCell(const std::string& pop, eCharacterType boy, const std::string& button) {
        return TapPop(pop + "/Window/Characters/Cell_" + std::string(EnumName(boy)) + "/Btn_" + button);
    }
    InviteBoyManager& Display() { return *Room()->inviteBoyMng; }
    // The heroine's place shows whether she is alone: the tests compare it with girlPosX[0] for
    // alone and girlPosX[1] for beside a boy.
    float GirlX() { return Display().m_GirlPrefabRoot->localPosition.x; }
    eCharacterType ShownBoy() {
        BoyObjectUnit* boy = Display().m_CurInviteBoyUnit.get();
        return boy ? boy->thisCharacterType : eCharacterType::Undefine;
    }
    int Uploads() { return booted->services().cloud->saveCount; }
    bool ParticlePlaying() {
        auto& arr = booted->root()->commonParticleManager->commonParticleArr;
        return arr[static_cast<size_t>(CommonParticleManager::eCommonParticle::InviteBoy)]->IsPlaying();
    }
    std::string Tickets() { return booted->root()->goodsManager->boyTicketValue(); }
    // Counts every message popup so far that contains the alert text, each comparison adding 0 or
    // 1. The list is not cleared in between, so the ticket test sees 1, 2 and then 3.
    int Alerts() {
        int n = 0;
        for (const auto& r : Popups().commonPopups) n += r.message.find(LocalizeText("INVITE_ALERT")) != std::string::npos;
        return n;
    }

    int changes = 0;
};

TEST_F(InviteBoyTest, AChoiceTakesEffectWhenTheInvitePopupCloses) {
    struct Case {
        const char* name;
        const char* saved;  // nullptr: never invited
        std::vector<std::pair<eCharacterType, const char*>> taps;
        const char* after;
        bool beside, particle;
        int changes, uploads;
    };
    // The change event and the particle do not go together: sending a boy away raises the event
    // without the particle, and a first invitation causes neither. Closing without a new choice
    // still uploads once, while sending away does not upload. Being alone after a send-away is
    // saved as "girl", not as Undefine.
    const std::vector<Case> cases = {
        {"first invitation", nullptr, {{eCharacterType::boy_2, "CanInvite"}}, "boy_2", true, false, 0, 1},
        {"another boy", "boy_1", {{eCharacterType::boy_2, "CanInvite"}}, "boy_2", true, true, 1, 1},
        {"send away", "boy_1", {{eCharacterType::boy_1, "NowApply"}}, "girl", false, false, 1, 0},
        {"unchanged", "boy_1", {}, "boy_1", true, false, 0, 1},
        {"locked cell", "boy_1", {{eCharacterType::boy_5, "DontHave"}}, "boy_1", true, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saves carry over from one case to the next, so the unlocked boys, the locked one and the
        // current boy are all written again.
        Unlock(eCharacterType::boy_1);
        Unlock(eCharacterType::boy_2);
        Save(CharacterKeys::kIsInvite.With({"boy_5"}).name, "false");
        Save("CurInviteBoy", c.saved ? c.saved : "Undefine");
        ASSERT_TRUE(EnterRoom());
        EXPECT_EQ(GirlX(), Display().girlPosX[c.saved ? 1 : 0]);
        ASSERT_TRUE(Tap("WaitRoom/HubButtons/InviteBtn"));
        ASSERT_EQ(FrontPopup(), "InvitePop");
        for (const auto& [boy, button] : c.taps) TapCell("InvitePop", boy, button);
        EXPECT_EQ(Stored("CurInviteBoy"), c.saved ? c.saved : "Undefine");  // nothing before the close
        // Stops an effect that may still run from an earlier case, so that one playing after the
        // close was started by that close.
        booted->root()->commonParticleManager->commonParticleArr[2]->Stop();
        const int before = Uploads();
        ASSERT_TRUE(TapPop("InvitePop/Window/CloseBtn"));
        EXPECT_EQ(Stored("CurInviteBoy"), c.after);
        EXPECT_EQ(GirlX(), Display().girlPosX[c.beside ? 1 : 0]);
        // The saved name is parsed only where a boy is expected; "girl" is not turned into a
        // character here.
        EXPECT_EQ(ShownBoy(), c.beside ? *ParseEnum<eCharacterType>(c.after) : eCharacterType::Undefine);
        EXPECT_EQ(ParticlePlaying(), c.particle);
        EXPECT_EQ(changes, c.changes);
        Run(2);
        // Uploads are compared with the count before the close and only after two more frames,
        // while the saved value and the figures are read right at the close.
        EXPECT_EQ(Uploads() - before, c.uploads);
    }
}

TEST_F(InviteBoyTest, TheTicketPopupHoldsTheChoiceUntilATicketIsUsed) {
    // Three tickets are set, yet one is left once the popup is up and none after its use. Where
    // the popup does not open, the count stays as set, as the test with all boys unlocked shows.
    booted->root()->goodsManager->boyTicketValue("3");
    Unlock(eCharacterType::boy_1);
    ASSERT_TRUE(Enter());
    for (int guard = 0; guard < 8 && Popups().CurPopup() && FrontPopup() != "InviteTicketUsePop"; ++guard) {
        Popups().CurPopup()->OnClosePopup();
        Run(2);
    }
    ASSERT_EQ(FrontPopup(), "InviteTicketUsePop");  // a start popup
    EXPECT_EQ(Tickets(), "1");
    // The back key shows the alert and closes nothing; after its OK the next one does the same.
    booted->game().PressBack();
    EXPECT_EQ(Alerts(), 1);
    EXPECT_EQ(FrontPopup(), "CommonPop");
    // While the alert is in front, the back key neither closes it nor adds another; only its OK
    // button leads back to the ticket popup.
    booted->game().PressBack();
    EXPECT_EQ(FrontPopup(), "CommonPop");  // the alert itself waits for its OK
    ASSERT_TRUE(booted->game().Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    Run(2);
    EXPECT_EQ(FrontPopup(), "InviteTicketUsePop");
    EXPECT_FALSE(booted->root()->backManager->isDontUseESC);
    booted->game().PressBack();
    EXPECT_EQ(Alerts(), 2);
    ASSERT_TRUE(booted->game().Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    Run(2);
    // Using it without a boy alerts too; an unlocked boy's cell takes no choice.
    ASSERT_TRUE(TapPop("InviteTicketUsePop/Window/UseBtn"));
    EXPECT_EQ(Alerts(), 3);
    ASSERT_TRUE(booted->game().Tap("GameBase/PopupRoot/CommonPop/Window/Btns/OkBtn"));
    Run(2);
    // Boy_1 is unlocked already, so his cell has no ticket button to tap and no ticket can be
    // spent on him.
    EXPECT_FALSE(TapCell("InviteTicketUsePop", eCharacterType::boy_1, "UseInviteTicket"));
    ASSERT_TRUE(TapCell("InviteTicketUsePop", eCharacterType::boy_3, "UseInviteTicket"));
    // The second pick replaces the first. Nothing is unlocked until the use button is tapped,
    // which is why boy_3 stays absent from the save below.
    ASSERT_TRUE(TapCell("InviteTicketUsePop", eCharacterType::boy_4, "UseInviteTicket"));
    ASSERT_TRUE(TapPop("InviteTicketUsePop/Window/UseBtn"));
    Run(2);
    EXPECT_EQ(Tickets(), "0");
    EXPECT_EQ(Stored("boy_4_isInvite"), "true");
    EXPECT_EQ(Stored("boy_3_isInvite"), "absent");
    EXPECT_EQ(Popups().CurPopup(), nullptr);
    // The block on the back key must not outlast the popup, or the key would stay dead in the wait
    // room.
    EXPECT_FALSE(booted->root()->backManager->isDontUseESC);
    // In the wait room the unlocked boy is invited at once.
    EXPECT_EQ(Stored("CurInviteBoy"), "boy_4");
    EXPECT_EQ(ShownBoy(), eCharacterType::boy_4);
}

TEST_F(InviteBoyTest, OutsideTheWaitRoomTheTicketOnlyUnlocks) {
    RInappManager* inApp = RInappManager::Find();
    // The popup is reached through the in-app manager here, without the wait room having been
    // entered.
    ASSERT_TRUE(inApp && inApp->boyTicketPop);
    booted->root()->goodsManager->boyTicketValue("1");
    // A ticket package bought elsewhere opens the popup once its rewards are shown.
    EventManager::EVENT_INAPP_BUY_COMPLETE.Raise(RInappManager::kBoyTicketPackKey);
    // The purchase event only notes which package was bought; the popup follows this second event,
    // so the two must be raised in this order.
    EventManager::EVENT_INAPP_REWARD_COMPLETE.Raise();
    Run(2);
    ASSERT_EQ(FrontPopup(), "InviteTicketUsePop");
    ASSERT_TRUE(TapCell("InviteTicketUsePop", eCharacterType::boy_6, "UseInviteTicket"));
    ASSERT_TRUE(TapPop("InviteTicketUsePop/Window/UseBtn"));
    Run(2);
    EXPECT_EQ(Stored("boy_6_isInvite"), "true");
    // No wait room is there to invite him into, so the current boy is left unset although boy_6 is
    // now unlocked.
    EXPECT_EQ(Stored("CurInviteBoy"), "absent");
    EXPECT_EQ(Popups().CurPopup(), nullptr);
}

TEST_F(InviteBoyTest, WithEveryBoyUnlockedTheTicketIsKept) {
    // The cast relies on the six boys being the values 0 to 5 of the enum.
    for (int i = 0; i < 6; ++i) Unlock(static_cast<eCharacterType>(i));
    booted->root()->goodsManager->boyTicketValue("2");
    EXPECT_FALSE(InviteTicketPop_CharacterManager::CanUseTicket());
    EventManager::EVENT_INAPP_BUY_COMPLETE.Raise(RInappManager::kBoyTicketPackKey);
    EventManager::EVENT_INAPP_REWARD_COMPLETE.Raise();
    Run(2);
    EXPECT_EQ(Popups().CurPopup(), nullptr);  // not after a purchase elsewhere
    // This entry helper leaves a ticket popup standing, so finding no popup afterwards means that
    // none was offered.
    ASSERT_TRUE(EnterRoom());
    EXPECT_EQ(Popups().CurPopup(), nullptr);  // not offered at the start
    ASSERT_TRUE(Tap("WaitRoom/HubButtons/InviteBtn"));
    EXPECT_EQ(FrontPopup(), "InvitePop");
    EXPECT_EQ(Tickets(), "2");
}

TEST_F(InviteBoyTest, ASavedBoyThatIsNoBoyLeavesTheHeroineAlone) {
    // The npc names are logged as being no boy, while "nobody" brings no such line. In all three
    // cases the heroine stands alone at her usual place.
    for (const auto& [saved, logged] : {std::pair{"npc_1", true}, std::pair{"npc_2", true}, std::pair{"nobody", false}}) {
        SCOPED_TRACE(saved);
        Save("CurInviteBoy", saved);
        // Emptied for each case, since a line logged for npc_1 would otherwise still be found when
        // "nobody" is checked.
        log().Clear();
        ASSERT_TRUE(EnterRoom());
        EXPECT_EQ(ShownBoy(), eCharacterType::Undefine);
        EXPECT_EQ(Display().m_BoyPrefabRoot->children().size(), 0u);
        EXPECT_EQ(GirlX(), Display().girlPosX[0]);
        EXPECT_NE(Display().m_CurGirlUnit.get(), nullptr);
        EXPECT_EQ(log().Contains("is no boy"), logged);
    }
}

// ---- chat bubbles

class ChatBubbleTest : public InviteBoyTest {
protected:
    // Replaces the whole conversation file, so a boy left out of the text has no lines. The tests
    // write it before they enter the room.
    void WriteMent(const std::string& json) {
        std::ofstream(content.path() / "JsonDatas" / "EN" / "WaitRoom_MentData.json") << json;
    }
    MentBubbleManager& Talk() { return *Find("Scene_WaitRoom/WaitRoom/Places/OutSide/MentBubbles/Talk")->GetComponent<MentBubbleManager>(); }
    MentBubbleContents& Girl() { return *Talk().m_GirlBubbleContents; }
    MentBubbleContents& Boy() { return *Talk().m_BoyBubbleContents; }
    static bool Shown(MentBubbleContents& b) { return b.m_CurObjRoot->activeSelf(); }
    static std::string Line(MentBubbleContents& b) { return b.m_MentLabel->text(); }
    // Runs frames until the bubble shows the text; false after `seconds`.
    bool RunUntilLine(MentBubbleContents& b, const std::string& text, double seconds = 5) {
        // Looks before it runs a frame, so a line already up passes at once. The default of 5
        // seconds is 300 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (Shown(b) && Line(b) == text) return true;
            Run(1);
        }
        return false;
    }
};

TEST_F(ChatBubbleTest, TheConversationIsTheSavedBoysOrTheHeroinesAlone) {
    WriteMent(R"({"girl": [["Girl/alone/0"]], "boy_3": [["Girl/with three/0"]]})");
    // Both Undefine and "girl" lead to the heroine's own list under "girl"; a boy's name leads to
    // the list under that name.
    for (const auto& [saved, line] : {std::pair{"Undefine", "alone"}, std::pair{"boy_3", "with three"}, std::pair{"girl", "alone"}}) {
        SCOPED_TRACE(saved);
        Save("CurInviteBoy", saved);
        ASSERT_TRUE(EnterRoom());
        EXPECT_TRUE(RunUntilLine(Girl(), line));
    }
}

TEST_F(ChatBubbleTest, LinesFollowTheTypingEndAndTheGap) {
    // A line is speaker/text/emotion. The third has only two parts, and the fourth is there to
    // show that nothing after a malformed line is played.
    WriteMent(R"({"boy_2": [["Girl/one\\ntwo/2", "girl/lower case/1", "Boy/bad line", "Girl/never/0"]]})");
    Unlock(eCharacterType::boy_2);
    Save("CurInviteBoy", "boy_2");
    ASSERT_TRUE(EnterRoom());
    // The heroine's line types out with its line break; the boy's bubble waits.
    ASSERT_TRUE(Shown(Girl()));
    // The flag is up while the line is being typed and drops at its end; the wait for the next
    // line is measured from that moment.
    EXPECT_TRUE(Girl().m_IsSendEvent);
    ASSERT_TRUE(RunUntilLine(Girl(), "one\ntwo"));
    for (int i = 0; i < 60 && Girl().m_IsSendEvent; ++i) Run(1);  // the typing's end
    EXPECT_FALSE(Girl().m_IsSendEvent);
    EXPECT_EQ(Played(MentBubbleContents::BUBBLE_SOUND), 1);
    booted->game().Advance(0.25);
    // Together with the next step this brackets the gap: the boy's bubble is still hidden 0.25 s
    // after the typing ended and is up by 0.35 s.
    EXPECT_FALSE(Shown(Boy()));
    booted->game().Advance(0.1);
    // A speaker other than exactly "Girl" is the boy; both bubbles stay up.
    EXPECT_TRUE(Shown(Boy()));
    EXPECT_TRUE(Shown(Girl()));
    ASSERT_TRUE(RunUntilLine(Boy(), "lower case"));
    EXPECT_EQ(Display().m_CurInviteBoyUnit->emotionMarkCtrl.get() != nullptr, true);
    // The malformed line stops the conversation with a log line.
    booted->game().Advance(1.0);
    EXPECT_TRUE(log().Contains("malformed line \"Boy/bad line\""));
    // The heroine keeps her first line, so the fourth one was not reached although it is well
    // formed.
    EXPECT_EQ(Line(Girl()), "one\ntwo");
}

TEST_F(ChatBubbleTest, ANewBoyStartsAConversationWhileTheOldOneGoesOn) {
    WriteMent(R"({"boy_1": [["Girl/old one/0", "Boy/old two/0"]], "boy_2": [["Girl/new one/0"]]})");
    Unlock(eCharacterType::boy_1);
    Unlock(eCharacterType::boy_2);
    Save("CurInviteBoy", "boy_1");
    ASSERT_TRUE(EnterRoom());
    ASSERT_TRUE(RunUntilLine(Girl(), "old one"));
    // Another boy invited: both bubbles hide and his conversation starts.
    Display().selectBoyByInvitePop = eCharacterType::boy_2;
    // The choice is put into the room's field first, as this event carries no boy and the handler
    // takes him from there.
    EventManager::EVENT_INVITEBOY.Raise();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Shown(Boy()));
    // The new conversation takes over the heroine's bubble, but the old one is not cancelled: its
    // second line still reaches the boy's bubble afterwards.
    EXPECT_TRUE(RunUntilLine(Girl(), "new one"));
    // The old conversation's last line still comes.
    EXPECT_TRUE(RunUntilLine(Boy(), "old two"));
}

TEST(ConversationSet, SplitsIntoThreePartsWithoutQuotes) {
    const ConversationSet set = MentBubbleManager::GetConversationSet("\"Girl\"/\"Hello\"/\"3\"");
    EXPECT_EQ(set.mentCharacter, "Girl");
    EXPECT_EQ(set.ment, "Hello");
    EXPECT_EQ(set.emotionNum, "3");
    // With only two parts the third stays empty instead of failing; the split itself accepts such
    // a line, and it is the running conversation that stops at it.
    const ConversationSet shortOne = MentBubbleManager::GetConversationSet("Boy/only");
    EXPECT_EQ(shortOne.ment, "only");
    EXPECT_EQ(shortOne.emotionNum, "");
}

}  // namespace
}  // namespace hl::test
