// ToolkitDemo: a scene that shows the interface toolkit at work (sprites, labels in English
// and Traditional Chinese, a button, an animated heart, a scroll view, a slider, a toggle and
// a name field). The first scene shows it until the real start-up scenes replace it.
#pragma once

namespace hl {

class Scene;

void BuildToolkitDemo(Scene& scene);

}  // namespace hl
