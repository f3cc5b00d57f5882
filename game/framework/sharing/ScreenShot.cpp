// screenShot: the share picture from the offscreen capture.
#include "game/framework/sharing/ScreenShot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"

namespace hl {

PicturePtr screenShot::takeScreenShotTexture() {
    UISystem* ui = UISystem::Current();
    if (!ui) {
        Log::Warning("takeScreenShotTexture: no interface to draw");
        return nullptr;
    }
    // The rectangle is given by its lower-left corner, in screen units around the centre.
    const Vec2 centre = gameObject()->WorldPosition();
    const Rect box{centre.x - boxSize.x / 2, centre.y - boxSize.y / 2, boxSize.x, boxSize.y};
    std::optional<Image> image = ui->CaptureRect(box);
    if (!image) return nullptr;
    return Picture::Make(std::move(*image));
}

}  // namespace hl
