// The clothing cabinet in the wait room: buying with enough and too little gold, the cells'
// texts and frames, wearing and taking off in each tab, special looks, couple looks on both
// screens, the accessory rules, the order of the popups, the attraction gauge and the share.
#include <gtest/gtest.h>

#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/PermissionPop.h"
#include "game/framework/sharing/ScreenShot.h"
#include "game/framework/sharing/TwitterManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/AttractionObjectController.h"
#include "game/hub/WaitRoomToasts.h"
#include "game/looks/DateCoupleLook.h"
#include "game/looks/WardrobeScene.h"
#include "tests/game/hub/WardrobeFixture.h"

namespace hl::test {
namespace {

using eTapType = ClothRoomTapController::eTapType;
using eShowType = ChangeLookPop::eShowType;
using eSpecialRewardType = CommonDefine::eSpecialRewardType;

class Wardrobe : public WardrobeFixture {
protected:
    int Missions(eSpecialRewardType type) { return Looks().GetMissionCount(type); }
    std::string State(CabinetMyLookUnit* c) { return c->sellPriceLabel->text(); }
    std::string Frame(CabinetMyLookUnit* c) { return c->frameSprite->spriteName(); }
    bool GoldShown(CabinetMyLookUnit* c) { return c->moneyUIObj->activeSelf(); }
    bool Worn(CabinetMyLookUnit* c) { return c->wearStateFrameObj->activeSelf(); }
    // Buys a heroine cell through its confirmation.
    [[nodiscard]] bool BuyMine(S s, P p) {
        return PassedSteps([&] {
            ASSERT_NE(MyCell(s, p), nullptr);
            MyCell(s, p)->OnSelectItem();
            ASSERT_TRUE(Confirm());
            Run(2);
        });
    }
};

// The cabinet slides in from just below the screen: the frame after the tap on the wardrobe
// button already shows it, so the tap's answer waits for no frame of an unseen slide.
TEST_F(Wardrobe, TheFrameAfterTheWardrobeButtonsTapShowsTheCabinet) {
    ASSERT_TRUE(Enter());
    CloseAllPopups();
    Run(30);
    ASSERT_TRUE(booted->game().Tap(std::string(kOutSide) + "/ClothBtn"));
    GameObject* panel = Cabinet().cabinetObj.get();
    ASSERT_TRUE(panel->activeInHierarchy());
    // The panel's dimmer is the screen's height: its top is on the screen once the panel is.
    const float top = panel->WorldPosition().y + kReferenceHeight / 2;
    ASSERT_LE(top, -kReferenceHeight / 2) << "the tap frame already shows the cabinet";
    Run(1);
    EXPECT_GT(panel->WorldPosition().y + kReferenceHeight / 2, -kReferenceHeight / 2)
        << "the frame after the tap still shows nothing of the cabinet";
}

TEST_F(Wardrobe, BuyingAHeroinePartOrSetSpendsWearsCountsAndOffersTheShare) {
    struct Case {
        S series;
        P part;
        int price, missions, share;
        const char* name;
    };
    ASSERT_TRUE(OpenCabinet(5000));
    int gold = 5000;
    for (const Case& c : {Case{S::Spring, P::Top, 400, 1, 50, "Spring Top"}, Case{S::Summer, P::Set, 1200, 4, 100, "Summer Set"}}) {
        SCOPED_TRACE(c.name);
        const int missions = Missions(eSpecialRewardType::GirlLook);
        ASSERT_TRUE(BuyMine(c.series, c.part));
        gold -= c.price;
        EXPECT_EQ(Gold(), gold);
        EXPECT_EQ(Missions(eSpecialRewardType::GirlLook), missions + c.missions);
        EXPECT_TRUE(Looks().IsGirlWearLook(c.series, c.part));
        EXPECT_EQ(State(MyCell(c.series, c.part)), "Take off");
        auto* pop = Front<ChangeLookPop>();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->twitterValue, c.share);
        EXPECT_EQ(pop->showType, eShowType::girl);
        EXPECT_EQ(pop->itemName->text(), c.name);
        EXPECT_EQ(pop->shareValueLabel->text(), std::to_string(c.share));
        // The slide away and back after the purchase, with the hub's taps blocked meanwhile.
        EXPECT_TRUE(Cabinet().IsBlocking());
        Run(90);
        EXPECT_TRUE(Cabinet().IsOpen());
        EXPECT_FALSE(Cabinet().IsBlocking());
        CloseAllPopups();
    }
    // Its other pieces are still sold, and with all four the set is worn.
    EXPECT_EQ(State(MyCell(S::Spring, P::Set)), "Buy its pieces");
    EXPECT_FALSE(GoldShown(MyCell(S::Spring, P::Set)));
    for (P p : {P::Acc, P::Hair, P::Top, P::Bottom}) EXPECT_TRUE(Looks().IsHaveGirlLookItem(S::Summer, p));
    EXPECT_TRUE(Looks().IsWearAllSameType(S::Summer));
    EXPECT_EQ(State(MyCell(S::Spring, P::Top)), "Put on");
}

TEST_F(Wardrobe, TooLittleGoldOffersTheGoldShopAndChangesNothing) {
    ASSERT_TRUE(OpenCabinet(100));
    for (auto cell : {MyCell(S::Spring, P::Top), MyCell(S::Summer, P::Set)}) {
        cell->OnSelectItem();
        ASSERT_TRUE(Confirm());
        EXPECT_EQ(LastAlert(), Localized("CHARGE_GOLD_POP_CONFIRM"));
        EXPECT_FALSE(Looks().IsHaveGirlLookItem(cell->thisLookType, cell->thisLookPart));
        CloseAllPopups();
    }
    ShowTab(eTapType::coupleLook);
    BoyCell("CoupleLookList", eCharacterType::boy_1, 0)->OnSelectLookItem();
    ASSERT_TRUE(Confirm());
    EXPECT_FALSE(Looks().IsHaveBoyItem(eCharacterType::boy_1, eBoyLookType::CoupleLook, 0));
    EXPECT_EQ(Looks().GetCoupleLookBoy(), eCharacterType::Undefine);
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(Front<ChangeLookPop>(), nullptr);
}

TEST_F(Wardrobe, EachCellShowsItsStateTextAndFrame) {
    // Spring Acc worn, Spring Hair owned, Summer Hair worn.
    for (S s : {S::Spring, S::Summer}) EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(s, P::Hair, true);
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(S::Spring, P::Acc, true);
    ASSERT_TRUE(OpenCabinet());
    struct Case {
        S s;
        P p;
        const char* text;
        const char* frame;
        bool gold, worn;
    };
    const Case cases[] = {
        {S::Spring, P::Hair, "Put on", "shop_box2_2", false, false},
        {S::Summer, P::Hair, "Take off", "shop_box2_2", false, true},
        {S::Summer, P::Top, "400", "shop_box2_1", true, false},
        {S::Winter, P::Set, "1800", "shop_box2_3", true, false},
        {S::Spring, P::Set, "Buy its pieces", "shop_box2_3", false, false},
        {S::Fairy, P::Top, "Coupon", "shop_box2_1", false, false},
        {S::Premium, P::Set, "Package", "shop_box2_3", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.s)) + " " + std::string(EnumName(c.p)));
        CabinetMyLookUnit* cell = MyCell(c.s, c.p);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(State(cell), c.text);
        EXPECT_EQ(Frame(cell), c.frame);
        EXPECT_EQ(GoldShown(cell), c.gold);
        EXPECT_EQ(Worn(cell), c.worn);
    }
    EXPECT_EQ(MyCell(S::Spring, P::Top)->iconSprite->spriteName(), "g_Top_2s");
    EXPECT_EQ(MyCell(S::Spring, P::Top)->originPriceLabel->text(), "500");
    EXPECT_EQ(MyCell(S::Spring, P::Top)->attractionLabel->text(), "4");
    EXPECT_TRUE(MyCell(S::Spring, P::Set)->devideLine->activeSelf());
    EXPECT_FALSE(MyCell(S::Spring, P::Top)->devideLine->activeSelf());
    // The Basic series is not listed: six series of five cells.
    EXPECT_EQ(MyCell(S::Basic, P::Top), nullptr);
    EXPECT_EQ(All<CabinetMyLookUnit>(List("MyLookList")).size(), 30u);
}

