// RLayerManager: the stack of open layers of the current scene; the last entry is the top and
// a layer stands in it at most once. Every scene change empties it.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hl {

class RLayerController;

class RLayerManager : public ComponentT<RLayerManager> {
public:
    std::vector<Ref<RLayerController>> layerList;

    void AddLayer(RLayerController* layer);
    void RemoveLayer(RLayerController* layer);
    // The top layer's back step; the top layer then leaves the list.
    void BackPrevLayer();
    bool IsNullList();
    void ClearLayer() { layerList.clear(); }

private:
    void Prune();
};

}  // namespace hl
