// Sprite lookups and drawing.
#include "engine/ui/Sprite.h"

#include "engine/ui/AtlasRegistry.h"

namespace hl {

// Looks pictures up in the current atlas registry by atlas and sprite name, and keeps the last
// result for drawing and sizing.
bool Sprite::HasSprite(std::string_view name) const {
    auto* reg = AtlasRegistry::Current();
    return reg && reg->Has(m_Atlas, name);
}

PicturePtr Sprite::picture() const {
    auto* reg = AtlasRegistry::Current();
    if (!reg) return nullptr;
    // An empty result is kept too, so a failed lookup is repeated only after a name or the
    // registry's generation changes.
    if (!m_NamesChanged && m_CachedGeneration == reg->generation()) return m_Cached;
    m_Cached = reg->Find(m_Atlas, m_SpriteName);
    m_NamesChanged = false;
    m_CachedGeneration = reg->generation();
    return m_Cached;
}

void Sprite::MakePixelPerfect() {
    if (auto p = picture()) SetSize(static_cast<float>(p->width()), static_cast<float>(p->height()));
}

void Sprite::AppendDraw(const DrawContext& ctx) const { AppendPicture(ctx, *this, picture()); }

}  // namespace hl
