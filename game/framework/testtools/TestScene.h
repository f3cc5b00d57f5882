// TestScene: the tester's date preview. It shows the clock's current date and a date shifted
// by whole days, and on the way to the intro hands that date to the deadline service as its
// test date (which no deadline reads).
//
// Rules: the day moves and the hand-over act only in test mode. The buttons are bound by name
// in the scene data. Dates are shown in the saved date form.
#pragma once
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/framework/vocabulary/DateText.h"

namespace hl {

class TestScene : public ComponentT<TestScene> {
public:
    Ref<Label> curDateLabel;
    Ref<Label> settingLabel;
    DateTime m_SaveDate = MinDateTime();
    int day = 0;

    TestScene();

    // The clock's current time; the minimum date when the clock has no text.
    DateTime GetDateTime() const;
    void SetCurDate();
    void OnPlusDay() { MoveDay(1); }
    void OnMinusDay() { MoveDay(-1); }
    void OnResetDay();
    void OnNextScene();

private:
    void MoveDay(int step);
    void ShowSaveDate();
};

}  // namespace hl
