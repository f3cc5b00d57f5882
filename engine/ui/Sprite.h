// Sprite: a picture of an atlas, by atlas and sprite name, stretched over the widget's size
// and tinted by its colour. A sprite whose name the atlas does not hold draws nothing.
#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Widget.h"

namespace hl {

class Sprite : public ComponentT<Sprite, Widget>, public IColorTarget {
public:
    Sprite() = default;
    Sprite(std::string atlas, std::string spriteName) : m_Atlas(std::move(atlas)), m_SpriteName(std::move(spriteName)) {}

    const std::string& atlas() const { return m_Atlas; }
    const std::string& spriteName() const { return m_SpriteName; }
    void SetAtlas(std::string atlas) {
        m_Atlas = std::move(atlas);
        m_NamesChanged = true;
    }
    void SetSpriteName(std::string name) {
        m_SpriteName = std::move(name);
        m_NamesChanged = true;
    }
    // Whether this sprite's atlas holds a picture of that name.
    bool HasSprite(std::string_view name) const;
    // The picture shown now, or nothing.
    PicturePtr picture() const;
    // Sizes the widget to the picture's pixels ("pixel perfect"); nothing without a picture.
    void MakePixelPerfect();

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    void AppendDraw(const DrawContext& ctx) const override;

private:
    std::string m_Atlas;
    std::string m_SpriteName;
    // Looked up again only when the names or the registry changed.
    mutable PicturePtr m_Cached;
    mutable bool m_NamesChanged = true;  // the cached picture is of other names
    mutable uint64_t m_CachedGeneration = 0;
};

}  // namespace hl
