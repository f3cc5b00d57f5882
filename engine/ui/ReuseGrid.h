// ReuseGrid: a grid that keeps a list of cell records and shows them through a fixed set of
// reused cell objects (its children): after a refresh the n-th cell object shows the record
// at `firstIndex` + n, and cell objects without a record are hidden. A record is any type that
// implements IReuseCellData; a cell object shows it through a component implementing IReuseCell.
//
// Rules: the grid owns its records; a cloned grid gets copies of them. Adding a record without
// a refresh changes nothing on screen until the next RefreshAllCells. Main thread only.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hl {

class IReuseCellData {
public:
    virtual ~IReuseCellData() = default;
    virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;
    virtual std::unique_ptr<IReuseCellData> CloneData() const = 0;
};

class IReuseCell {
public:
    virtual ~IReuseCell() = default;
    virtual void UpdateData(const IReuseCellData& data) = 0;
};

class ReuseGrid : public ComponentT<ReuseGrid> {
public:
    ReuseGrid() = default;
    ReuseGrid(const ReuseGrid& o);

    int firstIndex = 0;  // the record the first cell object shows

    void AddItem(std::unique_ptr<IReuseCellData> data, bool refresh = true);
    void ClearItem(bool refresh = true);
    size_t ItemCount() const { return m_Items.size(); }
    const IReuseCellData* Item(size_t i) const { return i < m_Items.size() ? m_Items[i].get() : nullptr; }
    // Hands every cell object its record and hides the ones without.
    void RefreshAllCells();
    // How many refreshes ran (what tests check).
    int refreshCount() const { return m_RefreshCount; }

private:
    std::vector<std::unique_ptr<IReuseCellData>> m_Items;
    int m_RefreshCount = 0;
};

}  // namespace hl
