// GObjectPool: a pool of named, pre-placed objects. UseObject moves an object of the pool under
// a parent, UnUseObject moves it back under the pool's root; local position, rotation, scale
// and visibility are kept.
//
// Rules: the pool does not own its objects (the tree does); its dictionary is filled on first
// use from `gObjs` by object name, the first of equal names winning. Lookups of names it does
// not hold, and objects that are not its own, are logged as errors and answered with nothing.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

class GObjectPool : public ComponentT<GObjectPool> {
public:
    Ref<GameObject> poolObj;  // the pool's root; its own object when not set
    std::vector<Ref<GameObject>> gObjs;
    std::unordered_map<std::string, Ref<GameObject>> pool;

    void init();
    GameObject* getObject(const std::string& objName);
    GameObject* UseObject(GameObject* parent, const std::string& objName);
    void UnUseObject(GameObject* obj);
    void UnUseAllObject();

private:
    void FillWhenEmpty() {
        if (pool.empty()) init();
    }
};

}  // namespace hl
