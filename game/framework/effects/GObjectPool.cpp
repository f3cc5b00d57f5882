// The object pool's lookups and moves.
#include "game/framework/effects/GObjectPool.h"

#include "engine/core/Log.h"

namespace hl {

void GObjectPool::init() {
    if (!poolObj) poolObj = gameObject();
    // Clearing first lets a repeated init drop entries no longer in gObjs. Keys are the names at
    // this moment, so an object renamed later is no longer found under its new name.
    pool.clear();
    for (auto& ref : gObjs)
        if (GameObject* obj = ref.get()) pool.try_emplace(obj->name, obj);
}

GameObject* GObjectPool::getObject(const std::string& objName) {
    FillWhenEmpty();
    auto it = pool.find(objName);
    // A known name whose object is gone counts as a failure too, and UseObject then adds a second
    // error line.
    if (it != pool.end())
        if (GameObject* obj = it->second.get()) return obj;
    Log::Error("GObjectPool getObject objName error. not contain in pool : " + objName);
    return nullptr;
}

GameObject* GObjectPool::UseObject(GameObject* parent, const std::string& objName) {
    GameObject* obj = getObject(objName);
    if (!obj) {
        Log::Error("GObjectPool UseObject objName error. not contain in pool : " + objName);
        return nullptr;
    }
    if (obj->parent() != parent) obj->SetParent(parent);
    return obj;
}

void GObjectPool::UnUseObject(GameObject* obj) {
    // Filling also settles poolObj, which the move back below needs.
    FillWhenEmpty();
    auto it = obj ? pool.find(obj->name) : pool.end();
    // Comparing the object as well as the name rejects a different object that merely shares a
    // pooled name.
    if (it == pool.end() || it->second.get() != obj) {
        Log::Error("GObjectPool UnUseObject obj error. not contain in pool : " + (obj ? obj->name : std::string()));
        return;
    }
    obj->SetParent(poolObj.get());
}

void GObjectPool::UnUseAllObject() {
    for (auto& ref : gObjs)
        if (GameObject* obj = ref.get(); obj && obj->parent() != poolObj.get()) UnUseObject(obj);
}

}  // namespace hl
