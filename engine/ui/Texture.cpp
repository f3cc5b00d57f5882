// Texture loading from bytes and resources.
#include "engine/ui/Texture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextResources.h"

namespace hl {

bool Texture::LoadBytes(std::span<const uint8_t> png) {
    auto img = DecodePng(png);
    if (!img) {
        Log::Error("Texture: the bytes are not a readable PNG picture");
        return false;
    }
    m_Picture = Picture::Make(std::move(*img));
    return true;
}

bool Texture::LoadResource(std::string_view path) {
    if (!TextResources::IsSafePath(path)) {
        Log::Error("Texture: refused resource path '" + std::string(path) + "'");
        return false;
    }
    Engine* e = Engine::CurrentOrNull();
    if (!e) return false;
    auto file = e->resources().root() / (std::string(path) + ".png");
    auto img = ReadPng(file);
    if (!img) {
        Log::Error("Texture: no picture at resource path '" + std::string(path) + "'");
        return false;
    }
    m_Picture = Picture::Make(std::move(*img));
    return true;
}

void Texture::MakePixelPerfect() {
    if (m_Picture) SetSize(static_cast<float>(m_Picture->width()), static_cast<float>(m_Picture->height()));
}

}  // namespace hl
