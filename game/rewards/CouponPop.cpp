// CouponPop: the coupon entry, its checks before sending and its template.
#include "game/rewards/CouponPop.h"

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/rewards/CouponID.h"
#include "game/rewards/CouponManager.h"
#include "game/rewards/GoodsData.h"

namespace hl {

namespace {

// Shows one alert with an OK button in the common popup. Only the message is localized here; the
// other texts go on as keys. Without a root object or popup manager nothing is shown, and the
// caller is not told.
void Explain(const char* messageKey) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager)
        root->popupManager->CreateCommonPopup(nullptr, "", "", std::string("COMMON_ALERT"), LocalizeText(messageKey),
                                              "COMMON_OK", "");
}

}  // namespace

// The buttons and the input field call these methods by name, so a name given to Btn or
// submitMethod in BuildCouponPop must be registered here with the same spelling.
CouponPop::CouponPop() {
    RegisterMethod<CouponPop>("OnClosePopup", &CouponPop::OnClosePopup);
    RegisterMethod<CouponPop>("OnCancel", &CouponPop::OnCancel);
    RegisterMethod<CouponPop>("OnOK", &CouponPop::OnOK);
    RegisterMethod<CouponPop>("OnOKBtn", &CouponPop::OnOKBtn);
    RegisterMethod<CouponPop>("OnTest", &CouponPop::OnTest);
}

void CouponPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    if (testObj) testObj->SetActive(IsTestMode());
    if (input) input->defaultText = LocalizeText("COUPON_INPUT_HINT");
    if (AdFacade* ads = FindAdFacade()) ads->iconAdView(false);
}

// OnCancel and OnOK also come through here, so the icon ad hidden by OnOpenPopup returns on those
// ways out too.
void CouponPop::OnClosePopup() {
    RPopupController::OnClosePopup();
    if (AdFacade* ads = FindAdFacade()) ads->iconAdView(true);
}

void CouponPop::OnOKBtn() { OnOK(input ? input->value() : std::string()); }

void CouponPop::OnOK(const std::string& text) {
    // Without a Device service the network counts as reachable, and a connection that fails later
    // is told by the redeem's own report.
    Device* device = Engine::Current().GetService<Device>();
    if (device && !device->IsNetworkReachable()) {
        Explain("NETWORK_CHECK_ALERT");
        return;
    }
    // Copied before the popup closes, so the code no longer depends on the caller's string,
    // whatever closing does to the field.
    const std::string code = text;
    OnClosePopup();
    // Shown first: an answer that comes at once must find it there to hide it.
    GameBase* root = GameBase::FindInstance();
    if (root && root->loadingObj) root->loadingObj->SetLoading(true);
    // Without a user id the redeem asks for one first; when none comes it ends in the
    // network alert.
    if (CouponManager* coupons = CouponManager::Instance()) coupons->CouponCheck(code);
}

void CouponPop::OnTest() {
    if (!IsTestMode()) return;
    // The grant runs as a step of this popup; without goods data the tap does nothing.
    if (GoodsData* goods = FindGoodsData()) StartStep(goods->SetRewardItem({{kTestRow, kTestValue, ""}}, true));
}

std::unique_ptr<GameObject> BuildCouponPop() {
    using namespace art;
    auto root = GameObject::Create("CouponPop");
    CouponPop* pop = nullptr;
    GameObject* window = PopupShellOn(root.get(), pop, "card_titled", 480);
    GameObject* self = root.get();
    Caption(Text(Node(window, "Title", {0, 190}), "", 34, 0xc2185b), "COUPON_TITLE");
    auto* ment = Caption(Text(Node(window, "Ment", {0, 88}), "", 26, kInk), "COUPON_INPUT_MENT");
    ment->SetMaxWidth(520);
    Ref<Label> hint;
    pop->input = NameField(window, "CodeInput", {0, -2}, {480, 84}, 30, hint);
    pop->input->characterLimit = 32;
    // Submitting in the field calls OnOK with the text itself, while the OK button carries no text
    // and goes through OnOKBtn, which reads the field.
    pop->input->submitTarget = self;
    pop->input->submitMethod = "OnOK";
    Caption(Btn(window, "OkBtn", {-130, -112}, {240, 84}, kPink, self, "OnOKBtn", "", 30), "COMMON_OK");
    Caption(Btn(window, "CancelBtn", {130, -112}, {240, 84}, kGrey, self, "OnCancel", "", 30), "COMMON_CANCEL");
    // Created hidden; OnOpenPopup sets it anew at each opening.
    GameObject* test = Node(window, "TestGroup", {0, -194}, false);
    Btn(test, "TestBtn", {0, 0}, {300, 64}, 0x7e57c2, self, "OnTest", "test reward", 26);
    pop->testObj = test;
    return root;
}

}  // namespace hl
