// ReuseGrid: a grid of many records shown through a few reused cell objects. It keeps the
// records (IReuseCellData, in order; each knows its index) and lays their slots out line by
// line from its own position downwards, lines centred across; only the slots inside the
// clip range of the nearest clipping panel above get a cell, and cells are re-bound as the
// grid scrolls. Cells are copies of the template (by default its first child, hidden when
// the grid wakes); a cell's components that implement IReuseCell hear which record it shows.
// Inside a scroll view the grid reports the size of all its slots, so the view scrolls over
// every record.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

class IReuseCellData {
public:
    virtual ~IReuseCellData() = default;
    virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;
};

class IReuseCell {
public:
    virtual ~IReuseCell() = default;
    virtual void UpdateCell(IReuseCellData& data) = 0;
};

// Content that tells a scroll view its extent (world rectangle) instead of its widgets.
class IContentBounds {
public:
    virtual ~IContentBounds() = default;
    virtual bool ContentRect(Rect& world) const = 0;
};

class ReuseGrid : public ComponentT<ReuseGrid>, public IContentBounds {
public:
    float cellWidth = 100;
    float cellHeight = 100;
    int maxPerLine = 1;
    Ref<GameObject> cellTemplate;

    // Appends a record (its index set to its place); refresh re-binds the shown cells.
    void AddItem(std::shared_ptr<IReuseCellData> data, bool refresh = true);
    void ClearItem(bool refresh = true);
    // Re-binds every shown cell to its record.
    void UpdateAllCellData();
    const std::vector<std::shared_ptr<IReuseCellData>>& items() const { return m_Items; }
    // The cell objects now showing records, with the record index each shows.
    std::vector<std::pair<GameObject*, int>> ShownCells() const;

    bool ContentRect(Rect& world) const override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Bind(bool force);
    int PerLine() const { return maxPerLine > 0 ? maxPerLine : 1; }

    std::vector<std::shared_ptr<IReuseCellData>> m_Items;
    std::vector<Ref<GameObject>> m_Cells;
    std::vector<int> m_CellIndex;  // record shown by each cell, -1 none
    int m_First = -1, m_Last = -1;
};

}  // namespace hl
