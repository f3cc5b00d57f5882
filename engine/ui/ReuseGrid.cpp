// Reused cells: visible range, binding and the grid's extent.
#include "engine/ui/ReuseGrid.h"

#include <cmath>

#include "engine/ui/Panel.h"

namespace hl {

// Shows a long list of records through a small pool of cell copies. Each LateUpdate works out
// which record indices fall inside the nearest clipping panel, and re-binds the pool only when
// that range differs from the last one. Changes to the list can force a re-bind at once. The pool
// grows to the largest range shown so far, and cells beyond the current range are hidden.
void ReuseGrid::Awake() {
    if (!cellTemplate && gameObject()->childCount() > 0) cellTemplate = gameObject()->GetChild(0);
    if (GameObject* t = cellTemplate.get()) t->SetActive(false);
}

void ReuseGrid::AddItem(std::shared_ptr<IReuseCellData> data, bool refresh) {
    if (!data) return;
    data->SetIndex(static_cast<int>(m_Items.size()));
    m_Items.push_back(std::move(data));
    if (refresh) Bind(true);
}

void ReuseGrid::ClearItem(bool refresh) {
    m_Items.clear();
    if (refresh) Bind(true);
}

void ReuseGrid::UpdateAllCellData() { Bind(true); }

void ReuseGrid::LateUpdate() { Bind(false); }

bool ReuseGrid::ContentRect(Rect& world) const {
    if (m_Items.empty()) return false;
    // Rounds up so that a part-filled last line counts: 7 records at 3 per line give (7 + 2) / 3 =
    // 3 lines.
    int lines = (static_cast<int>(m_Items.size()) + PerLine() - 1) / PerLine();
    Vec2 pos = gameObject()->WorldPosition(), scale = gameObject()->WorldScale();
    float w = PerLine() * cellWidth * std::fabs(scale.x), h = lines * cellHeight * std::fabs(scale.y);
    float top = pos.y + cellHeight / 2 * std::fabs(scale.y);
    world = {pos.x - w / 2, top - h, w, h};
    return true;
}

std::vector<std::pair<GameObject*, int>> ReuseGrid::ShownCells() const {
    std::vector<std::pair<GameObject*, int>> out;
    for (size_t i = 0; i < m_Cells.size(); ++i)
        if (GameObject* c = m_Cells[i].get(); c && m_CellIndex[i] >= 0) out.emplace_back(c, m_CellIndex[i]);
    return out;
}

void ReuseGrid::Bind(bool force) {
    GameObject* go = gameObject();
    GameObject* tmpl = cellTemplate.get();
    if (!go || !tmpl) return;
    int n = static_cast<int>(m_Items.size());
    int lines = (n + PerLine() - 1) / PerLine();
    int firstLine = 0, lastLine = lines - 1;
    // Lines inside the clip of the nearest clipping panel above.
    for (GameObject* p = go; p; p = p->parent()) {
        auto* panel = p->GetComponent<Panel>();
        if (!panel || !panel->clipping) continue;
        Rect clip = panel->WorldClip();
        float step = cellHeight * std::fabs(go->WorldScale().y);
        if (step <= 0) break;
        float top0 = go->WorldPosition().y + step / 2;  // top of line 0
        // With step 100, top0 50 and a clip from y -250 to 0, the first line is floor(0.5) = 0 and
        // the last is ceil(3) - 1 = 2, both inclusive.
        firstLine = std::max(0, static_cast<int>(std::floor((top0 - (clip.y + clip.h)) / step)));
        lastLine = std::min(lines - 1, static_cast<int>(std::ceil((top0 - clip.y) / step)) - 1);
        break;
    }
    int first = firstLine * PerLine(), last = std::min(n - 1, (lastLine + 1) * PerLine() - 1);
    // While the range stays the same, a record whose contents changed is shown anew only by a
    // forced bind.
    if (!force && first == m_First && last == m_Last) return;
    m_First = first;
    m_Last = last;
    // With no records first is at least 0 and last is below 0, so shown becomes 0 and the loop
    // below hides every cell.
    int shown = std::max(0, last - first + 1);
    while (static_cast<int>(m_Cells.size()) < shown) {
        m_Cells.emplace_back(Instantiate(*tmpl, go));
        m_CellIndex.push_back(-1);
    }
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        GameObject* cell = m_Cells[i].get();
        if (!cell) continue;
        int index = static_cast<int>(i) < shown ? first + static_cast<int>(i) : -1;
        m_CellIndex[i] = index;
        cell->SetActive(index >= 0);
        if (index < 0) continue;
        int line = index / PerLine(), col = index % PerLine();
        // Centres the columns on the grid: 3 per line at width 100 stand at x -100, 0 and 100.
        cell->localPosition = {(col - (PerLine() - 1) / 2.f) * cellWidth, -line * cellHeight};
        for (auto& c : cell->components())
            if (auto* rc = dynamic_cast<IReuseCell*>(c.get())) rc->UpdateCell(*m_Items[index]);
    }
}

}  // namespace hl
