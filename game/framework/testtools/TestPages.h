// TestPages: the tester's pages that other parts of the game add to the test scene (the
// figure page of the looks, for one). Each page is a button on the test scene; a tap hides the
// scene's own panel and builds the page over it. Pages are kept per engine, as a service.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace hl {

class Engine;
class GameObject;

class TestPages {
public:
    // Builds the page under parent and returns the page's object.
    using Builder = std::function<GameObject*(GameObject* parent)>;
    struct Page {
        std::string name;
        Builder build;
    };

    // The engine's page list, made on first use.
    static TestPages& Of(Engine& engine);

    void Add(std::string name, Builder build) { m_Pages.push_back({std::move(name), std::move(build)}); }
    const Page* Find(const std::string& name) const;
    const std::vector<Page>& pages() const { return m_Pages; }

private:
    std::vector<Page> m_Pages;
};

// The button behind one page: Open (bound by name) builds the page, in test mode only.
class TestPageOpener : public ComponentT<TestPageOpener> {
public:
    std::string pageName;
    TestPageOpener();
    void Open();
};

}  // namespace hl
