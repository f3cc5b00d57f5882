// RewardsSetup: the reward granter, the product catalogue, the reward popups and the top bar's
// counter on the root; the attendance and mission popups by path.
#include "game/rewards/RewardsSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "game/GameCatalog.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameBase.h"
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomAddOns.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/AttendanceHub.h"
#include "game/rewards/DailyMission.h"
#include "game/rewards/GoodsData.h"
#include "game/rewards/RInappManager.h"
#include "game/rewards/RewardAds.h"
#include "game/rewards/RewardScreens.h"

namespace hl {

RewardAds* FindRewardAds() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<RewardAds>() : nullptr;
}

Event<int>* OfferwallSuccessEvent() {
    RewardAds* ads = FindRewardAds();
    return ads ? &ads->OfferwallSuccess() : nullptr;
}

void InstallRewards(GameCatalog& catalog) {
    RegisterAttendanceTemplates(catalog.engine());
    // The marks of the mission buttons and the outside place's daily mission popup.
    WaitRoomAddOns::Add(catalog, [](WaitRoomSceneParts& parts) {
        DailyMissionPop* daily = AddAttendanceToWaitRoom(
            {.templates = parts.root, .dailyMissionBtn = parts.Button("DailyMissionBtn"), .rewardBtn = parts.Button("RewardBtn")});
        if (parts.outSide && daily) parts.outSide->dailyMissionPop = daily;
    });
    catalog.AddRootSlot([](Scene&, GameObject& rootObj, GameBase& root) {
        auto* goods = rootObj.AddComponent<GoodsData>();
        if (root.dataManager) root.dataManager->goodsData = goods;
        auto* inApp = rootObj.AddComponent<RInappManager>();
        // The boy-ticket popup a ticket bought outside the wait room opens.
        TemplateRegistry& templates = Engine::Current().templates();
        const std::string ticketPath = WaitRoomSceneManager::SlotTemplatePath(WaitRoomSceneManager::eWaitRoomPopType::InviteTicketUsePop);
        if (templates.Has(ticketPath)) {
            GameObject* ticketPop = templates.Instantiate(ticketPath, art::Node(&rootObj, "InvitePopupTemplates"));
            ticketPop->SetActive(false);
            inApp->boyTicketPop = ticketPop->GetComponent<RPopupController>();
        }
        BuildRewardPopups(art::Node(&rootObj, "RewardPopupTemplates"), *goods);
        if (root.topBarManager && root.goodsManager) AttachGoodsContents(*root.topBarManager, *root.goodsManager);
    });
}

}  // namespace hl
