// Packages: the package buttons (prices, the buy, each package's refusal, the rabbit set's
// state), the package popup's tabs and its don't-show-today box (today, tomorrow, by hand,
// ticked before the server time was known) and the limited tab's end while the popup shows.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/vocabulary/EventManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/rewards/PackageScreens.h"
#include "tests/game/rewards/PackagesFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;
using CommonDefine::eGirlNormalLookType;
using CommonDefine::eNormalLookParts;
using eTapGroup = PackagePop::eTapGroup;

class Packages : public PackagesFixture {
protected:
    [[nodiscard]] bool TapRow(PackagePop* pop, const std::string& page, const std::string& row) {
        return PassedSteps([&] {
            ASSERT_TRUE(g->game().Tap(PathOf(pop->gameObject()->Find("Window/Pages/" + page + "/" + row + "/BuyBtn")))) << row;
            g->game().RunFrames(2);
        });
    }
    PackagePop* AutoTemplate() {
        auto* pop = Template<PackagePop>(SlotPath(eWaitRoomPopType::PackagePop).c_str());
        pop->isAutoOpen = true;
        return pop;
    }
};

TEST_F(Packages, ButtonsShowTheirPricesAndTheTabsSwitch) {
    PackagePop* pop = OpenPackages();
    ASSERT_NE(pop, nullptr);
    GameObject* pages = pop->gameObject()->Find("Window/Pages");
    // The limited tab is the one the popup opens on.
    EXPECT_TRUE(Shown(pages->Find("LimitedTapPage")));
    EXPECT_FALSE(Shown(pages->Find("StoryTapPage")));
    EXPECT_TRUE(Shown(pop->gameObject()->Find("Window/Tabs/LimitedTap/On")));
    EXPECT_FALSE(Shown(pop->gameObject()->Find("Window/Tabs/StoryTap/On")));

    ASSERT_TRUE(TapFront("Window/Tabs/StoryTap"));
    EXPECT_FALSE(Shown(pages->Find("LimitedTapPage")));
    EXPECT_TRUE(Shown(pages->Find("StoryTapPage")));
    EXPECT_TRUE(Shown(pop->gameObject()->Find("Window/Tabs/StoryTap/On")));
    EXPECT_TRUE(Shown(pop->gameObject()->Find("Window/Tabs/LimitedTap/Off")));
    auto* rabbit = Row<ChargePKUnit>(pop, "Window/Pages/StoryTapPage/RabbitPK");
    ASSERT_NE(rabbit, nullptr);
    EXPECT_EQ(rabbit->sellPriceLabel->text(), "Buy $7.99");
    EXPECT_EQ(rabbit->originPriceLabel->text(), "$14.99");
    // The couple look is sold once: its marker shows once bought.
    auto* couple = Row<ChargePKUnit>(pop, "Window/Pages/StoryTapPage/CouplePK");
    EXPECT_FALSE(Shown(couple->buyCompleteObj.get()));
    ASSERT_TRUE(TapRow(pop, "StoryTapPage", "CouplePK"));
    EXPECT_EQ(Store().asked, std::vector<std::string>{"Tamsel2_pk_glo_couple_boy_2"});
    // The store is asked by the name the row shows, never by the store id.
    EXPECT_EQ(Store().titles, std::vector<std::string>{"Couple Look Package"});

    // A button without a catalogue reader shows nothing and still buys when chosen.
    GameObject* bare = holder->AddChild(GameObject::Create("BarePK"));
    auto* unit = bare->AddComponent<ChargePKUnit>();
    unit->inAppID = "Tamsel2_pk_glo_albumkey";
    unit->sellPriceLabel = bare->AddComponent<Label>();
    g->game().RunFrames(1);
    EXPECT_EQ(unit->sellPriceLabel->text(), "");
    unit->OnSelectPK();
    EXPECT_EQ(Store().asked.back(), "Tamsel2_pk_glo_albumkey");
}

TEST_F(Packages, EachPackageRefusesOnlyWhenItsOwnTestSaysSo) {
    PackagePop* pop = OpenPackages();
    ASSERT_TRUE(TapRow(pop, "LimitedTapPage", "LimitedGoldPK"));
    EXPECT_EQ(Store().asked, std::vector<std::string>{"Tamsel2_pk_glo_limitedgold"});
    EXPECT_EQ(Store().titles, std::vector<std::string>{"Limited Gold Pack"});
    CloseRewardPopups();
    Store().asked.clear();
    Store().titles.clear();
    ASSERT_TRUE(TapFront("Window/Tabs/StoryTap"));

    // Every boy invited: no ticket to buy; with one left it buys.
    for (int b = 0; b < 6; ++b) Save(CharacterKeys::kIsInvite.With({EnumName(static_cast<eCharacterType>(b))}).name, "true");
    ASSERT_TRUE(TapRow(pop, "StoryTapPage", "BoyTicketPK"));
    EXPECT_TRUE(Store().asked.empty());
    EXPECT_EQ(LastMessage(), "Every boy is already invited.");
    ASSERT_TRUE(CloseNotice());
    Save(CharacterKeys::kIsInvite.With({"boy_6"}).name, "false");
    ASSERT_TRUE(TapRow(pop, "StoryTapPage", "BoyTicketPK"));
    EXPECT_EQ(Store().asked, std::vector<std::string>{"Tamsel2_pk_glo_boyticket"});
    CloseRewardPopups();

    // The premium set: refused while she owns the set.
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(eGirlNormalLookType::Premium, eNormalLookParts::Set, true);
    const size_t notices = Notices();
    ASSERT_TRUE(TapRow(pop, "StoryTapPage", "RabbitPK"));
    EXPECT_EQ(Store().asked.size(), 1u);
    ASSERT_EQ(Notices(), notices + 1);
    EXPECT_EQ(LastMessage(), "You already own the Premium Set.");
}

