// RewardsSetup: the rewards' scenes, templates, wait-room add-ons and root objects.
#include "game/rewards/RewardsSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameCatalog.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/testtools/TestPages.h"
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomAddOns.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/AttendanceHub.h"
#include "game/rewards/ChargeShop.h"
#include "game/rewards/CheckCouponManager.h"
#include "game/rewards/CouponID.h"
#include "game/rewards/CouponManager.h"
#include "game/rewards/CouponPop.h"
#include "game/rewards/CouponSample.h"
#include "game/rewards/DailyAttendancePop.h"
#include "game/rewards/DailyMission.h"
#include "game/rewards/GoodsData.h"
#include "game/rewards/PackageScreens.h"
#include "game/rewards/RInappManager.h"
#include "game/rewards/RewardScreens.h"
#include "game/rewards/SpecialAttendance.h"
#include "game/rewards/SpecialReward.h"
#include "game/rewards/TimeEventCheckManager.h"
#include "game/rewards/TimeEventManager.h"

namespace hl {

void InstallRewards(GameCatalog& catalog) {
    TemplateRegistry& templates = catalog.templates();
    using eWaitRoomPopType = WaitRoomSceneManager::eWaitRoomPopType;
    // The attendance and mission popups the wait room places in its popup list.
    templates.Register(SpecialAttendancePop::kTemplatePath, BuildSpecialAttendancePop);
    templates.Register(SpecialAttendPrizePop::kTemplatePath, BuildSpecialAttendPrizePop);
    templates.Register(DailyAttendancePop::kTemplatePath, BuildDailyAttendancePop);
    templates.Register(SpecialRewardPop::kTemplatePath, BuildSpecialRewardPop);
    templates.Register(DailyMissionPop::kTemplatePath, BuildDailyMissionPop);
    // The package popups by slot, the shop's package group, the pass widget and the listener.
    templates.Register(WaitRoomSceneManager::SlotTemplatePath(eWaitRoomPopType::PackagePop), BuildPackagePop);
    templates.Register(WaitRoomSceneManager::SlotTemplatePath(eWaitRoomPopType::OneWeekEventPop), BuildOneWeekEventPop);
    templates.Register(WaitRoomSceneManager::SlotTemplatePath(eWaitRoomPopType::EverydayPKPop), BuildEveryDayGoldPKPop);
    templates.Register(kChargePKGroupTemplatePath, BuildChargePKGroup);
    WaitRoomAddOns::Add(catalog, AddPackagesToWaitRoom);
    // The marks of the mission buttons and the outside place's daily mission popup.
    WaitRoomAddOns::Add(catalog, [](WaitRoomSceneParts& parts) {
        DailyMissionPop* daily = AddAttendanceToWaitRoom(
            {.templates = parts.root, .dailyMissionBtn = parts.Button("DailyMissionBtn"), .rewardBtn = parts.Button("RewardBtn")});
        if (parts.outSide && daily) parts.outSide->dailyMissionPop = daily;
    });
    Engine& engine = catalog.engine();
    templates.Register(MainSceneManager::kCouponPopupPath, BuildCouponPop);
    templates.Register(shop::kTemplatePath, shop::BuildChargeGoodsPop);
    // The clients' sample screens: a scene of their own, outside the game's scene list.
    catalog.AddSampleScene(sampleManager::kSceneName, BuildCouponSampleScene);
    TestPages::Of(engine).Add("Coupons and events", BuildCouponSamplePage);
    catalog.AddRootSlot([](Scene&, GameObject& rootObj, GameBase& root) {
        auto* goods = rootObj.AddComponent<GoodsData>();
        if (root.dataManager) root.dataManager->goodsData = goods;
        auto* inApp = rootObj.AddComponent<RInappManager>();
        // The boy-ticket popup a ticket bought outside the wait room opens.
        TemplateRegistry& registry = Engine::Current().templates();
        const std::string ticketPath = WaitRoomSceneManager::SlotTemplatePath(WaitRoomSceneManager::eWaitRoomPopType::InviteTicketUsePop);
        if (registry.Has(ticketPath)) {
            GameObject* ticketPop = registry.Instantiate(ticketPath, art::Node(&rootObj, "InvitePopupTemplates"));
            ticketPop->SetActive(false);
            inApp->boyTicketPop = ticketPop->GetComponent<RPopupController>();
        }
        BuildRewardPopups(art::Node(&rootObj, "RewardPopupTemplates"), *goods);
        // The currency shop the top bar, the title and the gold-shortage prompt open.
        if (root.goodsManager)
            root.goodsManager->goodsPop = shop::PlaceChargeGoodsPop(art::Node(&rootObj, "ShopTemplates"), goods->basicRewardPop.get());
        if (root.topBarManager && root.goodsManager) AttachGoodsContents(*root.topBarManager, *root.goodsManager);
        // The clients first: their listeners find them when they switch on.
        rootObj.AddComponent<CouponID>();
        auto* coupons = rootObj.AddComponent<CouponManager>();
        auto* events = rootObj.AddComponent<TimeEventManager>();
        rootObj.AddComponent<CheckCouponManager>()->couponManager = coupons;
        auto* eventRewards = rootObj.AddComponent<TimeEventCheckManager>();
        eventRewards->timeEventManager = events;
        eventRewards->rewardPop = goods->basicRewardPop;
    });
}

}  // namespace hl
