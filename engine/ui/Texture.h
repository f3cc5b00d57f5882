// Texture: a picture of its own (not from an atlas): decoded from PNG bytes, read from the
// game's resources by a path without extension ("Texture/Permission/privacypolicy_txt_en01"
// reads content/Texture/Permission/privacypolicy_txt_en01.png), or set directly.
// Loading fails (false, an error line, the old picture kept) for an unsafe path, a missing
// file or bytes that are not a PNG.
// A resource may also be named only (NameResource): the header is read for the size, and the
// picture when the widget is first drawn or asked for, so what stays hidden costs no pixels.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "engine/ui/Widget.h"

namespace hl {

class Texture : public ComponentT<Texture, Widget>, public IColorTarget {
public:
    PicturePtr picture() const {
        if (!m_Named.empty()) ReadNamed();
        return m_Picture;
    }
    void SetPicture(PicturePtr picture) {
        m_Picture = std::move(picture);
        m_Named.clear();
    }
    bool LoadBytes(std::span<const uint8_t> png);
    bool LoadResource(std::string_view path);
    bool NameResource(std::string_view path);
    // Whether the pixels are in memory (a named picture not yet drawn has none).
    bool pictureRead() const { return m_Named.empty() && m_Picture != nullptr; }
    void MakePixelPerfect();

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    void AppendDraw(const DrawContext& ctx) const override { AppendPicture(ctx, *this, picture()); }

private:
    // The file a resource path names; nothing (with an error line for a refused path) when the
    // path is refused or no engine runs.
    std::optional<std::filesystem::path> ResourceFile(std::string_view path) const;
    void ReadNamed() const;

    mutable PicturePtr m_Picture;
    mutable std::filesystem::path m_Named;  // a named resource not read yet
    int m_NamedWidth = 0, m_NamedHeight = 0;
};

}  // namespace hl
