// GachaServices: the share as the album sees it: the save's owned lists against the value tables.
#include "game/gacha/GachaServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/gacha/DecoSlider.h"
#include "game/hub/AlbumDecoShare.h"

namespace hl {

namespace {
class RoomDecoShare : public AlbumDecoShare {
public:
    double GetCurDecoPercent() override { return static_cast<double>(DecoSlider::ComputeCurPercent()); }
};
}  // namespace

void RegisterGachaServices(Engine& engine) { engine.SetService<AlbumDecoShare>(std::make_shared<RoomDecoShare>()); }

}  // namespace hl
