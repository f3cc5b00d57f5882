// CharacterObjectController: what every figure draws through.
#include "game/looks/CharacterObjectController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/root/GameBase.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

// Null when either the data manager or its character model is absent. Both cases are logged here,
// so callers just test the pointer and skip their work.
CharacterData* CharacterObjectController::Looks() {
    DataManager* data = DataManager::Find();
    CharacterData* model = data ? data->characterData.get() : nullptr;
    if (!model) Log::Error("A figure draws without the character model");
    return model;
}

// Passes on the loader's success flag, which callers may use to decide whether the slot is shown.
bool CharacterObjectController::LoadPicture(Sprite* slot, const std::string& name, BundleName bundle, bool pixelPerfect) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->bundleManager) return root->bundleManager->SetSpriteAsset(slot, name, bundle, pixelPerfect);
    // Tests draw figures without the root object; the loader holds no state of its own.
    RBundleResourceLoadManager loader;
    return loader.SetSpriteAsset(slot, name, bundle, pixelPerfect);
}

GameObject* CharacterObjectController::MakeDeco(const std::string& name, GameObject* parent) {
    GameObject* deco = Engine::Current().templates().Instantiate(SaveText::Format(DECO_PREFAB_PATH_HEAD, {name}), parent);
    if (!deco) {
        Log::Warning("No decoration template " + name);
        return nullptr;
    }
    // Placed at the parent's origin at scale 1, so the decoration's size comes from its parent;
    // SetBoyLook scales decoPrefabRoot for that reason.
    deco->localPosition = {0, 0};
    deco->localScale = {1, 1};
    return deco;
}

void CharacterObjectController::DestroyChildren(GameObject* parent) {
    if (!parent) return;
    // A destroyed child can still be in the list, so those already marked are passed over and
    // repeated calls do not destroy one twice.
    for (auto& child : parent->children())
        if (!child->IsPendingDestroy()) Destroy(child.get());
}

}  // namespace hl
