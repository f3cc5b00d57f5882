// GachaSetup: the gacha scene, the heroine's room in the wait room and the decoration bar.
#include "game/gacha/GachaSetup.h"

#include "engine/core/TemplateRegistry.h"
#include "game/framework/root/GameCatalog.h"
#include "game/gacha/DecoSliderScene.h"
#include "game/gacha/GotyaScene.h"
#include "game/gacha/MyRoomScene.h"
#include "game/hub/AlbumDecoShare.h"
#include "game/hub/WaitRoomAddOns.h"

namespace hl {

void InstallGacha(GameCatalog& catalog) {
    catalog.AddScene(CommonDefine::eScene::Scene_Gotya, BuildGotyaScene);
    WaitRoomAddOns::Add(catalog, AddMyRoomToWaitRoom);
    // The album places the bar from its template.
    catalog.templates().Register(AlbumDecoShare::kDecoSliderTemplatePath, BuildDecoSlider);
}

}  // namespace hl
