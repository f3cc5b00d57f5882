// GotyaSceneManager: the controller of the gacha scene. It runs every draw: a single draw for
// 1 ticket, a six-draw for 5, a free single draw for the daily free draws; per draw a
// weighted choice of the prize kind, after which that kind's pool picks the prize; at the
// batch's end the pools' save, the spending, the gacha mission and the cloud upload; then the
// result and, for a paid batch, one video redraw of the same size, which first takes the
// batch's prizes back.
//
// Rules: a batch is a step that draws one prize per frame. From a draw button until the batch
// ends (OK, a cancelled or never-shown redraw video, the ticket alert's OK, an empty batch)
// the back key is blocked; the draw buttons are off while drawing and under the result
// panel while it shows. Test mode is the root's. Main thread only.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "game/framework/root/Singleton.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/SaveKey.h"

namespace hl {

class GotyaResultController;
class TurtlActionController;
class GotyaDailyBonusController;
class GotyaDecoItemManager;
class GotyaAlbumKeyManager;
class GotyaSpecialClothManager;
class GotyaInviteTicketManager;
class GotyaDecoInteriorManager;

class GotyaSceneManager : public Singleton<GotyaSceneManager, RSceneController> {
public:
    using eGotyaItemType = CommonDefine::eGotyaItemType;

    static constexpr int GOTYA_ONCE = 1;
    static constexpr int GOTYA_MULTIPLE = 6;
    static constexpr int MULTIPLE_TICKET_COUNT = 5;
    static constexpr const char* CAN_MULTIPLE = "canMulti";
    static inline const SaveKey<bool> kCanMultiple{CAN_MULTIPLE, true};
    static constexpr const char* GOTYA_SOUND = "effect_gachamachine";

    bool isTestMode = false;
    Ref<GotyaResultController> gotyaResultCtrl;
    Ref<TurtlActionController> turtleActionCtrl;
    Ref<GotyaDailyBonusController> bonusCtrl;
    Ref<GotyaDecoItemManager> decoItemMngr;
    Ref<GotyaAlbumKeyManager> albumKeyMngr;
    Ref<GotyaSpecialClothManager> specialClothMngr;
    Ref<GotyaInviteTicketManager> inviteTicketMngr;
    Ref<GotyaDecoInteriorManager> interiorMngr;
    Ref<GameObject> gotyaLoadingObj;
    Ref<GameObject> testRateObj;
    bool isShowMovAdBtn = false;
    std::vector<eGotyaItemType> curGotyaItemTypeList;
    std::string m_CurGotyaCount = "0";
    bool m_IsUseGotYaBtn = true;
    eGotyaItemType defaultGotyaItemType = eGotyaItemType::AlbumKey;
    int curGotyaCount = 0;
    std::function<void()> eventMovComplete;
    std::function<void()> eventMovCancel;

    GotyaSceneManager();

    void SceneEnable() override;

    void OnGotyaOnceBtn();
    void OnGotyaMultipleBtn();
    void OnGotyaOnceFreeBtn();
    bool IsUseGotyaBtn() const { return m_IsUseGotYaBtn; }
    void UseBtnEnable(bool _isEnable) { m_IsUseGotYaBtn = _isEnable; }
    void CheckGotyaCount(int _count, bool _isFree);
    Step StartGotya(int _count, bool _isFree);
    Step GotyaStart(int _count);
    void SaveGotyaResult(eGotyaItemType _type);
    void DoShowResultEffect();
    void GotyaEnd();
    void OnGotyaAlertOK();
    // The ticket alert's second button and the back key: no shop; the buttons and the back
    // key are free again.
    void OnGotyaAlertClose();
    // The ticket alert's other form, kept for a popup that names these methods: OK as above;
    // cancel fills the batch with the default prize kind (album keys), one per draw asked for,
    // asks the album-key pool for each and starts the mascot's result animation.
    void OnGotyaAlertPopOK();
    void OnGotyaAlertPopCancel();
    // Whether the six-draw is offered: the save key "canMulti", true when absent.
    bool IsCanMultipleGotya() const;
    void OnGotyaByMov();
    void EventMovComplete();
    void EventMovCancel();
    Step GetReward();
    static bool IsConnectNetwork();

private:
    static void SetBackBlocked(bool _isBlocked);
};

}  // namespace hl
