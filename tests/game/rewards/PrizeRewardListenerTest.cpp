// The look packages finished in the wait room: the pending list at the hub's start (several
// keys in order, an owned one, unknown keys, the boy-ticket popup after) and the live path of a
// purchase granted while the hub is shown.
#include <gtest/gtest.h>

#include <string>

#include "game/hub/InviteBoy.h"
#include "game/rewards/GoodsData.h"
#include "game/rewards/WaitRoomPrizeRewardListener.h"
#include "tests/game/rewards/PackagesFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eBoyLookType;
using CommonDefine::eCharacterType;
using CommonDefine::eGirlNormalLookType;
using CommonDefine::eNormalLookParts;

class PrizeRewards : public PackagesFixture {
protected:
    // Enters the hub with the pending list (and boy tickets) given.
    [[nodiscard]] bool VisitWith(const std::string& pending, const std::string& tickets = "0") {
        return PassedSteps([&] {
            ASSERT_TRUE(g->game().RunUntil([&] { return !g->scenes().IsChanging(); }));
            HubStartPopupsHeld held(g->engine().preferences());
            Save("rewardPack", pending);
            Save("boyTicketCount", tickets);
            ASSERT_TRUE(g->scenes().OnChangeScene(eScene::Scene_WaitRoom, true));
            ASSERT_TRUE(g->RunUntilScene("Scene_WaitRoom"));
            g->game().RunFrames(3);
            holder = g->engine().Find("Scene_WaitRoom");
        });
    }
    ChangeLookPop* LookPop() { return Front<ChangeLookPop>(); }
    std::string LookName() { return LookPop() ? LookPop()->itemName->text() : "no look popup"; }
    [[nodiscard]] bool CloseLookPop() {
        return PassedSteps([&] {
            ASSERT_NE(LookPop(), nullptr);
            LookPop()->OnClosePopup();
            g->game().RunFrames(2);
        });
    }
    bool OwnsPremium() { return Character().IsHaveGirlLookItem(eGirlNormalLookType::Premium, eNormalLookParts::Set); }
    bool OwnsCouple() { return Character().IsHaveBoyItem(eCharacterType::boy_2, eBoyLookType::CoupleLook, 1); }
};

TEST_F(PrizeRewards, ThePendingListIsWorkedThroughInOrderAtTheStart) {
    ASSERT_TRUE(VisitWith("gold_1000,RabbitPK,Unknown,Couple_boy_2", "1"));
    ASSERT_NE(LookPop(), nullptr);
    EXPECT_EQ(LookName(), "Premium Set");
    EXPECT_EQ(LookPop()->showType, ChangeLookPop::eShowType::girl);
    EXPECT_EQ(LookPop()->attractionLabel->text(), "Attraction 22");
    EXPECT_EQ(LookPop()->twitterValue, 100);
    EXPECT_TRUE(OwnsPremium());
    EXPECT_EQ(Character().GetSavedGirlLookType(), CommonDefine::eGirlLookType::NormalLook);

    ASSERT_TRUE(CloseLookPop());
    EXPECT_EQ(LookName(), "Couple Look with Him");
    EXPECT_EQ(LookPop()->showType, ChangeLookPop::eShowType::couple);
    EXPECT_EQ(LookPop()->changeLookBoyType, eCharacterType::boy_2);
    EXPECT_TRUE(OwnsCouple());
    EXPECT_EQ(Saved("CoupleLookBoyType"), "boy_2");
    EXPECT_EQ(Saved("LookType_boy_2"), "CoupleLook");
    EXPECT_EQ(Saved("LookDataIndex_boy_2"), "1");
    EXPECT_EQ(Character().GetSavedGirlCoupleLookType(), CommonDefine::eGirlCoupleLookType::boy_2_1);
    // The pending list stays until the last key is done.
    EXPECT_NE(Saved("rewardPack"), "");

    ASSERT_TRUE(CloseLookPop());
    EXPECT_EQ(LookPop(), nullptr);
    EXPECT_EQ(Saved("rewardPack"), "");
    // A ticket held: the ticket popup comes after the list, once (the hub's start popups
    // offered it too).
    EXPECT_NE(Front<InviteTicketPop_CharacterManager>(), nullptr);
    int tickets = 0;
    for (const auto& pop : Popups().m_ShowPopupList)
        tickets += pop && pop->gameObject()->GetComponent<InviteTicketPop_CharacterManager>() ? 1 : 0;
    for (const auto& pop : Popups().m_WaitPopupList)
        tickets += pop && pop->gameObject()->GetComponent<InviteTicketPop_CharacterManager>() ? 1 : 0;
    EXPECT_EQ(tickets, 1);
}

