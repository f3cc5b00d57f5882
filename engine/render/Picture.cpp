// Picture ids and construction.
#include "engine/render/Picture.h"

#include <atomic>

namespace hl {

namespace {
std::atomic<uint64_t> g_NextPictureId{1};
}

Picture::Picture(Image image) : m_Image(std::move(image)), m_Id(g_NextPictureId++) {}

std::shared_ptr<const Picture> Picture::Make(Image image) { return std::make_shared<const Picture>(std::move(image)); }

}  // namespace hl
