// What every screen and template is wired to, built as the game builds them without showing
// them: each button's method has a receiver on its target (a button sending to a name nobody
// registered does nothing when clicked), and each fade or tint tween has something to change
// on its own object (one without it changes nothing and warns in the log).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenColor.h"
#include "engine/anim/TweenTargets.h"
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

// Catalogued scenes that have no builder, each with its reason. None today.
const std::map<std::string, std::string> kUnbuiltScenes = {};

// Calls check on the root of every scene and every registered template, with its name; answers
// the catalogued scenes it could not build and that kUnbuiltScenes does not excuse.
std::vector<std::string> ForEveryScreen(Engine& engine,
                                        const std::function<void(const GameObject&, const std::string&)>& check) {
    std::vector<std::string> names;
    for (const auto& [name, value] : EnumInfo<CommonDefine::eScene>::members) names.emplace_back(name);
    names.emplace_back(sampleManager::kSceneName);
    names.emplace_back(KavoADSample::kSceneName);
    std::vector<std::string> unbuilt;
    for (const std::string& name : names) {
        const SceneBuilder* build = engine.sceneRegistry().Find(name);
        if (!build) {
            if (!kUnbuiltScenes.contains(name)) unbuilt.push_back(name);
            continue;
        }
        Scene scene(name);
        scene.CreateRoot(name);
        (*build)(scene);
        for (const auto& root : scene.roots()) check(*root, name);
    }
    for (const std::string& path : engine.templates().Paths())
        if (const GameObject* t = engine.templates().Load(path)) check(*t, path);
    return unbuilt;
}

// Screens and templates without a single button, each with its reason; any other screen that
// yields none means the walk saw nothing of it.
bool MayHaveNoButton(const std::string& where) {
    static const std::map<std::string, std::string> kReasons = {
        {"Scene_BrandCover", "the brand animation plays and leads on by itself"},
        {"Scene_Prologue", "a launcher: the prologue's pages are its templates"},
        {"Undefine", "the scene of no screen"},
    };
    // Figures and the decorations they wear are drawn, never tapped.
    return kReasons.contains(where) || where.starts_with("Prefab/CharacterPrefabs/");
}

std::string Listed(const std::vector<std::string>& lines) {
    std::string list;
    for (const std::string& line : lines) list += "\n  " + line;
    return list;
}

template <class I>
bool HasComponentOf(const GameObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<const I*>(c.get())) return true;
    return false;
}

TEST(SceneWiring, EveryButtonOfEveryScreenAndTemplateHasAReceiver) {
    test::BootedGame boot;
    std::vector<std::string> unreceived;
    std::map<std::string, size_t> buttonsOf;
    const std::vector<std::string> unbuilt =
        ForEveryScreen(boot.engine(), [&](const GameObject& root, const std::string& where) {
            std::vector<Button*> buttons;
            root.GetComponentsInChildren<Button>(buttons, true);
            buttonsOf[where] += buttons.size();
            for (const Button* b : buttons) {
                if (b->methodName.empty()) continue;
                const GameObject* target = b->target.get();
                bool received = false;
                if (target)
                    for (const auto& c : target->components())
                        received = received || c->HasMethod(b->methodName, b->methodArg);
                if (!received)
                    unreceived.push_back(where + ": " + PathOf(*b->gameObject()) + " -> " +
                                         (target ? target->name : "(no target)") + "." + b->methodName);
            }
        });
    EXPECT_TRUE(unbuilt.empty()) << "catalogued scenes without a builder:" << Listed(unbuilt);
    std::vector<std::string> buttonless;
    size_t checked = 0;
    for (const auto& [where, count] : buttonsOf) {
        checked += count;
        if (count == 0 && !MayHaveNoButton(where)) buttonless.push_back(where);
    }
    EXPECT_TRUE(buttonless.empty()) << "screens and templates with no button to check:" << Listed(buttonless);
    // The templates are walked too, not only the scenes.
    EXPECT_TRUE(std::ranges::any_of(buttonsOf, [](const auto& w) { return w.first.starts_with("Prefab/") && w.second > 0; }));
    EXPECT_TRUE(unreceived.empty()) << unreceived.size() << " of " << checked
                                    << " buttons send to no receiver:" << Listed(unreceived);
}

TEST(SceneWiring, EveryFadeAndTintOfEveryScreenAndTemplateHasSomethingToChange) {
    test::BootedGame boot;
    std::vector<std::string> idle;
    const std::vector<std::string> unbuilt = ForEveryScreen(boot.engine(), [&](const GameObject& root, const std::string& where) {
        std::vector<TweenAlpha*> fades;
        root.GetComponentsInChildren<TweenAlpha>(fades, true);
        for (const TweenAlpha* t : fades) {
            const std::string path = PathOf(*t->gameObject());
            // The popup manager's pattern: only its timing is read, onto each popup's window.
            if (path == "GameBase/PopupTween") continue;
            if (!HasComponentOf<IAlphaTarget>(*t->gameObject())) idle.push_back(where + ": fade on " + path);
        }
        std::vector<TweenColor*> tints;
        root.GetComponentsInChildren<TweenColor>(tints, true);
        for (const TweenColor* t : tints)
            if (!HasComponentOf<IColorTarget>(*t->gameObject())) idle.push_back(where + ": tint on " + PathOf(*t->gameObject()));
    });
    EXPECT_TRUE(unbuilt.empty()) << "catalogued scenes without a builder:" << Listed(unbuilt);
    EXPECT_TRUE(idle.empty()) << idle.size() << " tweens change nothing:" << Listed(idle);
}

}  // namespace
}  // namespace hl
