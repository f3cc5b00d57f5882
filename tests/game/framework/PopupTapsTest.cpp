// Every popup of every scene, of the root and of the template registry meets taps as the player
// saw them: a popup opened by a tap takes none of that tap's burst, what it uncovers when it
// closes takes none of the burst that closed it, and a deliberate tap after a look goes through.
// Pointer events at a real point, the press and the release in frames of their own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UISystem.h"
#include "game/ads/KavoADLib.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"
#include "tests/support/BootedGame.h"
#include "tests/support/EveryScene.h"

namespace hl {
namespace {

using CommonDefine::eScene;
using test::BootedGame;

constexpr double kFrame = 1.0 / 60;
// The left edge of the screen: the popups' backdrop is there, their buttons are not.
constexpr Vec2 kPoint{-345, 100};

bool Within(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Counts the presses that reach its object (in a count that outlives it); a click on it
// closes the popup it stands in.
class TapProbe : public ComponentT<TapProbe>, public ITapHandler {
public:
    int* presses = nullptr;
    Ref<RPopupController> closes;
    void OnTapPress(Vec2) override { ++*presses; }
    void OnTapClick() override {
        if (closes) closes->OnClosePopup();
    }
};

class PopupTaps {
public:
    explicit PopupTaps(BootedGame& g) : m_G(g) {}

    // The opener: a button under every popup at the point, which opens the popup it is given.
    void PlaceOpener(GameObject& sceneRoot) {
        // The scene's own start popups and house ads out of the way first.
        Run(1);
        Popups().m_WaitPopupList.clear();
        CloseAll();
        if (KavoADLib* ads = KavoADLib::Instance()) {
            ads->HideADFront();
            ads->HideADMid();
            ads->HideNotice();
            ads->CloseADEnd();
        }
        GameObject* layer = sceneRoot.CreateChild("PopupTapsOpener");
        layer->AddComponent<Panel>()->depth = 999;
        m_Opener = layer->CreateChild("Opener");
        m_Opener->localPosition = kPoint;
        m_Opener->AddComponent<Collider>()->size = {60, 60};
        m_Opener->AddComponent<Button>()->onClick = [this] {
            ++m_OpenerClicks;
            if (RPopupController* t = m_Template.get()) m_Copy = Popups().OpenPopupForce(t, false);
        };
        Run(0.1);
    }

    [[nodiscard]] bool Check(RPopupController& popupTemplate, const std::string& where) {
        return test::PassedSteps([&] {
            const std::string name = where + " " + popupTemplate.gameObject()->name;
            SCOPED_TRACE(name);
            m_Template = &popupTemplate;
            m_Copy = nullptr;
            Rest();
            GameObject* there = m_G.engine().GetService<UISystem>()->HitTest(kPoint);
            ASSERT_EQ(there, m_Opener.get()) << "at the point: " << (there ? there->Path() : "nothing");
            const int opened = m_OpenerClicks;
            // The tap that opens it, and the rest of its burst, 60 ms apart.
            Click();
            ASSERT_EQ(m_OpenerClicks, opened + 1);
            ASSERT_TRUE(m_Copy) << "the popup did not open";
            UISystem& ui = *m_G.engine().GetService<UISystem>();
            GameObject* backdrop = ui.HitTest(kPoint);
            ASSERT_TRUE(backdrop && Within(backdrop, m_Copy->gameObject())) << "nothing of the popup at the point";
            int presses = 0;
            auto* probe = backdrop->AddComponent<TapProbe>();
            probe->presses = &presses;
            probe->closes = m_Copy.get();
            for (int i = 0; i < 2; ++i) {
                Run(0.06);
                Click();
            }
            EXPECT_EQ(presses, 0) << "the burst that opened it reached it";
            EXPECT_EQ(m_OpenerClicks, opened + 1) << "the burst went through it";
            // Looked at, it takes a tap: this one closes it, and that burst goes nowhere.
            Rest();
            ASSERT_TRUE(ui.TakesPressAt(kPoint));
            Click();
            EXPECT_EQ(presses, 1);
            EXPECT_FALSE(m_Copy) << "the probe's click did not close it";
            for (int i = 0; i < 2; ++i) {
                Run(0.06);
                Click();
            }
            EXPECT_EQ(m_OpenerClicks, opened + 1) << "the burst that closed it reached what lay below";
            // Gone and looked at (with what its closing opened, the shop's offer after the shop):
            // a deliberate tap reaches what lay below.
            CloseAll();
            Rest();
            Click();
            EXPECT_EQ(m_OpenerClicks, opened + 2);
            CloseAll();
        });
    }

    void Finish() {
        m_Template = nullptr;
        CloseAll();
    }

private:
    RPopupManager& Popups() { return *m_G.root()->popupManager; }
    void Run(double seconds) { m_G.game().Advance(seconds, kFrame); }
    void Rest() { Run(UISystem::kSettle + UISystem::kBurstGap); }
    void Click() { m_G.game().Click(kPoint); }
    // What the checks opened, and what opened from it, closed again.
    void CloseAll() {
        m_Template = nullptr;
        for (int guard = 0; guard < 8 && Popups().CurPopup(); ++guard) {
            Popups().CurPopup()->OnClosePopup();
            m_G.game().RunFrames(2, kFrame);
        }
    }

    BootedGame& m_G;
    Ref<GameObject> m_Opener;
    Ref<RPopupController> m_Template;
    Ref<RPopupController> m_Copy;
    int m_OpenerClicks = 0;
};

TEST(PopupTaps, EveryPopupMeetsOnlyTheTapsThePlayerSawItTake) {
    int checked = 0;
    std::set<std::string> registered;
    for (const eScene target : test::ScenesToWalk()) {
        const std::string sceneName(EnumName(target));
        BootedGame g({.permission = 1});
        Scene* scene = test::EnterScene(g, target);
        ASSERT_TRUE(scene) << sceneName;
        PopupTaps taps(g);
        taps.PlaceOpener(*scene->marker());
        std::vector<RPopupController*> templates = test::AllIn<RPopupController>(*scene);
        // The root's popups and the registered ones over the hub, which stays where it is.
        if (target == eScene::Scene_WaitRoom) {
            g.engine().Find("GameBase")->GetComponentsInChildren<RPopupController>(templates, true);
            // The registered popups, each made once under the scene, as the screens that
            // offer them make them.
            for (const std::string& path : g.engine().templates().Paths()) {
                const GameObject* t = g.engine().templates().Load(path);
                if (!t || !t->GetComponent<RPopupController>()) continue;
                GameObject* made = g.engine().templates().Instantiate(path, scene->marker());
                made->SetActive(false);
                templates.push_back(made->GetComponent<RPopupController>());
                registered.insert(path);
            }
        }
        for (RPopupController* popupTemplate : templates) {
            if (popupTemplate->gameObject()->activeSelf()) continue;  // a copy, not a template
            // The album guide stays open only for a row of its table.
            DataManager::Get().UIdata->albumInduceIndex = 0;
            ASSERT_TRUE(taps.Check(*popupTemplate, sceneName));
            ++checked;
        }
        taps.Finish();
    }
    EXPECT_GT(checked, 40);
    EXPECT_FALSE(registered.empty());
}

}  // namespace
}  // namespace hl
