// TemplateRegistry: templates found by resource path ("Prefab/CharacterPrefabs/boy_1"), the
// way a screen loads a template it does not hold in its scene data. A builder makes the
// template once, on first use; it stays detached and inert, and every Instantiate is a copy.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace hl {

class TemplateRegistry {
public:
    using Builder = std::function<std::unique_ptr<GameObject>()>;

    // A second registration of one path replaces the first (and its built template).
    void Register(std::string path, Builder builder);
    bool Has(std::string_view path) const;
    // Every registered path, in order.
    std::vector<std::string> Paths() const;
    // The template itself, built on first use; nullptr when no builder has that path.
    const GameObject* Load(std::string_view path);
    // A copy of the template under parent (live when the parent is); nullptr when the path is
    // unknown.
    GameObject* Instantiate(std::string_view path, GameObject* parent);
    void Clear();

private:
    struct Entry {
        Builder builder;
        std::unique_ptr<GameObject> built;
    };
    std::map<std::string, Entry, std::less<>> m_Entries;
};

}  // namespace hl