// The buy box shows the cell's card: the price before the discount where the cell has it,
// struck through in both, never as a second price under the card.
TEST_F(Wardrobe, TheBuyBoxShowsTheOldPriceAsItsCellDoes) {
    ASSERT_TRUE(OpenCabinet(5000));
    CabinetMyLookUnit* cell = MyCell(S::Spring, P::Top);
    ASSERT_NE(cell, nullptr);
    cell->OnSelectItem();
    Run(2);
    auto* pop = Front<BuyItemConfirmPop>();
    ASSERT_NE(pop, nullptr);
    Label* inBox = pop->originPriceLabel.get();
    Label* inCell = cell->originPriceLabel.get();
    ASSERT_TRUE(inBox && inCell);
    EXPECT_TRUE(inBox->gameObject()->activeInHierarchy());
    EXPECT_EQ(inBox->text(), inCell->text());
    EXPECT_EQ(pop->sellPriceLabel->text(), cell->sellPriceLabel->text());
    // On the card, at the cell's place.
    EXPECT_EQ(inBox->gameObject()->parent(), pop->frameSprite->gameObject());
    EXPECT_EQ(inBox->gameObject()->localPosition, inCell->gameObject()->localPosition);
    for (Label* old : {inBox, inCell}) {
        GameObject* strike = old->gameObject()->Find("Strike");
        ASSERT_NE(strike, nullptr);
        ASSERT_NE(strike->GetComponent<art::StrikeLine>(), nullptr);
        EXPECT_EQ(strike->GetComponent<art::StrikeLine>()->struck.get(), old);
    }
}

