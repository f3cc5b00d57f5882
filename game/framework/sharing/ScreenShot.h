// screenShot: takes the picture a share posts: the screen as it stands, within the box of the
// component's own size centred on its object, drawn offscreen at reference size.
//
// Rules: the picture stays in memory (alpha 255, so it encodes as RGB); nothing is written to
// the device's storage. Without an interface system (headless tools) it answers nothing.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace hl {

class screenShot : public ComponentT<screenShot> {
public:
    Vec2 boxSize{720, 1280};

    // The picture now, or nullptr when the screen cannot be drawn.
    PicturePtr takeScreenShotTexture();
};

}  // namespace hl
