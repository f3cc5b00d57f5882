// AtlasRegistry: sprite atlases as named groups of pictures, registered at run time (the demo
// builds one from generated pictures; asset bundles register theirs). An engine service.
// A sprite name that is not registered finds nothing; nothing is an error here.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/image/Image.h"
#include "engine/render/Picture.h"

namespace hl {

class Engine;

class AtlasRegistry {
public:
    // The registry of the current engine, or nullptr when none is installed.
    static AtlasRegistry* Current();

    // Adds or replaces one picture of an atlas (the atlas is made when new).
    void Add(const std::string& atlas, const std::string& sprite, PicturePtr picture);
    void Add(const std::string& atlas, const std::string& sprite, Image image);
    void RemoveAtlas(const std::string& atlas);

    PicturePtr Find(std::string_view atlas, std::string_view sprite) const;
    bool Has(std::string_view atlas, std::string_view sprite) const { return Find(atlas, sprite) != nullptr; }
    bool HasAtlas(std::string_view atlas) const { return m_Atlases.find(atlas) != m_Atlases.end(); }
    // Goes up with every change, so sprites know when to look their picture up again.
    uint64_t generation() const { return m_Generation; }

private:
    std::map<std::string, std::map<std::string, PicturePtr, std::less<>>, std::less<>> m_Atlases;
    uint64_t m_Generation = 1;
};

}  // namespace hl
