// RewardScreens: the scene data of the rewards on the root object: the two reward popup
// templates and the top bar's currency counter with its change flashes.
#pragma once

namespace hl {

class GameObject;
class GoodsData;
class RGoodsManager;
class TopBarManager;

// Builds the templates (switched off) under `templates` and hands them to the granter.
void BuildRewardPopups(GameObject* templates, GoodsData& goods);
// Puts the counter on the top bar's goods group and gives it to the goods manager.
void AttachGoodsContents(TopBarManager& bar, RGoodsManager& goods);

}  // namespace hl
