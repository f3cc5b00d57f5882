// Every button of every screen and template sends its method by name to an object that has a
// receiver for it: a button wired to a name nobody registered does nothing when clicked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "game/ads/KavoADSample.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/rewards/CouponSample.h"
#include "tests/support/BootedGame.h"

namespace hl {
namespace {

std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// "where: button -> method" for each button whose target has no component with the method.
void CollectUnreceived(const GameObject& root, const std::string& where, std::vector<std::string>& out) {
    std::vector<Button*> buttons;
    root.GetComponentsInChildren<Button>(buttons, true);
    for (const Button* b : buttons) {
        if (b->methodName.empty()) continue;
        const GameObject* target = b->target.get();
        bool received = false;
        if (target)
            for (const auto& c : target->components()) received = received || c->HasMethod(b->methodName, b->methodArg);
        if (!received)
            out.push_back(where + ": " + PathOf(*b->gameObject()) + " -> " + (target ? target->name : "(no target)") +
                          "." + b->methodName);
    }
}

// Builds every scene and every registered template as the game does, without showing them.
std::vector<std::string> UnreceivedButtons(Engine& engine) {
    std::vector<std::string> names;
    for (const auto& [name, value] : EnumInfo<CommonDefine::eScene>::members) names.emplace_back(name);
    names.emplace_back(sampleManager::kSceneName);
    names.emplace_back(KavoADSample::kSceneName);
    std::vector<std::string> unreceived;
    for (const std::string& name : names) {
        const SceneBuilder* build = engine.sceneRegistry().Find(name);
        if (!build) continue;
        Scene scene(name);
        scene.CreateRoot(name);
        (*build)(scene);
        for (const auto& root : scene.roots()) CollectUnreceived(*root, name, unreceived);
    }
    for (const std::string& path : engine.templates().Paths())
        if (const GameObject* t = engine.templates().Load(path)) CollectUnreceived(*t, path, unreceived);
    return unreceived;
}

TEST(ButtonReceivers, EveryButtonOfEveryScreenAndTemplateHasAReceiver) {
    test::BootedGame boot;
    ASSERT_TRUE(boot.engine().sceneRegistry().Has("Scene_Main"));
    const std::vector<std::string> unreceived = UnreceivedButtons(boot.engine());
    std::string list;
    for (const std::string& line : unreceived) list += "\n  " + line;
    EXPECT_TRUE(unreceived.empty()) << unreceived.size() << " buttons send to no receiver:" << list;
}

}  // namespace
}  // namespace hl
