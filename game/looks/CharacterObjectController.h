// CharacterObjectController: the small base of the three figure kinds (boy, heroine, side
// character), with the helpers every figure draws through: pictures by name out of the
// bundles, decoration copies and the look state of the character model.
//
// Rules: a figure is a copy of its character's template; it keeps no copy of the look and
// reads the save store and the tables again at every redraw. Main thread only.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/BundleNames.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class CharacterData;

class CharacterObjectController : public ComponentT<CharacterObjectController> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using BundleName = BundleTypes::BundleName;

    static constexpr const char* DECO_PREFAB_PATH_HEAD = "Prefab/CharacterPrefabs/CharacterDeco/{0}";

    eCharacterType thisCharacterType = eCharacterType::Undefine;
    std::string resourceBundleName;

    // The live character model; nullptr (with an error line) when the scene has none.
    static CharacterData* Looks();
    // Puts the picture on the slot through the root's picture loader; false when it failed.
    static bool LoadPicture(Sprite* slot, const std::string& name, BundleName bundle, bool pixelPerfect = true);
    // A copy of the decoration template of that name under parent, at position zero, scale one.
    static GameObject* MakeDeco(const std::string& name, GameObject* parent);
    static void DestroyChildren(GameObject* parent);
    static void ShowObject(GameObject* o, bool shown) {
        if (o) o->SetActive(shown);
    }
    static void ShowSlot(Sprite* s, bool shown) {
        if (s) s->gameObject()->SetActive(shown);
    }
};

}  // namespace hl
