// StoryPageObjects: the story tests' look at the page objects of the page shown now.
#pragma once
#include "game/story/StoryObjectManager.h"
#include "game/story/StorySceneManager.h"

namespace hl::test {

// The page's live object of that class (the first one made), or nullptr; objects of the
// previous page waiting for their end-of-frame destroy are passed over.
template <class Unit>
Unit* LivePageObject(StorySceneManager& scene) {
    for (auto& child : scene.objectMng->objectRoot->children())
        if (!child->IsPendingDestroy())
            if (auto* unit = child->GetComponent<Unit>()) return unit;
    return nullptr;
}

}  // namespace hl::test
