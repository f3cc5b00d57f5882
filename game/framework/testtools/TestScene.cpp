// The date preview: whole-day moves from the clock's current date.
#include "game/framework/testtools/TestScene.h"

#include <algorithm>
#include <string>

#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/clock/TimeCheckManager.h"

namespace hl {

TestScene::TestScene() {
    using Self = TestScene;
    RegisterMethod<Self>("OnPlusDay", &Self::OnPlusDay);
    RegisterMethod<Self>("OnMinusDay", &Self::OnMinusDay);
    RegisterMethod<Self>("OnResetDay", &Self::OnResetDay);
    RegisterMethod<Self>("OnNextScene", &Self::OnNextScene);
}

// A missing root, a missing clock, an empty text and a text that does not parse all give the
// minimum date, so callers get a date in every case.
DateTime TestScene::GetDateTime() const {
    GameBase* root = GameBase::FindInstance();
    RConditionManager* clock = root ? root->conditionManager.get() : nullptr;
    const std::string text = clock ? clock->curServerTime() : std::string();
    if (text.empty()) return MinDateTime();
    return ParseDateText(text).value_or(MinDateTime());
}

void TestScene::SetCurDate() {
    if (Label* label = curDateLabel.get()) label->SetText(FormatDateText(GetDateTime()));
}

void TestScene::ShowSaveDate() {
    if (Label* label = settingLabel.get()) label->SetText(FormatDateText(m_SaveDate));
}

// The shift is counted from the clock's date, not from the last preview. With the clock on 10 May,
// two plus taps make day 2 and show 12 May; a minus tap then makes day 1 and shows 11 May.
void TestScene::MoveDay(int step) {
    if (!IsTestMode()) return;
    day += step;
    // No date before the minimum date exists; the preview stops there.
    m_SaveDate = std::max(MinDateTime(), AddDays(GetDateTime(), day));
    SetCurDate();
    ShowSaveDate();
}

// The count goes back to 0 as well, so the next tap moves one day from the clock's date.
void TestScene::OnResetDay() {
    if (!IsTestMode()) return;
    m_SaveDate = GetDateTime();
    ShowSaveDate();
    SetCurDate();
    day = 0;
}

// The date is handed over before the scene change starts. It is the minimum date until a day move
// or a reset has set it. Outside test mode only the hand-over is skipped, and the scene still
// changes.
void TestScene::OnNextScene() {
    GameBase* root = GameBase::FindInstance();
    if (!root) return;
    if (TimeCheckManager* deadlines = root->timeCheckManager.get(); deadlines && IsTestMode())
        deadlines->testDateTime = m_SaveDate;
    if (RSceneManager* scenes = root->sceneManager.get()) scenes->OnChangeScene(CommonDefine::eScene::Scene_Intro, false);
}

}  // namespace hl
