// LookPopups: the purchase confirmation, the look-changed popup and the date-open notice.
#include "game/looks/LookPopups.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/sharing/ScreenShot.h"
#include "game/framework/sharing/TwitterManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/RetentionReport.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/CharacterData.h"

namespace hl {

using namespace wardrobe;

namespace {
using eCharacterType = CommonDefine::eCharacterType;

// Takes the atlas along with the name, since a sprite name means something only within its atlas.
// Without either sprite the target keeps the picture it had. The size is not copied.
void CopyPicture(Sprite* to, const Sprite* from) {
    if (!to || !from) return;
    to->SetAtlas(from->atlas());
    to->SetSpriteName(from->spriteName());
}
}  // namespace

namespace wardrobe {

// Writes into the template itself and hands it back, so the result can go straight into OpenNow or
// Queue, which both accept nullptr. The values stay on the template until the next fill.
ChangeLookPop* FillChangeLook(ChangeLookPop* pop, const std::string& name, const std::string& attraction, int reward,
                              eCharacterType boy, ChangeLookPop::eShowType type) {
    if (!pop) return nullptr;
    SetText(pop->itemName, name);
    SetText(pop->attractionLabel, attraction);
    // One number serves three places: the amount shown on the share button, the gold paid and the
    // amount in the alert.
    pop->twitterValue = reward;
    pop->changeLookBoyType = boy;
    pop->showType = type;
    return pop;
}

BuyItemConfirmPop* FillConfirm(BuyItemConfirmPop* pop, GameObject* cell, const std::string& name, const std::string& price,
                               const std::string& originPrice, const Sprite* icon, const Sprite* frame, const Sprite* tag,
                               const std::string& adjustKey) {
    if (!pop) return nullptr;
    SetText(pop->itemNameLabel, name);
    SetText(pop->sellPriceLabel, price);
    SetText(pop->originPriceLabel, originPrice);
    CopyPicture(pop->iconSprite.get(), icon);
    CopyPicture(pop->frameSprite.get(), frame);
    CopyPicture(pop->frameTagSprite.get(), tag);
    pop->sendMsgObject = cell;
    // Sent by name when OK is pressed. CabinetMyLookUnit and ShopLookUnit both have a method of
    // this name; renaming it there without changing this text would cut the purchase off from the
    // button.
    pop->sendMsgMethodName = "CheckBuyLookItem";
    // Written even when empty, so a key left by the previous cell does not cause a report for this
    // one.
    pop->adjustKey = adjustKey;
    return pop;
}

// Does nothing without a popup manager or a popup, so openers may pass on the nullptr of a failed
// fill. Queue has the same rule but adds the popup to the manager's list instead of forcing it
// open.
void OpenNow(RPopupController* pop) {
    if (RPopupManager* popups = Popups(); popups && pop) popups->OpenPopupForce(pop, false);
}

void Queue(RPopupController* pop) {
    if (RPopupManager* popups = Popups(); popups && pop) popups->AddPopup(pop, false);
}

}  // namespace wardrobe

// ======== the purchase confirmation

BuyItemConfirmPop::BuyItemConfirmPop() {
    // Registered names are what SendMessage can find; a handler that is called by text must be
    // listed here.
    RegisterMethod("OnOk", &BuyItemConfirmPop::OnOk);
    RegisterMethod("OnCancel", &BuyItemConfirmPop::OnCancel);
    RegisterMethod("OnClosePopup", &BuyItemConfirmPop::OnClosePopup);
}

void BuyItemConfirmPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    // Hides the whole label object, so any decoration placed under it goes as well. An item with
    // an original price switches it on again.
    if (Label* origin = originPriceLabel.get()) origin->gameObject()->SetActive(!origin->text().empty());
    // FillConfirm changed the picture but not the size, so the icon is fitted to its new picture
    // here.
    if (Sprite* icon = iconSprite.get()) icon->MakePixelPerfect();
}

void BuyItemConfirmPop::OnOk() {
    // The cell gets its message while this popup is still open and its labels are still filled;
    // closing comes last.
    if (GameObject* target = sendMsgObject.get(); target && !sendMsgMethodName.empty()) target->SendMessage(sendMsgMethodName);
    // The key only switches the report on. What is sent is the item's name as the label shows it.
    if (!adjustKey.empty())
        if (RetentionReport* report = Engine::Current().GetService<RetentionReport>()) report->SendRetention(TextOf(itemNameLabel));
    OnClosePopup();
}

// Closes without a message, so the cell never learns of the cancel and nothing is bought.
void BuyItemConfirmPop::OnCancel() { OnClosePopup(); }

// ======== the look-changed popup

