// The weighted choice of the prize kind: the walk over the enabled records, zero weights,
// full pools, test weights, and the proportions over a seeded run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/playerdata/CharacterData.h"
#include "tests/game/gacha/GachaFixture.h"

namespace hl::test {
namespace {

using eGotyaItemType = CommonDefine::eGotyaItemType;

// Builds an enabled record. The weight stays text, the form in which the records hold it.
GotyaRateInfo Rate(eGotyaItemType type, const char* weight) { return GotyaRateInfo{type, weight, true}; }

TEST(GotyaWeightedWalk, FirstRecordWhoseRunningTotalExceedsTheDraw) {
    const std::vector<GotyaRateInfo> records = {Rate(eGotyaItemType::DecoInterior, "10"),
                                                Rate(eGotyaItemType::DecoItem, "0"),
                                                Rate(eGotyaItemType::AlbumKey, "30")};
    // The sum is 10 + 0 + 30 = 40, so 0 to 39 are the draws that can hit a record.
    EXPECT_EQ(GotyaResultController::TotalWeight(records), 40);
    struct Case {
        int draw;
        eGotyaItemType wins;
    };
    // The running totals are 10, 10 and 40. Draw 9 is below the first total; draw 10 is not, and
    // the zero weight adds nothing to pass it, so it falls through to AlbumKey. Draw 40 exceeds no
    // total and ends as Undefine.
    for (const Case& c : {Case{0, eGotyaItemType::DecoInterior}, Case{9, eGotyaItemType::DecoInterior},
                          Case{10, eGotyaItemType::AlbumKey}, Case{39, eGotyaItemType::AlbumKey},
                          Case{40, eGotyaItemType::Undefine}}) {
        EXPECT_EQ(GotyaResultController::PickByWeight(records, c.draw), c.wins) << c.draw;
    }
    EXPECT_EQ(GotyaResultController::PickByWeight({}, 0), eGotyaItemType::Undefine);
}

class GotyaChoice : public GachaFixture {
protected:
    // Counts the kinds chosen, without drawing a prize from the chosen pool, so a long run cannot
    // use a pool up. Undefine gets its own entry, which lets a test see draws that nothing won.
    std::map<eGotyaItemType, int> Run(int draws) {
        std::map<eGotyaItemType, int> wins;
        for (int i = 0; i < draws; ++i) ++wins[result->GetEnableGotya()];
        return wins;
    }
    // Weights go by position in gotyaItemArr, so the list must not be longer than that array; a
    // shorter one leaves the remaining pools as they were.
    void Weights(std::vector<const char*> w) {
        for (size_t i = 0; i < w.size(); ++i) result->gotyaItemArr[i]->gotyaRateInfo.gotyaRate = w[i];
    }
    // Writes saves that own everything in four of the pools: 25 interior ids, 20 items, six
    // invitations, and the looks of both sides. Album keys have no such list and stay drawable.
    void FillEveryPool() {
        std::string interior, items, boys;
        for (int d = 0; d < 5; ++d)
            for (int s = 0; s < 5; ++s) interior += (interior.empty() ? "" : ",") + std::to_string(d) + "_" + std::to_string(s);
        for (int i = 0; i < 20; ++i) items += (items.empty() ? "" : ",") + std::to_string(i);
        for (int b = 1; b <= 6; ++b) {
            Save(CharacterKeys::kIsInvite.With({"boy_" + std::to_string(b)}).name, "true");
            for (int i = 0; i < 2; ++i) boys += (boys.empty() ? "" : ",") + ("boy_" + std::to_string(b) + "-" + std::to_string(i));
        }
        Save("InteriorHaveItemList", interior);
        Save("DecoItemHaveList", items);
        Save("BoyHaveSpecialLookIndexList", boys);
        Save("GirlHaveSpecialLookIndexList", "0,1");
    }
};

TEST_F(GotyaChoice, TheSceneWalksItsPoolsInOrder) {
    std::vector<eGotyaItemType> order;
    // The other tests set weights and read pools by index, so they depend on this order.
    for (auto& pool : result->gotyaItemArr) order.push_back(pool->gotyaRateInfo.gotyaItemType);
    EXPECT_EQ(order, (std::vector<eGotyaItemType>{eGotyaItemType::DecoInterior, eGotyaItemType::DecoItem,
                                                 eGotyaItemType::AlbumKey, eGotyaItemType::SpecialCloth,
                                                 eGotyaItemType::InviteTicket}));
}

TEST_F(GotyaChoice, ProportionsOverASeededRun) {
    Weights({"10", "0", "30", "0", "0"});
    const auto wins = Run(4000);
    EXPECT_EQ(wins.count(eGotyaItemType::DecoItem), 0u);
    // A weight of 10 out of 40 should win a quarter of 4000 draws. The standard deviation is about
    // 27, so 90 leaves a little over three of them.
    EXPECT_NEAR(wins.at(eGotyaItemType::DecoInterior), 1000, 90);
    EXPECT_NEAR(wins.at(eGotyaItemType::AlbumKey), 3000, 90);
    EXPECT_EQ(result->GotyaEnableItemList.size(), 5u);  // weight 0 takes part but never wins
}

TEST_F(GotyaChoice, ZeroWeightsAndFullPools) {
    struct Case {
        const char* name;
        std::vector<const char*> weights;
        bool fill;
        eGotyaItemType only;  // Undefine: nothing wins
    };
    // The unfilled case must come first, because the saves written by FillEveryPool last through
    // the later cases.
    const Case cases[] = {
        {"every weight 0", {"0", "0", "0", "0", "0"}, false, eGotyaItemType::Undefine},
        {"every pool full, keys weigh 0", {"30", "30", "0", "10", "10"}, true, eGotyaItemType::Undefine},
        {"every pool full, keys weigh 20", {"30", "30", "20", "10", "10"}, true, eGotyaItemType::AlbumKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fill) FillEveryPool();
        Weights(c.weights);
        const auto wins = Run(50);
        // One entry means that all 50 draws ended alike, Undefine included.
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_EQ(wins.begin()->first, c.only);
    }
    // A full pool drops out of the draw; its configured weight stays.
    EXPECT_EQ(result->gotyaItemArr[0]->gotyaRateInfo.gotyaRate, "30");
    EXPECT_FALSE(result->gotyaItemArr[0]->gotyaRateInfo.isEnableGotya);
}

TEST_F(GotyaChoice, AFullPoolDrawsAgainWithItsWeightAfterATakeBack) {
    Weights({"0", "10", "0", "0", "0"});
    std::string items;
    // Items 0 to 18 are owned, which leaves 19 as the only possible win.
    for (int i = 0; i < 19; ++i) items += (items.empty() ? "" : ",") + std::to_string(i);
    Save("DecoItemHaveList", items);
    SetTickets(5);
    scene->OnGotyaMultipleBtn();
    RunBatch();
    ASSERT_TRUE(ResultShown());
    // The last item, then nothing: the pool turned full within the batch.
    EXPECT_EQ(scene->curGotyaItemTypeList, std::vector<eGotyaItemType>{eGotyaItemType::DecoItem});
    // Six draws were paid for with five tickets, but only the first found a prize, so one row
    // shows.
    EXPECT_EQ(result->resultCount(), 1);
    EXPECT_EQ(Tickets(), 0);
    // The redraw takes the item back, so the pool draws it again with its own weight.
    result->OnShowADBtn();
    // Calling the handler stands for a video watched to its end.
    video().KavoVideoAdFinished();
    RunBatch();
    EXPECT_EQ(scene->curGotyaItemTypeList, std::vector<eGotyaItemType>{eGotyaItemType::DecoItem});
    // Item 19 appears once: the first win was removed before the second was saved.
    EXPECT_EQ(Saved("DecoItemHaveList"), items + ",19");
}

}  // namespace
}  // namespace hl::test
