/*
 * Maps paths to builders and caches what each builds; Instantiate copies that cached object.
 */
#include "engine/core/TemplateRegistry.h"

namespace hl {

void TemplateRegistry::Register(std::string path, Builder builder) {
    // Replacing the entry destroys its built template, so pointers from an earlier Load dangle.
    m_Entries[std::move(path)] = Entry{std::move(builder), nullptr};
}

bool TemplateRegistry::Has(std::string_view path) const { return m_Entries.find(path) != m_Entries.end(); }

std::vector<std::string> TemplateRegistry::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : m_Entries) paths.push_back(path);
    return paths;
}

const GameObject* TemplateRegistry::Load(std::string_view path) {
    auto it = m_Entries.find(path);
    if (it == m_Entries.end()) return nullptr;
    // A builder that returned null is called again on the next Load.
    if (!it->second.built && it->second.builder) it->second.built = it->second.builder();
    return it->second.built.get();
}

GameObject* TemplateRegistry::Instantiate(std::string_view path, GameObject* parent) {
    const GameObject* original = Load(path);
    // Qualified, since the bare name would find this member instead.
    return original ? hl::Instantiate(*original, parent) : nullptr;
}

void TemplateRegistry::Clear() { m_Entries.clear(); }

}  // namespace hl