TEST_F(Wardrobe, HeroineCellsPutOnTakeOffAndEndACoupleLook) {
    for (P p : {P::Acc, P::Hair, P::Top, P::Bottom}) Looks().SaveGirlNormalLookWearData(S::Spring, p, false);
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(S::Basic, P::Set, true);
    ASSERT_TRUE(OpenCabinet());
    // Four Spring parts owned, no Set entry: the set is worn at no cost, without sound.
    const int gold = Gold();
    const int sounds = Played("effect_changelook1");
    MyCell(S::Spring, P::Set)->OnSelectItem();
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Played("effect_changelook1"), sounds);
    EXPECT_TRUE(Looks().IsWearAllSameType(S::Spring));
    EXPECT_EQ(State(MyCell(S::Spring, P::Set)), "Take off");
    // The worn top comes off.
    MyCell(S::Spring, P::Top)->OnSelectItem();
    EXPECT_EQ(State(MyCell(S::Spring, P::Top)), "Put on");
    EXPECT_EQ(Played("effect_changelook1"), sounds + 1);
    EXPECT_FALSE(Looks().IsGirlWearLook(S::Spring, P::Top));
    EXPECT_EQ(State(MyCell(S::Spring, P::Set)), "Put on");
    // Wearing it again shows the set as worn once the fourth part is on.
    MyCell(S::Spring, P::Top)->OnSelectItem();
    EXPECT_EQ(State(MyCell(S::Spring, P::Set)), "Take off");
    // While a couple look is worn no heroine cell shows as worn; a choice ends the couple look.
    ShowTab(eTapType::coupleLook);
    Looks().SetBoyHaveItem(eCharacterType::boy_3, eBoyLookType::CoupleLook, 1);
    BoyCell("CoupleLookList", eCharacterType::boy_3, 1)->OnSelectLookItem();
    ASSERT_EQ(Looks().GetSavedGirlLookType(), CommonDefine::eGirlLookType::CoupleLook);
    ShowTab(eTapType::myLook);
    EXPECT_EQ(State(MyCell(S::Spring, P::Top)), "Put on");
    EXPECT_EQ(State(MyCell(S::Spring, P::Set)), "Put on");
    MyCell(S::Spring, P::Hair)->OnSelectItem();
    EXPECT_EQ(Looks().GetCoupleLookBoy(), eCharacterType::Undefine);
    EXPECT_EQ(Looks().GetSavedGirlLookType(), CommonDefine::eGirlLookType::NormalLook);
}

TEST_F(Wardrobe, CouponPackageAndPartlyBoughtSetsAreNotSold) {
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(S::Fall, P::Hair, true);
    ASSERT_TRUE(OpenCabinet());
    MyCell(S::Fairy, P::Top)->OnSelectItem();
    EXPECT_EQ(LastAlert(), Localized("COUPON_ITEM_POP"));
    MyCell(S::Fall, P::Set)->OnSelectItem();
    EXPECT_EQ(LastAlert(), Localized("CANNOT_BUY_DESC"));
    EXPECT_EQ(Front<BuyItemConfirmPop>(), nullptr);
    CloseAllPopups();
    MyCell(S::Premium, P::Hair)->OnSelectItem();
    Run(2);
    EXPECT_EQ(FrontPopup(), "PackagePop");
    EXPECT_FALSE(Looks().IsHaveGirlLookItem(S::Premium, P::Hair));
}

