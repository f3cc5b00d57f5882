// ResourceDownSceneManager: the controller of the bundle download scene (the download itself
// runs in the scene's BundleManager), and ResourceDown_Global, its localized pictures.
#pragma once
#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Texture.h"
#include "game/framework/screens/RSceneController.h"

namespace hl {

class ResourceDownSceneManager : public ComponentT<ResourceDownSceneManager, RSceneController> {
public:
    Ref<Texture> bg;
    std::array<std::string, 3> bgs{"1", "2", "3"};
    int bgIdx = 0;

    void SceneEnable() override;
    // The background cycle; the scene data may start it.
    Step BgChange(double nextTime);
};

class ResourceDown_Global : public ComponentT<ResourceDown_Global> {
public:
    Ref<Texture> m_Illust1, m_Illust2, m_Illust3, m_Illust4;
    std::string m_strPath;

protected:
    void Awake() override;
};

}  // namespace hl
