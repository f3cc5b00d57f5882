// The tester's panel and date preview, laid out as text buttons.
#include "game/framework/testtools/TestToolsScene.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/testtools/Global_Cheat.h"
#include "game/framework/testtools/TestPages.h"
#include "game/framework/testtools/TestPopup.h"
#include "game/framework/testtools/TestScene.h"

namespace hl {

namespace {

constexpr int kTestDepth = 900;  // above the screens and popups
constexpr uint32_t kTextColor = 0x202020;

// Returns the label, so a caller can keep it for later text or reach the new object through it.
Label* AddText(GameObject* parent, const char* name, Vec2 pos, std::string text = {}) {
    GameObject* o = parent->CreateChild(name);
    o->localPosition = pos;
    auto* label = o->AddComponent<Label>(std::move(text), 28);
    label->color = Color::FromRgb24(kTextColor);
    return label;
}

// A text button that calls the method by name on the target's components.
GameObject* AddButton(GameObject* parent, const char* name, Vec2 pos, const char* caption, GameObject* target,
                      const char* method) {
    // The caption's own object becomes the button: the collider gives it a tap area, and the
    // button calls the method on the target, which need not be the parent.
    GameObject* o = AddText(parent, name, pos, caption)->gameObject();
    o->AddComponent<Collider>();
    o->AddComponent<Button>()->BindMethod(target, method);
    return o;
}

}  // namespace

// The root carries both the panel and the TestScene component, so the day buttons name the root as
// their target. Their method names must match the strings registered in TestScene's constructor.
void BuildTestScene(Scene& scene) {
    GameObject* root = scene.CreateRoot("TestSceneUi");
    root->AddComponent<Panel>()->depth = kTestDepth;
    auto* preview = root->AddComponent<TestScene>();
    preview->curDateLabel = AddText(root, "CurDate", {0, 200});
    preview->settingLabel = AddText(root, "SettingDate", {0, 140});
    AddButton(root, "MinusDay", {-200, 40}, "- day", root, "OnMinusDay");
    AddButton(root, "ResetDay", {0, 40}, "reset", root, "OnResetDay");
    AddButton(root, "PlusDay", {200, 40}, "+ day", root, "OnPlusDay");
    AddButton(root, "NextScene", {0, -80}, "to the intro", root, "OnNextScene");
    // The pages the rest of the game adds, one button each, down the screen.
    float y = -200;
    // The list is read once, while the scene is being built; a page added later gets no button
    // until the scene is built again.
    for (const TestPages::Page& page : TestPages::Of(Engine::Current()).pages()) {
        GameObject* o = AddText(root, ("Page_" + page.name).c_str(), {0, y}, page.name)->gameObject();
        o->AddComponent<Collider>();
        // The opener sits on the button's own object, so the tap is bound to that object and each
        // button opens the page whose name it carries.
        o->AddComponent<TestPageOpener>()->pageName = page.name;
        o->AddComponent<Button>()->BindMethod(o, "Open");
        // Buttons go down in list order: the first at -200, the second at -280, the third at -360.
        y -= 80;
    }
    // This needs the labels assigned above, since SetCurDate does nothing without one. The shifted
    // date stays blank until a day move or a reset.
    preview->SetCurDate();
}

// A null object is ignored. The TestPopup component goes on the object passed in, while what it
// shows and hides is a child panel.
void BuildTestPopup(GameObject* testPopObj) {
    if (!testPopObj) return;
    testPopObj->AddComponent<Panel>()->depth = kTestDepth;
    auto* popup = testPopObj->AddComponent<TestPopup>();
    // The button hangs beside the panel, not inside it, so it can be tapped while the panel is
    // off.
    popup->testBtn = AddButton(testPopObj, "TestBtn", {-300, 600}, "TEST", testPopObj, "OnShowTestPop");
    GameObject* panel = testPopObj->CreateChild("TestPanel");
    // The panel starts switched off, which leaves only the TEST button showing until it is tapped.
    panel->SetActive(false);
    popup->testPop = panel;
    popup->episodeInfoLabel = AddText(panel, "EpisodeInfo", {0, 300});
    AddButton(panel, "PrevStory", {-200, 230}, "prev story", testPopObj, "GoPrevStory");
    AddButton(panel, "NextStory", {200, 230}, "next story", testPopObj, "GoNextStory");
    popup->goldInfoLabel = AddText(panel, "GoldInfo", {0, 150});
    AddButton(panel, "SubGold", {-200, 90}, "-500 gold", testPopObj, "OnSubGoldBtn");
    AddButton(panel, "AddGold", {200, 90}, "+500 gold", testPopObj, "OnAddGoldBtn");
    popup->gotyaInfoLabel = AddText(panel, "GotyaInfo", {0, 10});
    AddButton(panel, "SubGotya", {-200, -50}, "-10 tickets", testPopObj, "OnSubGotyaBtn");
    AddButton(panel, "AddGotya", {200, -50}, "+10 tickets", testPopObj, "OnAddGotyaBtn");
    GameObject* cheatObj = panel->CreateChild("Cheat");
    // The cheat component has its own child object, and its buttons target that object instead of
    // the popup's. No currency display is assigned here, so with this setup ChangeCoin only writes
    // the store.
    cheatObj->AddComponent<Global_Cheat>();
    AddButton(cheatObj, "RemoveCoin", {-200, -150}, "-3000 gold", cheatObj, "RemoveCoin");
    AddButton(cheatObj, "AddCoin", {200, -150}, "+3000 gold", cheatObj, "AddCoin");
    AddButton(cheatObj, "ClearCache", {0, -230}, "clear bundle cache", cheatObj, "ClearCache");
    // The button sits in the panel but targets the outer object, because OnExitBtn belongs to the
    // TestPopup there.
    AddButton(panel, "Exit", {0, -330}, "close", testPopObj, "OnExitBtn");
}

}  // namespace hl
