// MeasuringTour: a test-mode walk through the real game for an outside measuring run
// ("testMode.tour", a comma-separated list of steps). It sets out once the scene named by
// "testMode.goTo" has loaded; each step waits until the scenes are settled and the screen has
// stood "testMode.tourPause" seconds (3 unless set). A step is a scene's name (the game changes
// to it, the scene before unloaded) or the path of an object to tap; a path after "?" is tapped
// only when it can be (a notice that may or may not be in front). Each step is logged as
// "Tour step N: STEP" as it is taken, and "Tour done" once the last one has stood, so the
// outside program knows what the game shows when it measures.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Collider.h"
#include "engine/ui/UISystem.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

class MeasuringTour : public ComponentT<MeasuringTour> {
public:
    // The tour the settings ask for; empty outside test mode or without "testMode.goTo".
    static std::vector<std::string> Steps() {
        if (!TestModeGoTo()) return {};
        return SaveText::SplitList(Engine::Current().settings().GetString("testMode.tour", ""));
    }

protected:
    void Start() override {
        m_Steps = Steps();
        m_Pause = Engine::Current().settings().GetDouble("testMode.tourPause", 3);
    }

    void Update() override {
        if (m_Done || m_Steps.empty()) return;
        GameBase* root = GameBase::FindInstance();
        RSceneManager* scenes = root ? root->sceneManager.get() : nullptr;
        const double now = Engine::Current().frame().time;
        // A stand starts again while a scene is on its way, and the tour waits for its first scene.
        if (!scenes || scenes->IsChanging() || (!m_SetOut && scenes->curSceneType() != TestModeGoTo())) {
            m_StoodSince = now;
            return;
        }
        m_SetOut = true;
        if (now - m_StoodSince < m_Pause) return;
        m_StoodSince = now;
        if (m_Next == m_Steps.size()) {
            m_Done = true;
            Log::Info("Tour done");
            return;
        }
        const std::string step = m_Steps[m_Next++];
        Log::Info("Tour step " + std::to_string(m_Next) + ": " + step);
        Take(*scenes, step);
    }

private:
    void Take(RSceneManager& scenes, const std::string& step) {
        if (auto scene = ParseEnum<CommonDefine::eScene>(step)) {
            scenes.OnChangeScene(*scene, true);
            return;
        }
        const bool optional = step.starts_with('?');
        const std::string path = optional ? step.substr(1) : step;
        auto miss = [&](const std::string& why) {
            if (!optional) Log::Warning("Tour step " + std::to_string(m_Next) + ": " + why);
        };
        GameObject* target = Engine::Current().FindPath(path);
        UISystem* ui = UISystem::Current();
        if (!target || !target->IsLive() || !ui) return miss("nothing live at " + path);
        // Only what a pointer there would hit takes the tap: a popup in front keeps it.
        const Vec2 at = UISystem::TapPoint(*target);
        if (GameObject* hit = ui->HitTest(at); hit != target)
            return miss(path + " is covered by " + (hit ? hit->Path() : std::string("nothing")));
        for (auto& c : target->components())
            if (auto* h = dynamic_cast<ITapHandler*>(c.get()); h && c->IsLive()) {
                h->OnTapPress(at);
                h->OnTapRelease(at);
                h->OnTapClick();
            }
    }

    std::vector<std::string> m_Steps;
    size_t m_Next = 0;
    bool m_SetOut = false;
    bool m_Done = false;
    double m_Pause = 3;
    double m_StoodSince = 0;
};

}  // namespace hl
