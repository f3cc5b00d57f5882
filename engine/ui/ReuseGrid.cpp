// Reusable grid: records and their cell objects.
#include "engine/ui/ReuseGrid.h"

namespace hl {

ReuseGrid::ReuseGrid(const ReuseGrid& o) : ComponentT<ReuseGrid>(o), firstIndex(o.firstIndex) {
    for (auto& item : o.m_Items) m_Items.push_back(item->CloneData());
}

void ReuseGrid::AddItem(std::unique_ptr<IReuseCellData> data, bool refresh) {
    if (data) m_Items.push_back(std::move(data));
    if (refresh) RefreshAllCells();
}

void ReuseGrid::ClearItem(bool refresh) {
    m_Items.clear();
    if (refresh) RefreshAllCells();
}

void ReuseGrid::RefreshAllCells() {
    ++m_RefreshCount;
    GameObject* go = gameObject();
    if (!go) return;
    size_t n = 0;
    for (auto& child : go->children()) {
        long index = static_cast<long>(firstIndex) + static_cast<long>(n++);
        bool has = index >= 0 && static_cast<size_t>(index) < m_Items.size();
        child->SetActive(has);
        if (!has) continue;
        for (auto& c : child->components())
            if (auto* cell = dynamic_cast<IReuseCell*>(c.get())) cell->UpdateData(*m_Items[static_cast<size_t>(index)]);
    }
}

}  // namespace hl