TEST_F(Wardrobe, HeroineSpecialLooksOfferTheGachaOrPutOnWithThePopupTheFirstTimeOnly) {
    ASSERT_TRUE(OpenCabinet());
    ShowTab(eTapType::specialLook);
    auto cells = All<GirlSpecialLookShopUnit>(List("SpecialLookList"));
    ASSERT_EQ(cells.size(), 2u);  // one group of two
    GirlSpecialLookShopUnit* look1 = cells[1];
    EXPECT_EQ(look1->stateLabel->text(), "Gotya prize");
    EXPECT_EQ(look1->frameSprite->spriteName(), "shop_box2_1");
    look1->OnSelectItem();
    ASSERT_FALSE(Popups().commonPopups.empty());
    EXPECT_EQ(Popups().commonPopups.back().okMethod, "OnGoToGoGotyaPage");
    CloseAllPopups();

    Looks().SetAddHaveGirlSpecialLookIndex(1);
    Looks().SaveCoupleLookBoy(eCharacterType::boy_2);
    look1->InitItems();
    EXPECT_EQ(look1->stateLabel->text(), "Put on");
    look1->OnSelectItem();
    EXPECT_EQ(look1->stateLabel->text(), "Take off");
    EXPECT_EQ(Looks().GetCoupleLookBoy(), eCharacterType::Undefine);  // the couple look ends
    auto* pop = Front<ChangeLookPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->twitterValue, 50);
    EXPECT_EQ(pop->showType, eShowType::specialLookGirl);
    EXPECT_TRUE(Looks().IsWearSpecialLook("16_1"));
    CloseAllPopups();
    // Off: the Basic set, not the outfit before.
    look1->OnSelectItem();
    EXPECT_EQ(Looks().GetSavedGirlLookType(), CommonDefine::eGirlLookType::NormalLook);
    EXPECT_TRUE(Looks().IsWearAllSameType(S::Basic));
    look1->OnSelectItem();
    EXPECT_EQ(Front<ChangeLookPop>(), nullptr);  // worn before: no popup
    EXPECT_EQ(look1->stateLabel->text(), "Take off");
}

TEST_F(Wardrobe, BoySpecialLooksAreGachaPrizesAndShowThePopupOnTheFirstWear) {
    ASSERT_TRUE(OpenCabinet());
    ShowTab(eTapType::specialLook);
    auto* cell = BoyCell<SpecialLookShopUnit>("SpecialLookList", eCharacterType::boy_2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->stateLabel->text(), "Gotya prize");
    EXPECT_FALSE(cell->goldIcon->activeSelf());
    cell->OnSelectLookItem();
    EXPECT_EQ(Popups().commonPopups.back().message, Localized("GO_TO_GOTYA"));
    CloseAllPopups();
    Looks().SetAddHaveBoysSpecialLookIndex(eCharacterType::boy_2, 1);
    cell->RefreshObject();
    cell->OnSelectLookItem();
    EXPECT_TRUE(ShopLookUnit::IsWearItem(eCharacterType::boy_2, eBoyLookType::SpecialLook, 1));
    auto* pop = Front<ChangeLookPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->showType, eShowType::specialLookBoy);
    EXPECT_EQ(pop->twitterValue, 50);
    EXPECT_EQ(pop->m_TwitterShareMent, SaveText::Format(Localized("Share_SpecialLook_Boy") + Localized("SHARE_URL_ALL"),
                                                        {Looks().GetBoyName(eCharacterType::boy_2), cell->lookNameLabel->text()}));
    EXPECT_TRUE(Looks().IsWearSpecialLook("1_SpecialLook_1"));
    CloseAllPopups();
    cell->OnSelectLookItem();  // off
    EXPECT_EQ(Looks().GetSavedBoyLookType(eCharacterType::boy_2), eBoyLookType::DefaultLook);
    cell->OnSelectLookItem();  // on again: no popup
    EXPECT_EQ(Front<ChangeLookPop>(), nullptr);
}

TEST_F(Wardrobe, BuyingACoupleLookInTheCabinetWearsItAndQueuesThePopupsInOrder) {
    ASSERT_TRUE(OpenCabinet(1000));
    ShowTab(eTapType::coupleLook);
    auto* cell = BoyCell<CoupleLookShopUnit>("CoupleLookList", eCharacterType::boy_5, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->stateLabel->text(), "400");
    EXPECT_TRUE(cell->goldIcon->activeSelf());
    cell->OnSelectLookItem();
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(Gold(), 600);
    EXPECT_EQ(Stored("HaveBoyLook_boy_5_CoupleLook_1"), "true");
    EXPECT_EQ(Looks().GetCoupleLookBoy(), eCharacterType::boy_5);
    EXPECT_EQ(Looks().GetSavedGirlCoupleLookType(), CharacterData::eGirlCoupleLookType::boy_5_1);
    EXPECT_EQ(Missions(eSpecialRewardType::GirlLook), 1);
    EXPECT_EQ(Missions(eSpecialRewardType::BoyLook), 1);
    EXPECT_EQ(cell->stateLabel->text(), "Take off");
    auto* pop = Front<ChangeLookPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->showType, eShowType::couple);
    EXPECT_EQ(pop->twitterValue, 100);
    // The pair stands in the middle of the popup, as far to his side as she is to hers.
    Run(1);
    ASSERT_GT(pop->boyRoot->childCount(), 0u);
    ASSERT_GT(pop->girlRoot->childCount(), 0u);
    const float middle = pop->characterGrid->gameObject()->WorldPosition().x;
    const float him = pop->boyRoot->GetChild(pop->boyRoot->childCount() - 1)->WorldPosition().x - middle;
    const float her = middle - pop->girlRoot->GetChild(pop->girlRoot->childCount() - 1)->WorldPosition().x;
    EXPECT_GT(her, 0);
    EXPECT_NEAR(him, her, 2);
    pop->OnClosePopup();
    Run(2);
    auto* date = Front<DateOpenAlertPop>();
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->openDateBoy, eCharacterType::boy_5);
    EXPECT_EQ(date->dateIndex, 2);
    EXPECT_EQ(date->alertLabel->text(), SaveText::Format(Localized("SPECIAL_DATE_OPEN_ALERT"), {"Sora", "2"}));
    date->OnGoDatePage();
    EXPECT_EQ(Looks().selectDateBoy(), eCharacterType::boy_5);
    ASSERT_TRUE(booted->RunUntilScene("Scene_SelectDate"));
}

