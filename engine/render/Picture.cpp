// Picture ids and construction.
#include "engine/render/Picture.h"

#include <atomic>

namespace hl {

namespace {
std::atomic<uint64_t> g_NextPictureId{1};
}

Picture::Picture(Image image)
    : m_Image(std::move(image)), m_Width(m_Image.width), m_Height(m_Image.height), m_Id(g_NextPictureId++) {}

Picture::Picture(int width, int height, PictureSlices slices)
    : m_Width(width), m_Height(height), m_Slices(std::make_unique<const PictureSlices>(std::move(slices))),
      m_Id(g_NextPictureId++) {}

std::shared_ptr<const Picture> Picture::Make(Image image) { return std::make_shared<const Picture>(std::move(image)); }

std::shared_ptr<const Picture> Picture::MakeSliced(int width, int height, PictureSlices slices) {
    return std::make_shared<const Picture>(width, height, std::move(slices));
}

}  // namespace hl
