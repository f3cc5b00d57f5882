// TestToolsScene: the scene data of the tester's tools: the test panel (with the cheat
// buttons) under the root object's test object, and the date preview of the scene "TestScene".
// Plain text buttons in their own top panel; the root shows them only in test mode.
#pragma once

namespace hl {

class GameObject;
class SceneRegistry;

// Fills the root's test object: the open button and the hidden panel with its handlers bound.
void BuildTestPopup(GameObject* testPopObj);
// Adds the date preview to the registered builder of "TestScene" (after its controller).
void AddTestSceneData(SceneRegistry& registry);

}  // namespace hl
