// TestToolsScene: the scene data of the tester's tools: the test panel (with the cheat
// buttons) under the root object's test object, and the date preview of the scene "TestScene".
// Plain text buttons in their own top panel; the root shows them only in test mode.
#pragma once

namespace hl {

class GameObject;
class Scene;

// Fills the root's test object: the open button and the hidden panel with its handlers bound.
void BuildTestPopup(GameObject* testPopObj);
// The date preview of "TestScene" (built after its controller).
void BuildTestScene(Scene& scene);

}  // namespace hl