TEST_F(PrizeRewards, OwnedAndUnknownKeysAreDroppedWithoutAPopup) {
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(eGirlNormalLookType::Premium, eNormalLookParts::Set, true);
    ASSERT_TRUE(VisitWith("RabbitPK,Nothing,RabbitPK,FairyCoupon"));
    EXPECT_EQ(LookName(), "Fairy Set");
    ASSERT_TRUE(CloseLookPop());
    EXPECT_EQ(LookPop(), nullptr);
    EXPECT_EQ(Saved("rewardPack"), "");
    EXPECT_EQ(Front<InviteTicketPop_CharacterManager>(), nullptr);

    ASSERT_TRUE(VisitWith("FairyCoupon,gold_1000"));
    EXPECT_EQ(LookPop(), nullptr);
    EXPECT_EQ(Saved("rewardPack"), "");
}

TEST_F(PrizeRewards, ACouplePackageBoughtInTheHubIsHandedOverAfterItsRewardPopups) {
    Buy("Tamsel2_pk_glo_couple_boy_2");
    // Not before the purchase's own popups are closed.
    EXPECT_EQ(LookPop(), nullptr);
    ASSERT_NE(Front<ItemRewardPop>(), nullptr);
    CloseRewardPopups();
    EXPECT_EQ(LookName(), "Couple Look with Him");
    EXPECT_TRUE(OwnsCouple());
    EXPECT_EQ(Saved("CoupleLookBoyType"), "boy_2");
    ASSERT_TRUE(CloseLookPop());
    EXPECT_EQ(LookPop(), nullptr);
    // One copy of the key is left for the next start, which finds the look owned.
    EXPECT_EQ(Saved("rewardPack"), "Couple_boy_2");
    ASSERT_TRUE(VisitWith(Saved("rewardPack")));
    EXPECT_EQ(LookPop(), nullptr);
    EXPECT_EQ(Saved("rewardPack"), "");
}

TEST_F(PrizeRewards, ACouponsLookGrantedInTheHubAfterAPurchaseWaitsForTheNextStart) {
    Buy("Tamsel2_pk_glo_couple_boy_2");
    CloseRewardPopups();
    ASSERT_TRUE(CloseLookPop());
    // The fairy set from a coupon's reward list: queued for the wait room, not lost.
    RewardItemInfo fairy;
    fairy.canGetDataIndex = 7;
    fairy.getValue = 0;
    holder->AddComponent<CallRecorder>()->StartStep(FindGoodsData()->SetRewardItem({fairy}, true));
    g->game().RunFrames(2);
    CloseRewardPopups();
    EXPECT_EQ(LookPop(), nullptr);
    EXPECT_EQ(Saved("rewardPack"), "Couple_boy_2,FairyCoupon");
    ASSERT_TRUE(VisitWith(Saved("rewardPack")));
    EXPECT_EQ(LookName(), "Fairy Set");
}

TEST_F(PrizeRewards, APackageWithoutALookInTheHubOpensNoLookPopup) {
    Buy("Tamsel2_gold_1000");
    CloseRewardPopups();
    EXPECT_EQ(LookPop(), nullptr);
    EXPECT_EQ(Saved("rewardPack"), "");
}

}  // namespace
}  // namespace hl::test
