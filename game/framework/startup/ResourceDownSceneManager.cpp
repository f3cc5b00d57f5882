// ResourceDownSceneManager: the download scene's own furniture.
#include "game/framework/startup/ResourceDownSceneManager.h"

#include "game/framework/services/AdFacade.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/root/Global_Base.h"

namespace hl {

// Hides the ad icon when the download scene is enabled, cycles the scene's background on request
// and loads the strip's pictures from the folder of the game's language.
void ResourceDownSceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    if (AdFacade* ads = FindAdFacade()) ads->iconAdView(false);
}

// Never ends by itself. bgIdx keeps counting and the remainder picks the picture: 0, 1, 2, then 3
// % 3 = 0 again.
Step ResourceDownSceneManager::BgChange(double nextTime) {
    while (true) {
        if (bg) bg->LoadResource("ResourceScene/png/" + bgs[static_cast<size_t>(bgIdx % 3)]);
        ++bgIdx;
        co_await WaitSeconds{nextTime};
    }
}

void ResourceDown_Global::Awake() {
    m_strPath = Global_Base::GlobalTextureFolder(GameLanguage()) + "/ResourceDown/";
    const std::pair<Ref<Texture>*, const char*> slots[] = {
        {&m_Illust1, "resource_1"}, {&m_Illust2, "resource_2"}, {&m_Illust3, "resource_3"}, {&m_Illust4, "resource_1"}};
    for (auto& [slot, name] : slots)
        if (*slot) (*slot)->LoadResource(m_strPath + name);
}

}  // namespace hl
