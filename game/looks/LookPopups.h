// LookPopups: the popups of the look shops: the purchase confirmation every shop shares, the
// look-changed popup with its share for gold, and the date-open notice of a couple look.
//
// Rules: each is a template the opener fills before it opens; the popup manager opens a copy,
// so every opening starts from the template with the opener's values. The look-changed popup
// pays its share gold only for the result of its own post, and once per opening; a failed or
// cancelled post pays nothing and leaves the button. Its picture stays in memory, so the
// storage permission is asked only when the poster says its pictures need the storage; then the
// post waits for the grant (the permission popup answers only once granted). Main thread only.
#pragma once
#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Picture.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class screenShot;

class BuyItemConfirmPop : public ComponentT<BuyItemConfirmPop, RPopupController> {
public:
    Ref<Label> itemNameLabel;
    Ref<Label> sellPriceLabel;
    Ref<Label> originPriceLabel;
    Ref<Sprite> iconSprite;
    Ref<Sprite> frameSprite;
    Ref<Sprite> frameTagSprite;
    // When set, OK also reports a retention event named after the item.
    std::string adjustKey;

    BuyItemConfirmPop();

    void OnOpenPopup() override;
    // Sends sendMsgMethodName to sendMsgObject, then closes.
    void OnOk();
    void OnCancel();
};

class ChangeLookPop : public ComponentT<ChangeLookPop, RPopupController> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using eCouplePoseType = CommonDefine::eCouplePoseType;
    enum class eShowType { girl = 0, boy = 1, couple = 2, specialLookBoy = 3, specialLookGirl = 4, MAXCOUNT = 5, Undefine = 6 };
    enum class eGridObjType { girlGrid = 0, boyGrid = 1 };

    // Filled by the opener.
    Ref<Label> itemName;
    Ref<Label> attractionLabel;
    int twitterValue = 0;
    eCharacterType changeLookBoyType = eCharacterType::Undefine;
    eShowType showType = eShowType::Undefine;

    // Template data. girlUnitData empty: the heroine's figure template.
    Ref<GameObject> girlUnitData;
    Ref<GameObject> girlRoot;
    Ref<GameObject> boyRoot;
    std::array<Ref<GameObject>, 2> gridObj;  // by eGridObjType
    Ref<Grid> characterGrid;
    Ref<Grid> btnGrid;
    Ref<GameObject> twitterBtn;
    Ref<Label> shareValueLabel;
    Ref<screenShot> shareScreenShot;
    eCouplePoseType curCouplePoseType = eCouplePoseType::Undefine;
    std::string m_TwitterShareMent;

    ChangeLookPop();

    void OnOpenPopup() override;
    void OnClosePopup() override;
    // The share button: the picture now, then the post (after the permission where needed).
    void OnShareTwitter();
    // Posts the message with the picture taken at the share button; called by name too.
    void OnShareTwitterOK();
    // The poster's result of a post.
    void OnShareSuccess(int postId, bool ok);

    GameObject* SetShowGirlLookChange(bool isCouple);
    GameObject* SetShowBoyLookChange(bool isCouple);
    void SetShowCoupleLookChange();

    // The share message of a show type: the key and "SHARE_URL_ALL", localized, then filled.
    static std::string ShareMessage(eShowType type, const std::string& lookName, const std::string& attraction,
                                    eCharacterType boy);
    // The post whose result is awaited; 0 when none.
    int postId() const { return m_PostId; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PicturePtr m_SharePicture;
    int m_PostId = 0;
    bool m_Paid = false;
};

class DateOpenAlertPop : public ComponentT<DateOpenAlertPop, RPopupController> {
public:
    static constexpr const char* kBoyPictureHeader = "ch_p6_{0}";

    CommonDefine::eCharacterType openDateBoy = CommonDefine::eCharacterType::Undefine;
    int dateIndex = 1;  // counted from 1
    Ref<Label> alertLabel;
    Ref<Sprite> boySprite;

    DateOpenAlertPop();

    void OnOpenPopup() override;
    // Goes to the date selection with the boy chosen.
    void OnGoDatePage();
};

namespace wardrobe {

// The look-changed popup template filled for an opener (nullptr passes through).
ChangeLookPop* FillChangeLook(ChangeLookPop* pop, const std::string& name, const std::string& attraction, int reward,
                              CommonDefine::eCharacterType boy, ChangeLookPop::eShowType type);
// The confirmation template filled with a cell's name, price and pictures, answered on the
// cell by "CheckBuyLookItem".
BuyItemConfirmPop* FillConfirm(BuyItemConfirmPop* pop, GameObject* cell, const std::string& name, const std::string& price,
                               const std::string& originPrice, const Sprite* icon, const Sprite* frame, const Sprite* tag,
                               const std::string& adjustKey);

}  // namespace wardrobe
}  // namespace hl
