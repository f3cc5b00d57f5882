// The atlas registry's lookups.
#include "engine/ui/AtlasRegistry.h"

#include "engine/core/Engine.h"

namespace hl {

AtlasRegistry* AtlasRegistry::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetService<AtlasRegistry>() : nullptr;
}

void AtlasRegistry::Add(const std::string& atlas, const std::string& sprite, PicturePtr picture) {
    m_Atlases[atlas][sprite] = std::move(picture);
    ++m_Generation;
}

void AtlasRegistry::Add(const std::string& atlas, const std::string& sprite, Image image) {
    Add(atlas, sprite, Picture::Make(std::move(image)));
}

void AtlasRegistry::RemoveAtlas(const std::string& atlas) {
    m_Atlases.erase(atlas);
    ++m_Generation;
}

PicturePtr AtlasRegistry::Find(std::string_view atlas, std::string_view sprite) const {
    auto a = m_Atlases.find(atlas);
    if (a == m_Atlases.end()) return nullptr;
    auto s = a->second.find(sprite);
    return s == a->second.end() ? nullptr : s->second;
}

}  // namespace hl
