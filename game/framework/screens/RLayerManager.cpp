// RLayerManager: the layer list.
#include "game/framework/screens/RLayerManager.h"

#include <algorithm>

#include "game/framework/screens/RLayerController.h"

namespace hl {

void RLayerManager::AddLayer(RLayerController* layer) {
    Prune();
    if (layer && std::find(layerList.begin(), layerList.end(), layer) == layerList.end()) layerList.push_back(layer);
}

void RLayerManager::RemoveLayer(RLayerController* layer) { std::erase(layerList, Ref<RLayerController>(layer)); }

void RLayerManager::BackPrevLayer() {
    Prune();
    if (layerList.empty()) return;
    Ref<RLayerController> top = layerList.back();
    top->GoBackPrevLayer();
    // By identity: a layer that hid itself has already left, and the one below must stay.
    std::erase(layerList, top);
}

bool RLayerManager::IsNullList() {
    Prune();
    return layerList.empty();
}

// A layer destroyed with its scene while switched on no longer counts.
void RLayerManager::Prune() {
    std::erase_if(layerList, [](const Ref<RLayerController>& l) { return !l; });
}

}  // namespace hl
