// BrandCoverSceneManager: the controller of the brand cover, and BrandAniController, which
// leads on when the brand animation ends.
#pragma once
#include "engine/core/Object.h"
#include "game/framework/screens/RSceneController.h"

namespace hl {

class BrandCoverSceneManager : public ComponentT<BrandCoverSceneManager, RSceneController> {
public:
    BrandCoverSceneManager();
    // The permission is answered once the cover shows: the back history loses its screen.
    void SceneEnable() override;
    void OnChangeScene();
};

class BrandAniController : public ComponentT<BrandAniController> {
public:
    Ref<BrandCoverSceneManager> sceneMng;
    // The length of the brand animation; its end event comes after it.
    double aniSeconds = 1.5;

    BrandAniController();
    void OnEndAni();

protected:
    void Start() override;

private:
    Step PlayAni();
};

}  // namespace hl
