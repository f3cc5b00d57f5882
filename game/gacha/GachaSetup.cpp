// GachaSetup: the gacha scene and the heroine's room in the wait room.
#include "game/gacha/GachaSetup.h"

#include "game/GameCatalog.h"
#include "game/gacha/DecoSliderScene.h"
#include "game/gacha/GotyaScene.h"
#include "game/gacha/MyRoomScene.h"
#include "game/hub/WaitRoomAddOns.h"

namespace hl {

void InstallGacha(GameCatalog& catalog) {
    catalog.AddScene(CommonDefine::eScene::Scene_Gotya, BuildGotyaScene);
    WaitRoomAddOns::Add(catalog, AddMyRoomToWaitRoom);
    InstallDecoSlider(catalog);
}

}  // namespace hl
