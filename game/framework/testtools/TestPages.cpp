/*
 * Keeps one list of tester pages per engine and opens a page from it on a tap. BuildTestScene
 * gives each listed page a button whose opener carries the page's name, and Open looks that name
 * up again when tapped. The page is then built under a new root of the active scene, while the
 * tree holding the button is switched off. A page must be added before the test scene is built to
 * get a button.
 */
#include "game/framework/testtools/TestPages.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Panel.h"
#include "game/framework/root/TestMode.h"

namespace hl {

namespace {
constexpr int kPageDepth = 900;  // where the test scene's own panel stands
}

TestPages& TestPages::Of(Engine& engine) {
    if (TestPages* pages = engine.GetService<TestPages>()) return *pages;
    auto pages = std::make_shared<TestPages>();
    engine.SetService<TestPages>(pages);
    return *pages;
}

// When two pages share a name, the first one added is found.
const TestPages::Page* TestPages::Find(const std::string& name) const {
    for (const Page& page : m_Pages)
        if (page.name == name) return &page;
    return nullptr;
}

TestPageOpener::TestPageOpener() { RegisterMethod("Open", &TestPageOpener::Open); }

void TestPageOpener::Open() {
    if (!IsTestMode()) return;
    Engine& engine = Engine::Current();
    const TestPages::Page* page = TestPages::Of(engine).Find(pageName);
    Scene* scene = engine.ActiveScene();
    if (!page || !scene) return;
    // The scene's own panel steps aside: its labels would stand over the page.
    GameObject* top = gameObject();
    while (top->parent()) top = top->parent();
    // This comes after the checks above, so a name with no page leaves the scene's panel showing.
    top->SetActive(false);
    GameObject* root = scene->CreateRoot("TestPageRoot");
    root->AddComponent<Panel>()->depth = kPageDepth;
    page->build(root);
}

}  // namespace hl