ChangeLookPop::ChangeLookPop() {
    RegisterMethod("OnClosePopup", &ChangeLookPop::OnClosePopup);
    RegisterMethod("OnShareTwitter", &ChangeLookPop::OnShareTwitter);
    // The permission popup calls this one by name once the storage permission is granted.
    RegisterMethod("OnShareTwitterOK", &ChangeLookPop::OnShareTwitterOK);
}

// Subscribed only while switched on. The poster tells its listeners about each result by post
// number, so OnShareSuccess has to pick out its own.
void ChangeLookPop::OnEnable() {
    if (TwitterManager* poster = TwitterManager::Instance())
        poster->OnTwitterPostSuccess.Subscribe(this, &ChangeLookPop::OnShareSuccess);
}

void ChangeLookPop::OnDisable() {
    if (TwitterManager* poster = TwitterManager::FindInstance())
        poster->OnTwitterPostSuccess.Unsubscribe(this, &ChangeLookPop::OnShareSuccess);
}

// Both places of the message are filled in order. Most types use look name and attraction; for
// specialLookBoy they are the boy's name and the look name, and the attraction is dropped.
// MAXCOUNT and Undefine give an empty message.
std::string ChangeLookPop::ShareMessage(eShowType type, const std::string& lookName, const std::string& attraction,
                                        eCharacterType boy) {
    const char* key = nullptr;
    std::string first = lookName, second = attraction;
    switch (type) {
        case eShowType::girl: key = "Share_GirlLook_Normal"; break;
        case eShowType::boy: key = "Share_BoyLook_Normal"; break;
        case eShowType::couple: key = "Share_CoupleLook"; break;
        case eShowType::specialLookGirl: key = "Share_SpecialLook_Girl"; break;
        case eShowType::specialLookBoy: {
            key = "Share_SpecialLook_Boy";
            CharacterData* looks = Looks();
            // Without the character store the message is still built, with an empty name.
            first = looks ? looks->GetBoyName(boy) : "";
            second = lookName;
            break;
        }
        default: return "";
    }
    // The two texts are joined before they are filled, so a placeholder in the shared ending would
    // receive the same two values.
    return SaveText::Format(LocalizeText(key) + LocalizeText("SHARE_URL_ALL"), {first, second});
}

void ChangeLookPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    // Both grids start switched off because the show methods only switch on: a single look needs
    // one of them, a couple look both.
    for (auto& grid : gridObj)
        if (grid) grid->SetActive(false);
    PlaySound(kChangeLookSound);
    if (Label* value = shareValueLabel.get()) value->SetText(std::to_string(twitterValue));
    PlayParticle(CommonParticleManager::eCommonParticle::changeLook);
    // Built from the labels as the opener filled them and kept, so a post sent later, after the
    // permission, carries the same text.
    m_TwitterShareMent = ShareMessage(showType, TextOf(itemName), TextOf(attractionLabel), changeLookBoyType);
    switch (showType) {
        case eShowType::girl:
        case eShowType::specialLookGirl: SetShowGirlLookChange(false); break;
        case eShowType::boy:
        case eShowType::specialLookBoy: SetShowBoyLookChange(false); break;
        case eShowType::couple: SetShowCoupleLookChange(); break;
        default: break;
    }
    // Must follow the switch above, which decides how many cells are on and so where they stand.
    if (Grid* grid = characterGrid.get()) grid->Reposition();
}

GameObject* ChangeLookPop::SetShowBoyLookChange(bool isCouple) {
    if (GameObject* grid = gridObj[static_cast<size_t>(eGridObjType::boyGrid)].get()) grid->SetActive(true);
    GameObject* figure = MakeFigure(changeLookBoyType, boyRoot.get());
    if (!figure) return nullptr;
    figure->SetActive(true);
    if (auto* boy = figure->GetComponent<BoyObjectUnit>()) {
        // Kept for the heroine's figure: in a couple look SetShowGirlLookChange reads it to take
        // the matching pose.
        curCouplePoseType = boy->couplePoseType;
        boy->SetPose(isCouple ? CommonDefine::eBoyPoseType::Pose_Couple : CommonDefine::eBoyPoseType::Pose_0, isCouple);
        // The couple pose steps him aside to stand by her on a shared root; here the grid
        // already gives each of them a cell, and the step would push him against the edge.
        figure->localPosition = {0, 0};
        boy->SetEmotion(0);
    }
    return figure;
}

