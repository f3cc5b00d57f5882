// Texture loading from bytes and resources.
#include "engine/ui/Texture.h"

#include "engine/core/Engine.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/TextResources.h"

namespace hl {

// Gets the widget's picture from PNG bytes or a resource file, at once or on demand. NameResource
// reads just the header and remembers the file; the first picture() call then has ReadNamed decode
// it. A non-empty m_Named marks a decode that is still due.
bool Texture::LoadBytes(std::span<const uint8_t> png) {
    auto img = DecodePng(png);
    if (!img) {
        Log::Error("Texture: the bytes are not a readable PNG picture");
        return false;
    }
    m_Picture = Picture::Make(std::move(*img));
    return true;
}

std::optional<std::filesystem::path> Texture::ResourceFile(std::string_view path) const {
    // Checked before the path is joined to the resource root, so a refused path never becomes a
    // file name.
    if (!TextResources::IsSafePath(path)) {
        Log::Error("Texture: refused resource path '" + std::string(path) + "'");
        return std::nullopt;
    }
    Engine* e = Engine::CurrentOrNull();
    if (!e) return std::nullopt;
    return e->resources().root() / (std::string(path) + ".png");
}

bool Texture::LoadResource(std::string_view path) {
    auto file = ResourceFile(path);
    if (!file) return false;
    auto img = ReadPng(*file);
    if (!img) {
        Log::Error("Texture: no picture at resource path '" + std::string(path) + "'");
        return false;
    }
    // SetPicture also clears m_Named; otherwise a resource named earlier would replace this
    // picture at the next picture() call.
    SetPicture(Picture::MakeCompact(std::move(*img)));
    return true;
}

bool Texture::NameResource(std::string_view path) {
    auto file = ResourceFile(path);
    if (!file) return false;
    auto head = ReadFileHead(*file, kPngHeaderBytes);
    auto header = head ? ReadPngHeader(*head) : std::nullopt;
    if (!header) {
        Log::Error("Texture: no picture at resource path '" + std::string(path) + "'");
        return false;
    }
    // The old picture is dropped only once the header has been read, so a failed call leaves the
    // texture as it was.
    m_Picture = nullptr;
    m_Named = *file;
    m_NamedWidth = static_cast<int>(header->width);
    m_NamedHeight = static_cast<int>(header->height);
    return true;
}

void Texture::ReadNamed() const {
    auto img = ReadPng(m_Named);
    if (img) m_Picture = Picture::MakeCompact(std::move(*img));
    else Log::Error("Texture: the picture at '" + m_Named.string() + "' could not be read");
    // Cleared after a failed read as well, so the error is logged once instead of at every draw.
    m_Named.clear();
}

void Texture::MakePixelPerfect() {
    // Uses the size from the header, so sizing a named picture does not decode it.
    if (!m_Named.empty()) SetSize(static_cast<float>(m_NamedWidth), static_cast<float>(m_NamedHeight));
    else if (m_Picture) SetSize(static_cast<float>(m_Picture->width()), static_cast<float>(m_Picture->height()));
}

}  // namespace hl
