// screenShot: the share picture from the offscreen capture, as a texture, sprite or file.
#include "game/framework/sharing/ScreenShot.h"

#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "engine/ui/Collider.h"
#include "engine/ui/UISystem.h"
#include "game/framework/vocabulary/DateText.h"

namespace hl {

namespace {

// "yyyy-MM-dd_HH-mm-ss" from the saved form "MM/dd/yyyy HH:mm:ss".
std::string FileStamp(DateTime t) {
    // The pieces are cut at fixed positions: "03/07/2024 09:05:02" becomes "2024-03-07_09-05-02".
    // A change to the saved form breaks these offsets. The slashes must go, as they would split
    // the path.
    const std::string s = FormatDateText(t);
    return s.substr(6, 4) + "-" + s.substr(0, 2) + "-" + s.substr(3, 2) + "_" + s.substr(11, 2) + "-" + s.substr(14, 2) +
           "-" + s.substr(17, 2);
}

}  // namespace

// A box 1280 high gives 1, one 640 high gives 0.5.
void screenShot::setCaremaSize(ShotCamera* camera, float boxYsize) {
    if (camera) camera->orthographicSize = boxYsize / kReferenceHeight;
}

PicturePtr screenShot::takeScreenShotTexture() {
    UISystem* ui = UISystem::Current();
    if (!ui) {
        Log::Warning("takeScreenShotTexture: no interface to draw");
        return nullptr;
    }
    Vec2 size = boxSize;
    // A collider with a zero side is ignored and boxSize is used.
    if (auto* box = gameObject()->GetComponent<Collider>(); box && box->size.x > 0 && box->size.y > 0) size = box->size;
    // Fractions are cut off here, and the rectangle below uses the whole numbers, so the capture
    // and the file name agree on the size.
    resWidth = static_cast<int>(size.x);
    resHeight = static_cast<int>(size.y);
    ShotCamera* camera = gameObject()->GetComponent<ShotCamera>();
    setCaremaSize(camera, static_cast<float>(resHeight));
    if (camera) camera->SetEnabled(true);
    // The rectangle is given by its lower-left corner, in screen units around the centre.
    const Vec2 centre = gameObject()->WorldPosition();
    // A 720 x 1280 box centred on (0, 0) starts at (-360, -640). Converting before halving keeps
    // the half unit of an odd size.
    const Rect rect{centre.x - static_cast<float>(resWidth) / 2, centre.y - static_cast<float>(resHeight) / 2,
                    static_cast<float>(resWidth), static_cast<float>(resHeight)};
    std::optional<Image> image = ui->CaptureRect(rect);
    // The camera goes off before the result is tested, so a failed capture does not leave it on.
    if (camera) camera->SetEnabled(false);
    if (!image) return nullptr;
    return Picture::Make(std::move(*image));
}

ShotSprite screenShot::takeScreenShotSprite() {
    ShotSprite sprite;
    sprite.texture = takeScreenShotTexture();
    if (sprite.texture)
        sprite.rect = {0, 0, static_cast<float>(sprite.texture->image().width), static_cast<float>(sprite.texture->image().height)};
    return sprite;
}

ShotSprite screenShot::takeScreenShotFile() {
    ShotSprite sprite = takeScreenShotSprite();
    if (!sprite) return sprite;
    if (Engine::Current().dataDir().empty()) {
        Log::Error("takeScreenShotFile: no data folder to write to");
        return {};
    }
    // The name can only be built after the capture, which sets resWidth and resHeight.
    const std::string path = ScreenShotName(resWidth, resHeight);
    std::vector<uint8_t> png;
    std::FILE* file = nullptr;
    // The file is opened only once encoding has succeeded, so a failed encode leaves no empty file
    // behind.
    if (EncodePng(sprite.texture->image(), png, false) && (file = std::fopen(path.c_str(), "wb"))) {
        const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
        // fclose stands first so that the file is closed even after a short write; it also
        // flushes, so its own failure counts as a failed write.
        if (std::fclose(file) == 0 && written) {
            m_LastFile = path;
            Log::Info("Took screenshot to: " + path);
            return sprite;
        }
    }
    Log::Error("takeScreenShotFile: could not write " + path);
    // The picture is dropped although it was taken: a non-empty answer means the file was written.
    return {};
}

std::string screenShot::ScreenShotName(int width, int height) {
    Engine& engine = Engine::Current();
    return engine.dataDir().string() + "/screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" +
           FileStamp(engine.wallClock().Now()) + ".png";
}

void screenShot::LateUpdate() {
    if (!takeHiResShot && !Engine::Current().input().KeyWentDown('k')) return;
    // Cleared before the capture, so one request makes one attempt even if writing fails.
    takeHiResShot = false;
    takeScreenShotFile();
}

}  // namespace hl
