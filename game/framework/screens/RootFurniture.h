// RootFurniture: the first scene's shared screen pieces under the root object: the popup
// root and templates (common message, permission), the open animation, the top bar, the
// loading overlay, the page fades and the shared particle effects, with placeholder art of
// their own (atlas "Common").
#pragma once

namespace hl {

class GameBase;
class GameObject;

void BuildRootFurniture(GameObject& rootObj, GameBase& root);

}  // namespace hl
