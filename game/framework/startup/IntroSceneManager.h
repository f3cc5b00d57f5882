// IntroSceneManager: the controller of the intro scene: a random picture, the login step,
// and a tap that leads on to the title once the login has completed. Intro_Global shows the
// title of the game's language.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RSceneController.h"

namespace hl {

class LoginStep;

class IntroSceneManager : public ComponentT<IntroSceneManager, RSceneController> {
public:
    Ref<Sprite> illustSprite;
    std::vector<std::string> originSpriteArr;
    bool m_IsLoginComplete = false;
    Ref<LoginStep> loginManager;
    Ref<GameObject> nextSceneCollider;

    IntroSceneManager();
    void SceneEnable() override;
    void SceneDisable() override;
    void OnGoNextScene();
    void OnLoginComplete();

protected:
    void Start() override;

private:
    void ShowRandomIllust();
};

class Intro_Global : public ComponentT<Intro_Global> {
public:
    Ref<GameObject> m_KrTitle, m_EnTitle, m_TwTitle;

protected:
    void Awake() override;
};

}  // namespace hl
