// The reusable grid: records shown through a fixed set of cell objects, from a first index,
// and copied with a cloned grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ReuseGrid.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Gives numbered records to a ReuseGrid and reads back what its cells, components on child
// objects, were handed through UpdateData. The grid owns its records, and a refresh pairs cell n
// with record firstIndex + n. The indexes go up in tens, so a shown value tells which record a
// cell got.
struct NumberData : IReuseCellData {
    int index = 0;
    int Index() const override { return index; }
    void SetIndex(int i) override { index = i; }
    std::unique_ptr<IReuseCellData> CloneData() const override { return std::make_unique<NumberData>(*this); }
};

class NumberCell : public ComponentT<NumberCell>, public IReuseCell {
public:
    // No record here has index -1, so it marks a cell that was never updated.
    int shown = -1;
    void UpdateData(const IReuseCellData& data) override { shown = data.Index(); }
};

std::unique_ptr<NumberData> Data(int i) {
    auto d = std::make_unique<NumberData>();
    d->SetIndex(i);
    return d;
}

TEST(ReuseGridTest, CellsShowTheRecordsFromTheFirstIndexAndHideTheRest) {
    test::TestGame game;
    GameObject* obj = game.engine().CreateObject("Grid");
    auto* grid = obj->AddComponent<ReuseGrid>();
    std::vector<NumberCell*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(obj->CreateChild("Cell" + std::to_string(i))->AddComponent<NumberCell>());
    for (int i = 0; i < 4; ++i) grid->AddItem(Data(i * 10), false);
    EXPECT_EQ(grid->refreshCount(), 0);
    EXPECT_EQ(cells[0]->shown, -1);  // nothing shown before a refresh

    grid->firstIndex = 2;
    grid->RefreshAllCells();
    EXPECT_EQ(cells[0]->shown, 20);
    EXPECT_EQ(cells[1]->shown, 30);
    // Of four records, 2 and 3 fill the first two cells; the third would need record 4, so its
    // object is switched off.
    EXPECT_FALSE(cells[2]->gameObject()->activeSelf());

    grid->firstIndex = 0;
    grid->AddItem(Data(40));  // refreshes by default
    EXPECT_TRUE(cells[2]->gameObject()->activeSelf());
    EXPECT_EQ(cells[2]->shown, 20);

    auto copy = obj->CloneTree();
    auto* copied = copy->GetComponent<ReuseGrid>();
    ASSERT_EQ(copied->ItemCount(), 5u);
    // A clone needs records of its own, as each is held by a unique_ptr.
    EXPECT_NE(copied->Item(0), grid->Item(0));
    EXPECT_EQ(copied->Item(4)->Index(), 40);

    grid->ClearItem();
    // With no records left, no cell has anything to show.
    for (auto* c : cells) EXPECT_FALSE(c->gameObject()->activeSelf());
}

}  // namespace
}  // namespace hl
