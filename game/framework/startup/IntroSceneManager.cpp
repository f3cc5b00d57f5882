// IntroSceneManager: the intro waits for the login before a tap leads on.
#include "game/framework/startup/IntroSceneManager.h"

#include "engine/core/Engine.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/services/LoginStep.h"
#include "game/framework/root/TestMode.h"

namespace hl {

// Holds the player on the intro until the login has completed. Start opens the login step,
// EVENT_LOGIN_COMPLETE sets m_IsLoginComplete, and from then on OnGoNextScene lets a tap through.
// The subscription lasts from SceneEnable to SceneDisable.
IntroSceneManager::IntroSceneManager() { RegisterMethod("OnGoNextScene", &IntroSceneManager::OnGoNextScene); }

void IntroSceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    // Each showing of the intro needs a completed login of its own.
    m_IsLoginComplete = false;
    EventManager::EVENT_LOGIN_COMPLETE.Subscribe(this, &IntroSceneManager::OnLoginComplete);
    ShowRandomIllust();
}

void IntroSceneManager::SceneDisable() {
    RSceneController::SceneDisable();
    EventManager::EVENT_LOGIN_COMPLETE.Unsubscribe(this, &IntroSceneManager::OnLoginComplete);
}

void IntroSceneManager::Start() {
    ShowRandomIllust();
    if (loginManager) loginManager->DoOpenLogin();
}

void IntroSceneManager::ShowRandomIllust() {
    if (!illustSprite) return;
    // A null pick leaves the picture the scene was built with.
    if (const std::string* pick = Engine::Current().random().Choose(originSpriteArr)) illustSprite->SetSpriteName(*pick);
}

void IntroSceneManager::OnLoginComplete() {
    m_IsLoginComplete = true;
    // With a test target set, the intro leads on without a tap.
    if (TestModeGoTo()) OnGoNextScene();
}

void IntroSceneManager::OnGoNextScene() {
    if (!m_IsLoginComplete) return;
    // Switched off first, so that a second tap cannot ask for another scene change.
    if (nextSceneCollider) nextSceneCollider->SetActive(false);
    OnNextScene(false);
}

void Intro_Global::Awake() {
    // Everything is hidden first, so a language without a case below shows no title at all.
    for (auto* t : {&m_KrTitle, &m_EnTitle, &m_TwTitle})
        if (*t) (*t)->SetActive(false);
    switch (GameLanguage()) {
        case SystemLanguage::English:
            if (m_EnTitle) m_EnTitle->SetActive(true);
            break;
        case SystemLanguage::Korean:
            if (m_KrTitle) m_KrTitle->SetActive(true);
            break;
        case SystemLanguage::ChineseTraditional:
            if (m_TwTitle) m_TwTitle->SetActive(true);
            break;
        default: break;
    }
}

}  // namespace hl