TEST_F(Wardrobe, ACouplePutOnRevertsOnlyAnotherSavedCoupleBoy) {
    for (auto boy : {eCharacterType::boy_2, eCharacterType::boy_4})
        for (int i : {0, 1}) Looks().SetBoyHaveItem(boy, eBoyLookType::CoupleLook, i);
    Looks().SetBoyHaveItem(eCharacterType::boy_4, eBoyLookType::SpinOffLook, 1);
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(eCharacterType::boy_4, eBoyLookType::SpinOffLook, 1);
    ASSERT_TRUE(OpenCabinet());
    ShowTab(eTapType::coupleLook);
    std::vector<std::tuple<eCharacterType, eBoyLookType, int>> heard;
    int tag = 0;
    EventManager::EVENT_SELECT_BOY_LOOK.Subscribe(&heard, tag, [&](eCharacterType b, eBoyLookType k, int i) { heard.emplace_back(b, k, i); });
    // No couple boy saved: nobody is reverted.
    BoyCell("CoupleLookList", eCharacterType::boy_4, 0)->OnSelectLookItem();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_tuple(eCharacterType::boy_4, eBoyLookType::CoupleLook, 0));
    // The same boy again: his other couple look, with no revert in between.
    heard.clear();
    BoyCell("CoupleLookList", eCharacterType::boy_4, 1)->OnSelectLookItem();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_tuple(eCharacterType::boy_4, eBoyLookType::CoupleLook, 1));
    // Another boy: boy_4 goes back to his last look of his own.
    BoyCell("CoupleLookList", eCharacterType::boy_2, 0)->OnSelectLookItem();
    EXPECT_EQ(Looks().GetSavedBoyLookType(eCharacterType::boy_4), eBoyLookType::SpinOffLook);
    EXPECT_EQ(Looks().GetSavedBoyLookIndex(eCharacterType::boy_4), 1);
    EXPECT_EQ(BoyCell("CoupleLookList", eCharacterType::boy_4, 1)->stateLabel->text(), "Put on");
    EXPECT_EQ(Looks().GetCoupleLookBoy(), eCharacterType::boy_2);
    // Off while she wears it: her outfit and his last look come back.
    BoyCell("CoupleLookList", eCharacterType::boy_2, 0)->OnSelectLookItem();
    EXPECT_EQ(Looks().GetSavedGirlLookType(), CommonDefine::eGirlLookType::NormalLook);
    EXPECT_EQ(Looks().GetSavedBoyLookType(eCharacterType::boy_2), eBoyLookType::DefaultLook);
    // Worn by him while she wears her normal look: a tap puts it on again for both.
    Looks().SaveBoyLook(eCharacterType::boy_2, eBoyLookType::CoupleLook, 0);
    BoyCell("CoupleLookList", eCharacterType::boy_2, 0)->RefreshObject();
    BoyCell("CoupleLookList", eCharacterType::boy_2, 0)->OnSelectLookItem();
    EXPECT_EQ(Looks().GetSavedGirlLookType(), CommonDefine::eGirlLookType::CoupleLook);
    EXPECT_EQ(Played("effect_changelook1") > 0, true);  // couple looks always show the change
    EventManager::EVENT_SELECT_BOY_LOOK.Unsubscribe(&heard, tag);
}

