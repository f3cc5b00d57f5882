// PopupTestSupport: the whole game booted to its first screen with recording sound, plus
// plain popup templates and a callback receiver for the popup, layer and back-key tests.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Panel.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "tests/support/BootedGame.h"

namespace hl::test {

// Answers popups by name and notes each call with the number of popups shown at that moment.
class Receiver : public ComponentT<Receiver> {
public:
    Receiver() {
        RegisterMethod("OnYes", &Receiver::OnYes);
        RegisterMethod("OnNo", &Receiver::OnNo);
        RegisterMethod("OpenShop", &Receiver::OpenShop);
    }
    void OnYes() { Note("yes"); }
    void OnNo() { Note("no"); }
    // Opens another popup at once, as the short-of-gold alert opens the shop.
    void OpenShop() {
        Note("shop");
        GameBase::FindInstance()->popupManager->OpenPopupForce(shop.get(), false);
    }

    std::vector<std::string> calls;
    std::vector<size_t> shownAtCall;
    Ref<RPopupController> shop;

private:
    void Note(const char* what) {
        calls.emplace_back(what);
        shownAtCall.push_back(GameBase::FindInstance()->popupManager->m_ShowPopupList.size());
    }
};

// A template whose start test is set by the test.
class TestStartPopup : public ComponentT<TestStartPopup, RPopupController> {
public:
    bool pass = true;
    bool CheckMenuallyConditionCheck() override { return pass; }
};

class PopupGame {
public:
    explicit PopupGame(BootOptions options = {}) : m_Game(options) {
        std::filesystem::create_directories(m_Sounds.path() / "Sounds");
        for (const char* id : {"effect_popup", "effect_custom", "bgm_a", "bgm_b"})
            std::ofstream(m_Sounds.path() / "Sounds" / (std::string(id) + ".wav")) << "RIFF";
        auto backend = std::make_unique<NullAudioBackend>();
        audio = backend.get();
        engine().SetService<AudioSystem>(std::make_shared<AudioSystem>(std::move(backend), m_Sounds.path()));
    }

    bool Boot() { return m_Game.RunUntilScene("Scene_Permission"); }
    BootedGame& booted() { return m_Game; }
    TestGame& game() { return m_Game.game(); }
    Engine& engine() { return m_Game.engine(); }
    GameBase& root() { return *m_Game.root(); }
    RPopupManager& popups() { return *root().popupManager; }
    std::string ActiveSceneName() { return m_Game.ActiveScene(); }

    // A switched-off template in the current scene with its own panel.
    template <class T = RPopupController>
    T* MakeTemplate(const std::string& name, int depth = 7) {
        if (!m_Holder) m_Holder = engine().CreateObject("TestTemplates");
        GameObject* o = m_Holder->CreateChild(name);
        o->SetActive(false);
        auto* pop = o->AddComponent<T>();
        pop->popupPanel = o->AddComponent<Panel>();
        pop->popupPanel->depth = depth;
        return pop;
    }
    Receiver* MakeReceiver() { return engine().CreateObject("Receiver")->AddComponent<Receiver>(); }

    RPopupController* Front() { return popups().CurPopup(); }
    std::string FrontName() { return Front() ? Front()->gameObject()->name : std::string(); }

    NullAudioBackend* audio = nullptr;

private:
    BootedGame m_Game;
    TempDir m_Sounds;
    GameObject* m_Holder = nullptr;
};

}  // namespace hl::test
