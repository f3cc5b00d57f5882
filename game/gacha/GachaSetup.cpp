// GachaSetup: the gacha scene.
#include "game/gacha/GachaSetup.h"

#include "game/GameCatalog.h"
#include "game/gacha/GotyaSceneManager.h"

namespace hl {

void InstallGacha(GameCatalog& catalog) {
    catalog.AddControllerScene<GotyaSceneManager>({CommonDefine::eScene::Scene_Gotya});
}

}  // namespace hl