TEST_F(Wardrobe, SpinOffLooksAndTheAccessoryFollowTheirRules) {
    ASSERT_TRUE(OpenCabinet(1000));
    ShowTab(eTapType::hisLook);
    // A whole spin-off look: gold, worn, owned, a mission, the message under the popup.
    auto* look = BoyCell("HisLookList", eCharacterType::boy_4, 1);
    ASSERT_NE(look, nullptr);
    look->OnSelectLookItem();
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(Gold(), 750);
    EXPECT_TRUE(ShopLookUnit::IsWearItem(eCharacterType::boy_4, eBoyLookType::SpinOffLook, 1));
    EXPECT_EQ(Stored("HaveBoyLook_boy_4_SpinOffLook_1"), "true");
    EXPECT_EQ(Missions(eSpecialRewardType::BoyLook), 1);
    auto* pop = Front<ChangeLookPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->showType, eShowType::boy);
    EXPECT_EQ(pop->twitterValue, 50);
    EXPECT_EQ(LastAlert(), SaveText::Format(Localized("SPINOFF_STORY_OPEN"), {"Haru", "2"}));
    CloseAllPopups();
    // The accessory: bought, then worn by every listening cell's raise.
    auto* acc = BoyCell<SpinOffShopUnit>("HisLookList", eCharacterType::boy_1, 0);
    acc->OnSelectLookItem();
    ASSERT_TRUE(Confirm());
    EXPECT_TRUE(Looks().IsHaveSpinOffAcc(eCharacterType::boy_1));
    EXPECT_TRUE(Looks().IsWearSpinOffAcc(eCharacterType::boy_1));
    EXPECT_EQ(acc->stateLabel->text(), "Take off");
    CloseAllPopups();
    // Off and on again; on while his look kind does not allow it switches him to default 0.
    acc->OnSelectLookItem();
    EXPECT_FALSE(Looks().IsWearSpinOffAcc(eCharacterType::boy_1));
    Looks().SetBoyHaveItem(eCharacterType::boy_1, eBoyLookType::CoupleLook, 0);
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(eCharacterType::boy_1, eBoyLookType::CoupleLook, 0);
    acc->OnSelectLookItem();
    EXPECT_TRUE(Looks().IsWearSpinOffAcc(eCharacterType::boy_1));
    EXPECT_EQ(Looks().GetSavedBoyLookType(eCharacterType::boy_1), eBoyLookType::DefaultLook);
    // A free look costs nothing.
    auto* free = BoyCell("HisLookList", eCharacterType::boy_6, 1);
    EXPECT_EQ(free->stateLabel->text(), "0");
    const int gold = Gold();
    free->OnSelectLookItem();
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(ShopLookUnit::IsWearItem(eCharacterType::boy_6, eBoyLookType::SpinOffLook, 1));
}

TEST_F(Wardrobe, ABoyLookEventRefreshesOnlyThatBoysCells) {
    ASSERT_TRUE(OpenCabinet());
    ShowTab(eTapType::hisLook);
    Looks().SetBoyHaveItem(eCharacterType::boy_2, eBoyLookType::SpinOffLook, 1);
    Looks().SetBoyHaveItem(eCharacterType::boy_3, eBoyLookType::SpinOffLook, 1);
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(eCharacterType::boy_2, eBoyLookType::DefaultLook, 0);
    EXPECT_EQ(BoyCell("HisLookList", eCharacterType::boy_2, 1)->stateLabel->text(), "Put on");
    EXPECT_EQ(BoyCell("HisLookList", eCharacterType::boy_3, 1)->stateLabel->text(), "250");
}

// ---- the date screen's couple-look list, built on its own

class DateCoupleLooks : public Wardrobe {
protected:
    [[nodiscard]] bool Build() {
        return PassedSteps([&] {
            ASSERT_TRUE(Enter());
            CloseAllPopups();
            list = BuildDateCoupleLookList(Room()->gameObject(), {});
            Run(3);
            ASSERT_NE(list, nullptr);
            list->SelectDateBoy(eCharacterType::boy_1);
        });
    }
    DateCoupleLookUnit* Cell(int i) { return list->coupleLookUnitList.at(static_cast<size_t>(i)).get(); }
    DateCoupleLookController* list = nullptr;
};