TEST_F(Packages, AGrantedRabbitSetShowsItsBoughtStateAtOnce) {
    PackagePop* pop = OpenPackages();
    ASSERT_TRUE(TapFront("Window/Tabs/StoryTap"));
    auto* rabbit = Row<PK_RabbitSet>(pop, "Window/Pages/StoryTapPage/RabbitPK");
    ASSERT_NE(rabbit, nullptr);
    GameObject* buy = rabbit->buyStateOBj[static_cast<size_t>(PK_RabbitSet::eItemBuyState::CanBuyItem)].get();
    GameObject* bought = rabbit->buyStateOBj[static_cast<size_t>(PK_RabbitSet::eItemBuyState::BuyComplete)].get();
    EXPECT_TRUE(Shown(buy));
    EXPECT_FALSE(Shown(bought));
    ASSERT_TRUE(TapRow(pop, "StoryTapPage", "RabbitPK"));
    g->game().RunFrames(3);
    EXPECT_EQ(Saved("buy_RabbitPK"), "true");
    EXPECT_FALSE(Shown(buy));
    EXPECT_TRUE(Shown(bought));
    EXPECT_EQ(rabbit->getCompleteStateLabel->text(), "Bought");
}

TEST_F(Packages, TheBoxTickedTodayKeepsTheStartPopupAwayUntilMidnight) {
    At(1, 10);
    PackagePop* pop = OpenPackages();
    EXPECT_FALSE(pop->checkBox->value());
    ASSERT_TRUE(TapFront("Window/CheckBox"));
    EXPECT_TRUE(pop->checkBox->value());
    EXPECT_EQ(Saved("isShowPK"), "True");
    EXPECT_EQ(Saved("pkHideDay"), FormatDateText(DateOf(Now())));

    At(0, 23, 59);
    EXPECT_FALSE(AutoTemplate()->CheckMenuallyConditionCheck());
    // By hand it always opens.
    auto* byHand = AutoTemplate();
    byHand->isAutoOpen = false;
    EXPECT_TRUE(byHand->CheckMenuallyConditionCheck());

    // The next day the box shows cleared.
    At(1, 0, 1);
    EXPECT_TRUE(AutoTemplate()->CheckMenuallyConditionCheck());
    EXPECT_EQ(Saved("isShowPK"), "False");
    pop = OpenPackages();
    EXPECT_FALSE(pop->checkBox->value());

    // Untick by hand: stored at once, no deadline needed.
    ASSERT_TRUE(TapFront("Window/CheckBox"));
    ASSERT_TRUE(TapFront("Window/CheckBox"));
    EXPECT_EQ(Saved("isShowPK"), "False");
    EXPECT_TRUE(AutoTemplate()->CheckMenuallyConditionCheck());
}

TEST_F(Packages, ABoxTickedBeforeTheServerTimeWasKnownClearsOnceItIs) {
    LoseServerTime();
    OpenPackages();
    ASSERT_TRUE(TapFront("Window/CheckBox"));
    EXPECT_EQ(Saved("isShowPK"), "True");
    EXPECT_EQ(Saved("pkHideDay"), "<absent>");
    // While the time is unknown no day passes.
    EXPECT_FALSE(AutoTemplate()->CheckMenuallyConditionCheck());
    Clock().mIsSuccess = true;
    EXPECT_TRUE(AutoTemplate()->CheckMenuallyConditionCheck());
    EXPECT_EQ(Saved("isShowPK"), "False");
}

TEST_F(Packages, TheHubOffersThePopupAtItsStartUnlessTheBoxIsTicked) {
    auto* templ = AutoTemplate();
    ASSERT_TRUE(templ->isStartPopup);
    Save("isShowPK", "False");
    OfferStartPopups({templ});
    EXPECT_NE(Front<PackagePop>(), nullptr);
    ASSERT_TRUE(TapFront("Window/CheckBox"));
    ASSERT_TRUE(TapFront("Window/CloseBtn"));
    EXPECT_EQ(Front<PackagePop>(), nullptr);
    OfferStartPopups({AutoTemplate()});
    EXPECT_EQ(Front<PackagePop>(), nullptr);
    NextDay();
    OfferStartPopups({AutoTemplate()});
    EXPECT_NE(Front<PackagePop>(), nullptr);
}

