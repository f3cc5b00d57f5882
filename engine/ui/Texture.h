// Texture: a picture of its own (not from an atlas): decoded from PNG bytes, read from the
// game's resources by a path without extension ("Texture/Permission/privacypolicy_txt_en01"
// reads content/Texture/Permission/privacypolicy_txt_en01.png), or set directly.
// Loading fails (false, an error line, the old picture kept) for an unsafe path, a missing
// file or bytes that are not a PNG.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/ui/Widget.h"

namespace hl {

class Texture : public ComponentT<Texture, Widget>, public IColorTarget {
public:
    PicturePtr picture() const { return m_Picture; }
    void SetPicture(PicturePtr picture) { m_Picture = std::move(picture); }
    bool LoadBytes(std::span<const uint8_t> png);
    bool LoadResource(std::string_view path);
    void MakePixelPerfect();

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    void AppendDraw(const DrawContext& ctx) const override { AppendPicture(ctx, *this, m_Picture); }

private:
    PicturePtr m_Picture;
};

}  // namespace hl