TEST_F(DateCoupleLooks, BuyingPutsTheCoupleLookOnAndTakingItOffBringsHerOutfitBack) {
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(S::Winter, P::Top, true);
    ASSERT_TRUE(Build());
    SetGold(1000);
    const int boyMissions = Missions(eSpecialRewardType::BoyLook), girlMissions = Missions(eSpecialRewardType::GirlLook);
    ASSERT_EQ(list->coupleLookUnitList.size(), 2u);
    EXPECT_EQ(Cell(0)->m_BoyType, eCharacterType::boy_1);
    list->SelectDateBoy(eCharacterType::boy_3);
    EXPECT_EQ(Cell(1)->haveStateLabel->text(), "400");
    EXPECT_TRUE(Cell(1)->dontHaveUIGroup->activeSelf());
    EXPECT_EQ(Cell(1)->dontHaveDescLabel->text(), SaveText::Format(Localized("SPECIAL_DATE_ITEM_DESC"), {Localized("SPECIAL_DATE_2")}));
    Cell(1)->OnSelectUnit();
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(Gold(), 600);
    EXPECT_EQ(Looks().GetCoupleLookBoy(), eCharacterType::boy_3);
    EXPECT_EQ(Looks().GetSavedGirlLookType(), CommonDefine::eGirlLookType::CoupleLook);
    EXPECT_EQ(Cell(1)->haveStateLabel->text(), "Take off");
    EXPECT_EQ(Cell(1)->haveStateFrameSprite->spriteName(), "shop_box2_3");
    EXPECT_EQ(Missions(eSpecialRewardType::BoyLook), boyMissions + 1);
    EXPECT_EQ(Missions(eSpecialRewardType::GirlLook), girlMissions + 1);
    auto* pop = Front<ChangeLookPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->showType, eShowType::couple);
    CloseAllPopups();
    // Off: her Winter top and his last look come back.
    Cell(1)->OnSelectUnit();
    EXPECT_EQ(Looks().GetSavedGirlLookType(), CommonDefine::eGirlLookType::NormalLook);
    EXPECT_TRUE(Looks().IsGirlWearLook(S::Winter, P::Top));
    EXPECT_EQ(Looks().GetSavedBoyLookType(eCharacterType::boy_3), eBoyLookType::DefaultLook);
    EXPECT_EQ(Cell(1)->haveStateLabel->text(), "Put on");
    EXPECT_EQ(Cell(1)->haveStateFrameSprite->spriteName(), "shop_box2_2");
}

TEST_F(DateCoupleLooks, SwitchedOnAgainTheListStartsAfreshForTheSameBoy) {
    ASSERT_TRUE(Build());
    list->SelectDateBoy(eCharacterType::boy_2);
    Ref<DateCoupleLookUnit> old = Cell(0);
    list->SelectDateBoy(eCharacterType::boy_2);  // the same boy refills nothing
    EXPECT_EQ(Cell(0), old.get());
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    Run(2);
    EXPECT_FALSE(old);  // the old cells are gone
    ASSERT_EQ(list->coupleLookUnitList.size(), 2u);
    EXPECT_EQ(list->coupleLookUnitRoot->children().size(), 2u);
    list->SelectDateBoy(eCharacterType::boy_2);
    EXPECT_EQ(Cell(0)->m_BoyType, eCharacterType::boy_2);
    EXPECT_EQ(Cell(1)->m_BoyType, eCharacterType::boy_2);
}

// ---- the gauge and its toast

TEST(AttractionGauge, ThePercentRoundsHalvesToEvenAndStopsAt100) {
    struct Case {
        float rate;
        int percent;
    };
    for (Case c : {Case{0.45f, 45}, Case{0.125f, 12}, Case{0.375f, 38}, Case{1.0f, 100}, Case{1.3f, 100}, Case{0, 0}})
        EXPECT_EQ(AttractionObjectController::Percent(c.rate), c.percent) << c.rate;
}

TEST_F(Wardrobe, TheGaugeRedrawsAndItsToastShowsTheAnnouncedGain) {
    ASSERT_TRUE(OpenCabinet(5000));
    auto* gauge = Find(std::string(kOutSide) + "/AttractionGauge")->GetComponent<AttractionObjectController>();
    ASSERT_NE(gauge, nullptr);
    const std::string before = gauge->attractionPercent->text();
    EXPECT_EQ(before, SaveText::Format("{0} %", {std::to_string(AttractionObjectController::Percent(gauge->CurRate()))}));
    ASSERT_TRUE(BuyMine(S::Summer, P::Bottom));  // attraction 3.5
    auto* toast = Find(std::string(kOutSide) + "/AttractionToast")->GetComponent<WaitRoomAttractiveAlertPop>();
    EXPECT_EQ(toast->alertValueLabel->text(), SaveText::Format(Localized("ATTRACTION_ALERT"), {"3.5"}));
    EXPECT_EQ(toast->attractionPercent->text(), gauge->attractionPercent->text());
    EXPECT_NEAR(gauge->progressBar->value(), Looks().GetGirlAttractionValue() / 100.f, 1e-6);
    EXPECT_NE(gauge->attractionPercent->text(), before);
}

// The gain's toast comes with the purchase's popups, which name the gain themselves: drawn above
// them it showed its bar and percent across the new look.
TEST_F(Wardrobe, TheAttractionToastDrawsBeneathThePurchasePopups) {
    ASSERT_TRUE(OpenCabinet(5000));
    ASSERT_TRUE(BuyMine(S::Spring, P::Hair));
    auto* pop = Front<ChangeLookPop>();
    ASSERT_NE(pop, nullptr);
    GameObject* toast = Find(std::string(kOutSide) + "/AttractionToast/Root");
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(toast->activeSelf());
    ASSERT_NE(pop->popupPanel.get(), nullptr);
    EXPECT_LT(toast->GetComponent<Panel>()->depth, pop->popupPanel->depth);
    // Above the wardrobe, which is a layer of the hub's own.
    auto* cabinet = Find(std::string(kOutSide) + "/ClothCabinet")->GetComponent<Panel>();
    EXPECT_GT(toast->GetComponent<Panel>()->depth, cabinet->depth);
}

