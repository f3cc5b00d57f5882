// The atlas registry's lookups, and the pictures it reads from files.
#include "engine/ui/AtlasRegistry.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace hl {

AtlasRegistry* AtlasRegistry::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetService<AtlasRegistry>() : nullptr;
}

void AtlasRegistry::Add(const std::string& atlas, const std::string& sprite, PicturePtr picture) {
    m_Atlases[atlas][sprite] = Entry{std::move(picture), {}, {}};
    ++m_Generation;
}

void AtlasRegistry::Add(const std::string& atlas, const std::string& sprite, Image image) {
    Add(atlas, sprite, Picture::Make(std::move(image)));
}

void AtlasRegistry::AddFile(const std::string& atlas, const std::string& sprite, std::filesystem::path file) {
    m_Atlases[atlas][sprite] = Entry{nullptr, std::move(file), {}};
    ++m_Generation;
}

void AtlasRegistry::RemoveAtlas(const std::string& atlas) {
    m_Atlases.erase(atlas);
    ++m_Generation;
}

bool AtlasRegistry::Has(std::string_view atlas, std::string_view sprite) const {
    auto a = m_Atlases.find(atlas);
    if (a == m_Atlases.end()) return false;
    auto s = a->second.find(sprite);
    return s != a->second.end() && (s->second.picture || !s->second.file.empty());
}

PicturePtr AtlasRegistry::Find(std::string_view atlas, std::string_view sprite) const {
    auto a = m_Atlases.find(atlas);
    if (a == m_Atlases.end()) return nullptr;
    auto s = a->second.find(sprite);
    if (s == a->second.end()) return nullptr;
    const Entry& e = s->second;
    if (e.picture || e.file.empty()) return e.picture;
    if (PicturePtr held = e.read.lock()) return held;
    auto img = ReadPng(e.file);
    if (!img) return nullptr;
    ++m_FilesRead;
    PicturePtr picture = Picture::MakeCompact(std::move(*img));
    e.read = picture;
    // Kept a while after the last sprite lets it go: the oldest go first past the budget.
    m_Kept.push_front(picture);
    m_KeptBytes += picture->pixelBytes();
    while (m_KeptBytes > kKeptBytes && m_Kept.size() > 1) {
        m_KeptBytes -= m_Kept.back()->pixelBytes();
        m_Kept.pop_back();
    }
    return picture;
}

}  // namespace hl
