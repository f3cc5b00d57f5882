// StartupScenes: the scene data of the start-up scenes (permission, brand cover, intro,
// title with name entry, bundle download), drawn with the generated interface art. One file
// per scene; the framework's install registers them. StartupSceneParts.h holds what they share.
#pragma once

namespace hl {
class Scene;
}

namespace hl::startup {

void BuildPermission(Scene& scene);
void BuildBrandCover(Scene& scene);
void BuildIntro(Scene& scene);
// The title with the name entry, the download offer and the login.
void BuildMain(Scene& scene);
void BuildResourceDown(Scene& scene);

}  // namespace hl::startup