// ---- the share

class ChangeLookShare : public Wardrobe {
protected:
    ChangeLookPop* BuyAndShow() {
        if (!OpenCabinet(5000) || !BuyMine(S::Spring, P::Top)) return nullptr;
        return Front<ChangeLookPop>();
    }
    static SocialPostResult Failed() {
        SocialPostResult r;
        r.status = SocialPostResult::Status::Failure;
        return r;
    }
};

TEST_F(ChangeLookShare, ASuccessfulPostPaysOnceAndHidesTheButton) {
    ChangeLookPop* pop = BuyAndShow();
    ASSERT_NE(pop, nullptr);
    const int gold = Gold();
    pop->OnShareTwitter();
    Run(4);
    ASSERT_EQ(Social().posts.size(), 1u);
    EXPECT_EQ(Social().posts[0].text, ChangeLookPop::ShareMessage(eShowType::girl, "Spring Top", pop->attractionLabel->text(),
                                                                 eCharacterType::Undefine));
    EXPECT_FALSE(Social().posts[0].png.empty());  // the picture, straight from memory
    EXPECT_EQ(Gold(), gold + 50);
    EXPECT_EQ(LastAlert(), SaveText::Format(Localized("GET_GOLD"), {"50"}));
    EXPECT_FALSE(pop->twitterBtn->activeSelf());
    EXPECT_EQ(Front<PermissionPop>(), nullptr);  // no storage permission for a picture in memory
    pop->OnShareTwitterOK();  // a second share of this popup pays nothing
    Run(4);
    EXPECT_EQ(Gold(), gold + 50);
}

// The shared picture holds the title, the figures, the look's name and its attraction, and
// none of the popup's buttons.
TEST_F(ChangeLookShare, TheSharedPictureLeavesThePopupsButtonsOut) {
    ChangeLookPop* pop = BuyAndShow();
    ASSERT_NE(pop, nullptr);
    Run(60);  // opened whole, as a player sees it when tapping Share
    const GameObject* box = pop->shareScreenShot->gameObject();
    const float top = box->WorldPosition().y + pop->shareScreenShot->boxSize.y / 2;
    const float bottom = box->WorldPosition().y - pop->shareScreenShot->boxSize.y / 2;
    const GameObject* window = box->parent();
    for (const char* shown : {"Title", "Figures", "ItemName", "Attraction"}) {
        const GameObject* o = window->Find(shown);
        ASSERT_NE(o, nullptr) << shown;
        EXPECT_LT(o->WorldPosition().y + 20, top) << shown;
        EXPECT_GT(o->WorldPosition().y - 20, bottom) << shown;
    }
    for (const GameObject* button : {pop->twitterBtn.get(), window->Find("Buttons/CloseBtn")}) {
        ASSERT_NE(button, nullptr);
        EXPECT_LT(button->WorldPosition().y + 42, bottom) << button->name;
    }
}

TEST_F(ChangeLookShare, AFailedPostOrAnotherScreensPostPaysNothing) {
    ChangeLookPop* pop = BuyAndShow();
    ASSERT_NE(pop, nullptr);
    const int gold = Gold();
    Social().nextResults.push_back(Failed());
    pop->OnShareTwitter();
    Run(4);
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(pop->twitterBtn->activeSelf());
    // Another screen's post succeeds: not this popup's.
    TwitterManager::Instance()->TwitterPostSend("someone else", nullptr);
    Run(4);
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(pop->twitterBtn->activeSelf());
    // A result for an id it never asked for.
    TwitterManager::Instance()->OnTwitterPostSuccess.Raise(pop->postId() + 99, true);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(ChangeLookShare, WhereThePictureNeedsTheStorageThePostWaitsForTheGrant) {
    ChangeLookPop* pop = BuyAndShow();
    ASSERT_NE(pop, nullptr);
    TwitterManager::Instance()->picturesNeedStorage = true;
    pop->OnShareTwitter();
    Run(2);
    auto* ask = Front<PermissionPop>();
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(Social().posts.empty());
    EXPECT_EQ(ask->m_OkMethod, "OnShareTwitterOK");
    ask->OnCancel();
    Run(4);
    EXPECT_TRUE(Social().posts.empty());
    EXPECT_TRUE(pop->twitterBtn->activeSelf());
    TwitterManager::Instance()->picturesNeedStorage = false;
}

}  // namespace
}  // namespace hl::test
