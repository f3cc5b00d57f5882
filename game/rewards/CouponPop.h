// CouponPop: the popup in which the player types a coupon code (the title's coupon button
// opens it). OK sends the code as typed to CouponManager, closes the popup and covers the
// screen with the loading overlay until CheckCouponManager hears the answer.
//
// Rules: offline, OK only explains why in the common popup and sends nothing. Without a
// service user id (none could be had at start) OK sends the code all the same: the redeem
// asks for an id again first. The test button acts in test mode only, checked when it is
// tapped; its group shows only in test mode. The house-ad icon strip hides while it is open.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/InputField.h"
#include "game/framework/screens/RPopupController.h"

namespace hl {

class CouponPop : public ComponentT<CouponPop, RPopupController> {
public:
    // The test grant: reward-table row 7 with value 1000.
    static constexpr int kTestRow = 7;
    static constexpr int kTestValue = 1000;

    Ref<GameObject> testObj;
    Ref<InputField> input;

    CouponPop();

    void OnOpenPopup() override;
    void OnClosePopup() override;
    void OnCancel() { OnClosePopup(); }
    void OnOK(const std::string& text);
    // The OK button: the field's text as typed.
    void OnOKBtn();
    void OnTest();
};

// The popup's template, registered at MainSceneManager::kCouponPopupPath.
std::unique_ptr<GameObject> BuildCouponPop();

}  // namespace hl
