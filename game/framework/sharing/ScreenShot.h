// screenShot: takes the picture a share posts: the screen as it stands, within the box of the
// object's collider (else boxSize) centred on its object, drawn offscreen at reference size
// (720 x 1280 units: one unit, one pixel).
//
// Rules: a capture stays in memory (alpha 255, so it encodes as RGB) unless a file capture is
// asked for: then its PNG goes to "{data folder}/screen_{w}x{h}_{local time}.png". The object's
// ShotCamera, when it has one, is sized to the box and switched on only for the capture.
// Without an interface system (headless tools) a capture answers nothing.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace hl {

// The capture's own camera: its orthographic size is the box height over 1280.
class ShotCamera : public ComponentT<ShotCamera> {
public:
    float orthographicSize = 1;
};

// A capture as a sprite: the whole picture, pivot at its centre.
struct ShotSprite {
    PicturePtr texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    explicit operator bool() const { return texture != nullptr; }
};

class screenShot : public ComponentT<screenShot> {
public:
    static constexpr float kReferenceHeight = 1280;

    Vec2 boxSize{720, 1280};  // the box when the object has no collider
    int resWidth = 2550;      // the last capture's size
    int resHeight = 3300;
    bool takeHiResShot = false;

    // The picture now, or nullptr when the screen cannot be drawn.
    PicturePtr takeScreenShotTexture();
    ShotSprite takeScreenShotSprite();
    // A capture written as a PNG file (its path logged); nothing when it could not be written.
    ShotSprite takeScreenShotFile();
    // Where a capture of this size taken now goes.
    static std::string ScreenShotName(int width, int height);
    // A file capture at the end of this frame.
    void TakeHiResShot() { takeHiResShot = true; }
    static void setCaremaSize(ShotCamera* camera, float boxYsize);

    // The path of the last file capture; empty before one.
    const std::string& lastFile() const { return m_LastFile; }

protected:
    void LateUpdate() override;

private:
    std::string m_LastFile;
};

}  // namespace hl