GameObject* ChangeLookPop::SetShowGirlLookChange(bool isCouple) {
    if (GameObject* grid = gridObj[static_cast<size_t>(eGridObjType::girlGrid)].get()) grid->SetActive(true);
    GameObject* figure = nullptr;
    // A template set in the scene wins over the common figure; both ways place the new figure
    // under girlRoot.
    if (const GameObject* templ = girlUnitData.get()) {
        figure = PlaceCopy(*templ, girlRoot.get());
    } else {
        figure = MakeFigure(eCharacterType::girl, girlRoot.get());
    }
    if (!figure) return nullptr;
    figure->SetActive(true);
    if (auto* girl = figure->GetComponent<GirlObjectUnit>()) {
        girl->SetEmotion(0);
        // Outside a couple look the pose is forced to Normal, so a couple pose she holds elsewhere
        // does not appear beside an empty place.
        girl->SetChangeGirlPose(CommonDefine::eGirlLookType::NowLook, isCouple ? curCouplePoseType : eCouplePoseType::Normal,
                                CommonDefine::eOldType::Default);
    }
    return figure;
}

void ChangeLookPop::SetShowCoupleLookChange() {
    // The heroine's pose comes from the boy's figure.
    SetShowBoyLookChange(true);
    // Has to stay second: called first, it would read curCouplePoseType before the boy's figure
    // had set it.
    SetShowGirlLookChange(true);
}

void ChangeLookPop::OnShareTwitter() {
    // The picture of the popup as it stands when the button is pressed.
    m_SharePicture = shareScreenShot ? shareScreenShot->takeScreenShotTexture() : nullptr;
    TwitterManager* poster = TwitterManager::Instance();
    // The picture is already taken, so the permission popup cannot appear in it. This call then
    // ends, and the post goes out only when OnShareTwitterOK is called by name.
    if (poster && poster->picturesNeedStorage) {
        if (RPopupManager* popups = Popups())
            popups->CreatePermissionPopup(gameObject(), "OnShareTwitterOK", LocalizeText("Permission_StorageSpace"));
        return;
    }
    OnShareTwitterOK();
}

void ChangeLookPop::OnShareTwitterOK() {
    // Once the gold is paid, a late call, for example from the permission popup, sends no further
    // post.
    if (m_Paid) return;
    TwitterManager* poster = TwitterManager::Instance();
    // An id of 0 means that nothing was sent, either for want of a poster or because it is busy.
    // The early return leaves m_PostId alone, so pressing twice still waits for the first post.
    const int id = poster ? poster->TwitterPostSend(m_TwitterShareMent, m_SharePicture) : 0;
    if (id == 0) {
        Log::Info("OnShareTwitterOK: another post is in progress");
        return;
    }
    m_PostId = id;
}

// For example, while post 7 is awaited, a result for post 6 is ignored. A result of 0 is refused
// separately because m_PostId is also 0 when nothing is awaited.
void ChangeLookPop::OnShareSuccess(int postId, bool ok) {
    // Only this popup's own post counts, and it pays once.
    if (postId == 0 || postId != m_PostId) return;
    // Cleared before the outcome is looked at, so a failed post can be followed by a new one and a
    // repeated result no longer matches.
    m_PostId = 0;
    if (!ok || m_Paid) return;
    // Set before the gold is added, so nothing that AddGold or the alert sets off can lead to a
    // second payment.
    m_Paid = true;
    AddGold(twitterValue);
    Alert(SaveText::Format(LocalizeText("GET_GOLD"), {std::to_string(twitterValue)}));
    if (GameObject* button = twitterBtn.get()) button->SetActive(false);
    // Closes the gap that the hidden share button leaves in the row.
    if (Grid* grid = btnGrid.get()) grid->Reposition();
}

void ChangeLookPop::OnClosePopup() {
    // Target and method are copied first because the base call may do away with this popup; after
    // it only the locals are used. The message goes out last, so the receiver acts with the popup
    // already closed.
    Ref<GameObject> target = sendMsgObject;
    const std::string method = sendMsgMethodName;
    RPopupController::OnClosePopup();
    if (target && !method.empty()) target->SendMessage(method);
}

// ======== the date-open notice

DateOpenAlertPop::DateOpenAlertPop() {
    RegisterMethod("OnGoDatePage", &DateOpenAlertPop::OnGoDatePage);
    RegisterMethod("OnClosePopup", &DateOpenAlertPop::OnClosePopup);
}

void DateOpenAlertPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    CharacterData* looks = Looks();
    // The boy's name and the date number fill the text in that order; without the store the name
    // is left empty. dateIndex already counts from 1, so it is shown unchanged.
    if (Label* label = alertLabel.get())
        label->SetText(SaveText::Format(LocalizeText("SPECIAL_DATE_OPEN_ALERT"),
                                        {looks ? looks->GetBoyName(openDateBoy) : "", std::to_string(dateIndex)}));
    SetPicture(boySprite.get(), SaveText::Format(kBoyPictureHeader, {EnumName(openDateBoy)}));
}

void DateOpenAlertPop::OnGoDatePage() {
    // The boy is chosen before the scene changes, so the date selection finds him already set when
    // it starts.
    if (CharacterData* looks = Looks()) looks->selectDateBoy(openDateBoy);
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_SelectDate, false);
    OnClosePopup();
}

}  // namespace hl
