// DailyAttendancePop: once the special attendance has opened its sixth day, the hub greets the
// player once per calendar day with the fixed prize of "JsonDatas/{0}/DailyRewardData",
// presented by a boy picked at random; a rewarded video pays the prize a second time.
//
// Rules: the day is marked and the prize paid the moment the popup opens; closing pays
// nothing more. The day test runs on the server clock (false before the server time is
// known; opened by hand then, the popup closes at once and pays nothing). The boy comes from the engine's seedable random. The boy's figure is a copy of his
// figure template under characterRoot, drawn by its own panel just above the popup's.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class DailyAttendancePop : public ComponentT<DailyAttendancePop, RPopupController> {
public:
    static constexpr const char* kTemplatePath = "Prefab/Popup/WaitRoom/DailyAttendancePop";
    static constexpr const char* DAILY_REWARD_FILE_PATH = "JsonDatas/{0}/DailyRewardData";
    static constexpr const char* BOY_MENT = "DAILY_ATTENDANCE_MENT_{0}";
    static constexpr const char* REWARD_NAME = "GOODS_NAME_{0}";
    static constexpr const char* REWARD_CHECK_KEY = "DailyAttendDay";
    // The daily attendance starts once the special-attendance count is above this.
    static constexpr int SPECIAL_ATTENDANCE_LAST_COUNT = 4;

    Ref<Label> rewardLabel;
    Ref<Label> boyMentLabel;
    Ref<GameObject> characterRoot;
    Ref<Panel> characterPanel;
    std::function<void()> EventVideoComplete;
    std::function<void()> EventVideoCancel;
    // The boy of this opening (Undefine until SetBoy).
    CommonDefine::eCharacterType m_Boy = CommonDefine::eCharacterType::Undefine;

    DailyAttendancePop();

    bool CheckMenuallyConditionCheck() override;
    void OnOpenPopup() override;
    void SetPanelDepth(int depth) override;
    // Marks the day, pays the prize, writes the label and uploads the save.
    void SetReward();
    void SetBoy();
    void OnShowAD();
    void OnVideoComplete();
    void OnVideoCancel();
    // Reads the table and pays its prize once more, nothing else.
    void DailyReward();
    void SetReward(CommonDefine::eGoodsType _type, const std::string& _value);

    // The table's prize kind and amount (both as text); empty texts when the table is missing.
    struct Prize {
        std::string type;
        std::string value;
    };
    static Prize LoadPrize();
};

}  // namespace hl