TEST_F(Packages, WhenTheLimitedSaleEndsWhileShownThePopupMovesToTheStoryTab) {
    PackagePop* pop = OpenPackages();
    GameObject* limitedTab = pop->gameObject()->Find("Window/Tabs/LimitedTap");
    EXPECT_TRUE(Shown(limitedTab));
    EXPECT_NE(pop->gameObject()->Find("Window/Pages/LimitedTapPage/TimeLeft")->GetComponent<Label>()->text(), "");
    Buy("Tamsel2_pk_glo_limitedgold");
    EXPECT_FALSE(Shown(limitedTab));
    EXPECT_FALSE(Shown(pop->gameObject()->Find("Window/Pages/LimitedTapPage/LimitedGoldPK")));
    EXPECT_TRUE(Shown(pop->gameObject()->Find("Window/Pages/StoryTapPage")));
    EXPECT_FALSE(Shown(pop->gameObject()->Find("Window/Pages/LimitedTapPage")));
    EXPECT_TRUE(pop->selectTapGroup[static_cast<size_t>(eTapGroup::StoryTap)]->isStartPop);
    CloseRewardPopups();
}

// Once the pack is bought, each opening ends the limited page at its first check: the popup
// opens on the story tab and the page's countdown starts nothing on its hidden page.
TEST_F(Packages, ABoughtLimitedPackEndsItsPageAtEveryOpening) {
    PackagePop* pop = OpenPackages();
    Buy("Tamsel2_pk_glo_limitedgold");
    CloseRewardPopups();
    pop->OnClosePopup();
    g->game().RunFrames(30);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        const size_t logged = g->game().log().lines().size();
        pop = OpenPackages();
        ASSERT_NE(pop, nullptr);
        EXPECT_FALSE(Shown(pop->gameObject()->Find("Window/Tabs/LimitedTap")));
        EXPECT_TRUE(Shown(pop->gameObject()->Find("Window/Pages/StoryTapPage")));
        const auto& lines = g->game().log().lines();
        for (size_t i = logged; i < lines.size(); ++i) EXPECT_EQ(lines[i].second.find("Coroutine"), std::string::npos) << lines[i].second;
        pop->OnClosePopup();
        g->game().RunFrames(30);
    }
}

// Every old price beside a new one, in the package popup, on the shop's package tab and in
// the week's offer, is struck through its whole text as the wardrobe strikes its own.
TEST_F(Packages, EveryOldPriceIsStruckThroughAsTheWardrobesIs) {
    std::vector<ChargePKUnit*> units;
    auto collect = [&](GameObject* root) {
        std::vector<GameObject*> open{root};
        while (!open.empty()) {
            GameObject* o = open.back();
            open.pop_back();
            if (auto* unit = o->GetComponent<ChargePKUnit>(); unit && unit->originPriceLabel) units.push_back(unit);
            for (const auto& child : o->children()) open.push_back(child.get());
        }
    };
    // Every tab shown, so every button has read its prices.
    PackagePop* packages = OpenPackages();
    for (const auto& page : packages->tapGroup) page->SetActive(true);
    collect(packages->gameObject());
    GameObject* shopTab = g->engine().templates().Instantiate(kChargePKGroupTemplatePath, holder);
    shopTab->SetActive(true);
    collect(shopTab);
    collect(OpenNow<OneWeekEventPop>(SlotPath(eWaitRoomPopType::OneWeekEventPop).c_str())->gameObject());
    g->game().RunFrames(2);
    ASSERT_GE(units.size(), 10u);
    for (ChargePKUnit* unit : units) {
        SCOPED_TRACE(unit->inAppID);
        const Label& old = *unit->originPriceLabel;
        ASSERT_FALSE(old.text().empty());
        GameObject* strike = old.gameObject()->Find("Strike");
        ASSERT_NE(strike, nullptr);
        auto* line = strike->GetComponent<art::StrikeLine>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->struck.get(), &old);
        // Across the whole text and a little past it, whatever the price's length.
        EXPECT_GT(line->width(), old.width());
        EXPECT_LT(line->width(), old.width() + 12);
        EXPECT_EQ(line->color, old.color);
    }
}

TEST_F(Packages, TheOneWeekPopupSellsItsProduct) {
    auto* pop = OpenNow<OneWeekEventPop>(SlotPath(eWaitRoomPopType::OneWeekEventPop).c_str());
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->inappKey, "Tamsel2_pk_glo_oneweek");
    ASSERT_TRUE(TapFront("Window/OneWeekPK/BuyBtn"));
    EXPECT_EQ(Store().asked, std::vector<std::string>{"Tamsel2_pk_glo_oneweek"});
    EXPECT_EQ(Store().titles, std::vector<std::string>{"This Week's Offer"});
}

}  // namespace
}  // namespace hl::test
