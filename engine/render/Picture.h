// Picture: an immutable RGBA image shared by widgets, the draw list and the backends.
// Each picture has a process-unique id, so a backend can keep one uploaded texture per
// picture and drop it when the last owner lets the picture go.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/image/Image.h"

namespace hl {

class Picture {
public:
    static std::shared_ptr<const Picture> Make(Image image);

    const Image& image() const { return m_Image; }
    int width() const { return m_Image.width; }
    int height() const { return m_Image.height; }
    uint64_t id() const { return m_Id; }

    explicit Picture(Image image);

private:
    Image m_Image;
    uint64_t m_Id;
};

using PicturePtr = std::shared_ptr<const Picture>;

}  // namespace hl
