// RLayerManager: the stack of open full-screen layers of a scene. For now only the list
// itself; the layers and the back step through them come with the layer work.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hl {

class RLayerManager : public ComponentT<RLayerManager> {
public:
    void AddLayer(Component* layer) {
        if (std::find(m_LayerList.begin(), m_LayerList.end(), layer) == m_LayerList.end()) m_LayerList.push_back(layer);
    }
    void RemoveLayer(Component* layer) { std::erase(m_LayerList, Ref<Component>(layer)); }
    bool IsNullList() const {
        return std::none_of(m_LayerList.begin(), m_LayerList.end(), [](const auto& l) { return bool(l); });
    }
    // Every scene change empties the list.
    void ClearLayer() { m_LayerList.clear(); }

    std::vector<Ref<Component>> m_LayerList;
};

}  // namespace hl
