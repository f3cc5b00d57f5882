// GachaSetup: the gacha scene.
#include "game/gacha/GachaSetup.h"

#include "game/GameCatalog.h"
#include "game/gacha/GotyaScene.h"

namespace hl {

void InstallGacha(GameCatalog& catalog) { catalog.AddScene(CommonDefine::eScene::Scene_Gotya, BuildGotyaScene); }

}  // namespace hl
