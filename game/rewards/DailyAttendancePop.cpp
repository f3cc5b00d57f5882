// DailyAttendancePop: the threshold and day test, the prize, the greeting boy and the video.
#include "game/rewards/DailyAttendancePop.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"
#include "game/playerdata/TableText.h"
#include "game/rewards/AttendanceSupport.h"
#include "game/rewards/SpecialAttendance.h"

namespace hl {

using namespace attendance;
using CommonDefine::eCharacterType;
using CommonDefine::eGoodsType;

// Pays a daily prize as the popup opens and shows it beside a randomly picked boy. OnOpenPopup
// runs the SetReward without arguments, which marks the day, reads the prize through LoadPrize,
// pays it through the overload that takes a kind and an amount, and uploads the save; SetBoy then
// fills the figure and his greeting. A watched video comes back through OnVideoComplete into the
// same SetReward, so the second payment takes the same path before the popup closes.
DailyAttendancePop::DailyAttendancePop() {
    RegisterMethod("OnShowAD", &DailyAttendancePop::OnShowAD);
    RegisterMethod("OnClosePopup", &DailyAttendancePop::OnClosePopup);
}

// A count of 4 still answers false; from 5 on the day key decides. Without UI data the answer is
// false.
bool DailyAttendancePop::CheckMenuallyConditionCheck() {
    UIData* ui = Ui();
    if (!ui || ui->GetSpecialAttendanceRewardCount() <= SPECIAL_ATTENDANCE_LAST_COUNT) return false;
    return IsNewAttendanceDay(REWARD_CHECK_KEY);
}

void DailyAttendancePop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    // Opened by hand before the server time is known, it could pay a day it cannot mark.
    if (!ServerTimeKnown()) {
        OnClosePopup();
        return;
    }
    SetReward();
    SetBoy();
}

void DailyAttendancePop::SetPanelDepth(int depth) {
    RPopupController::SetPanelDepth(depth);
    if (Panel* panel = characterPanel.get()) panel->depth = depth + 1;
}

// The table is read afresh at each call, from the folder of the current language. Callers see a
// missing table as two empty texts, which parse as no goods kind, so nothing is paid.
DailyAttendancePop::Prize DailyAttendancePop::LoadPrize() {
    DataManager* data = DataManager::Find();
    if (!data) return {};
    const nlohmann::json table = data->GetJsonData(SaveText::Format(DAILY_REWARD_FILE_PATH, {GameLanguageFolder()}));
    if (!table.is_object() || !table.contains("PrizeType") || !table.contains("Value")) {
        Log::Error("DailyAttendancePop: the daily prize table has no PrizeType and Value");
        return {};
    }
    return {TableText::UnquotedText(table["PrizeType"]), TableText::UnquotedText(table["Value"])};
}

void DailyAttendancePop::SetReward() {
    SaveAttendanceDay(REWARD_CHECK_KEY);
    const Prize prize = LoadPrize();
    // The kind goes into a text key before translation: "Gold" looks up "GOODS_NAME_Gold".
    const std::string name = LocalizeText(SaveText::Format(REWARD_NAME, {prize.type}));
    if (auto type = ParseEnum<eGoodsType>(prize.type))
        SetReward(*type, prize.value);
    else
        Log::Error("DailyAttendancePop: [" + prize.type + "] is no kind of goods");
    if (Label* label = rewardLabel.get())
        label->SetText(SaveText::Format(LocalizeText("DAILY_ATTENDANCE_REWARD"), {name, prize.value}));
    // Comes last, so the upload carries both the day mark and the payment.
    SaveCloud();
}

void DailyAttendancePop::SetBoy() {
    // The + 1 keeps boy_6 in the draw, as Range leaves out its upper end. The cast relies on the
    // six boys having consecutive values.
    m_Boy = static_cast<eCharacterType>(
        Engine::Current().random().Range(EnumValue(eCharacterType::boy_1), EnumValue(eCharacterType::boy_6) + 1));
    if (Label* ment = boyMentLabel.get())
        ment->SetText(LocalizeText(SaveText::Format(BOY_MENT, {EnumName(m_Boy)})));
    GameObject* root = characterRoot.get();
    // Without a root there is no figure, but the greeting above is already set and the prize
    // already paid.
    GameObject* figure = root ? MakeFigure(m_Boy, root) : nullptr;
    if (auto* boy = figure ? figure->GetComponent<BoyObjectUnit>() : nullptr) {
        boy->SetPose(CommonDefine::eBoyPoseType::Pose_WholeBody, false);
        boy->SetEmotion(0);
    }
}

void DailyAttendancePop::OnShowAD() {
    using Self = DailyAttendancePop;
    ShowVideoThroughFields(this, &Self::EventVideoComplete, &Self::OnVideoComplete, &Self::EventVideoCancel,
                           &Self::OnVideoCancel);
}

void DailyAttendancePop::OnVideoComplete() {
    // Both callbacks are dropped before paying, so neither stays set for a later video.
    EventVideoComplete = nullptr;
    EventVideoCancel = nullptr;
    SetReward();
    OnClosePopup();
    Notice(LocalizeText("AD_ALERT"));
}

// The popup stays open and nothing is paid, so the video can be started again.
void DailyAttendancePop::OnVideoCancel() {
    EventVideoComplete = nullptr;
    EventVideoCancel = nullptr;
}

void DailyAttendancePop::DailyReward() {
    const Prize prize = LoadPrize();
    if (auto type = ParseEnum<eGoodsType>(prize.type)) SetReward(*type, prize.value);
}

void DailyAttendancePop::SetReward(eGoodsType _type, const std::string& _value) {
    if (RGoodsManager* goods = Goods()) goods->SetGoodsValue(_type, _value);
}

}  // namespace hl
