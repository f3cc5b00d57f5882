// FullIllustController: the album chapter's full illustration, its toggle and its share.
#include "game/hub/FullIllustController.h"

#include "engine/core/Log.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/sharing/TwitterManager.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/HubAds.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/UIData.h"
#include "game/story/ObjectManager.h"
#include "game/story/StoryReports.h"

namespace hl {

using CommonDefine::eAlbumType;

namespace {
// Chapters whose opening is reported and whose paid share brings the mid ad.
bool IsMarkedChapter(int chapterNum) { return chapterNum == 2 || chapterNum == 4; }


// Any album but these two gives an empty age, so the opening of a marked chapter is still
// reported, just with a gap before "살".
const char* AgeText(eAlbumType album) {
    switch (album) {
        case eAlbumType::Album_Nineteen: return "19";
        case eAlbumType::Album_Twenty: return "20";
        default: return "";
    }
}
}  // namespace

// Handlers are found by these strings. "OnShareTwitterOK" must match the name OnShareTwitter hands
// to the permission popup, or the answer would reach nothing.
FullIllustController::FullIllustController() {
    RegisterMethod("OnShareTwitter", &FullIllustController::OnShareTwitter);
    RegisterMethod("OnToggleBtn", &FullIllustController::OnToggleBtn);
    RegisterMethod("OnBack", &FullIllustController::OnBack);
    RegisterMethod("OnShareTwitterOK", &FullIllustController::OnShareTwitterOK);
}

// CheckTwitterBtn and OnShareSuccess both build their key here, so the button and the payment
// agree on what was shared. The key holds the album's enum number: renumbering the enum or
// changing the pattern would make chapters already paid look unshared.
SaveKey<bool> FullIllustController::ShareKey(eAlbumType album, int chapterNum) {
    return kShareSave.With({std::to_string(EnumValue(album)), std::to_string(chapterNum)});
}

// An album other than the two leaves the head empty: chapter 3 in "en" then asks for
// "share__3_en".
std::string FullIllustController::SharePictureName(eAlbumType album, int chapterNum) {
    std::string head;
    if (album == eAlbumType::Album_Nineteen) head = "memoryalbum19";
    if (album == eAlbumType::Album_Twenty) head = "memoryalbum20";
    return SaveText::Format("share_{0}_{1}_{2}", {head, std::to_string(chapterNum), Global_Base::GetLanguageFileString()});
}

// The first text's key ends in the enum member's name, so renaming a member also changes which
// text is looked up.
std::string FullIllustController::ShareText(eAlbumType album) {
    return LocalizeText("Share_Common_" + std::string(EnumName(album))) + LocalizeText("SHARE_URL_ALL");
}

// Album and chapter are stored first because CheckTwitterBtn and SendFirstEx read them from the
// members, as does any later share. A null sprite leaves the picture as it was.
void FullIllustController::InitObject(const Sprite* sprite, eAlbumType album, int chapterNum) {
    m_AlbumType = album;
    m_ChapterNum = chapterNum;
    gameObject()->SetActive(true);
    TopBarManager::SetRootTopBarGroup(false, true);
    if (Sprite* picture = illustSprite.get(); picture && sprite) {
        picture->SetAtlas(sprite->atlas());
        picture->SetSpriteName(sprite->spriteName());
    }
    CheckTwitterBtn();
    // Rewinding before playing makes the entrance run again on each opening, not just on the
    // first.
    if (Tweener* tween = showIllustTweenAni.get()) {
        tween->SetEnabled(true);
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    SendFirstEx();
}

void FullIllustController::DoEnable() {
    RLayerController::DoEnable();
    if (TwitterManager* poster = TwitterManager::Instance())
        poster->OnTwitterPostSuccess.Subscribe(this, &FullIllustController::OnShareSuccess);
}

// The subscription made in DoEnable is dropped here. The ad check sits here and not in OnBack, so
// it runs whichever way the layer gets disabled.
void FullIllustController::DoDisable() {
    RLayerController::DoDisable();
    if (TwitterManager* poster = TwitterManager::FindInstance())
        poster->OnTwitterPostSuccess.Unsubscribe(this, &FullIllustController::OnShareSuccess);
    // A result arriving after the close is no longer this layer's to pay.
    m_PostId = 0;
    CheckAD();
}

// Hands the top bar back by passing the two flags InitObject set, reversed.
void FullIllustController::GoBackPrevLayer() {
    RLayerController::GoBackPrevLayer();
    TopBarManager::SetRootTopBarGroup(true, false);
}

void FullIllustController::OnBack() { GoBackPrevLayer(); }

// Without player data the chapter counts as unshared and the button shows. The grid is laid out
// after the switch, so that it works with the button's new state.
void FullIllustController::CheckTwitterBtn() {
    DataManager* data = DataManager::Find();
    const bool shared = data && data->Read(ShareKey(m_AlbumType, m_ChapterNum));
    if (GameObject* button = twitterBtn.get()) button->SetActive(!shared);
    if (Grid* grid = btnGrid.get()) grid->Reposition();
}

// The text is fixed Korean, not localized, so reports read the same in every language: chapter 2
// of the nineteen album gives "추억의 앨범 19살 쳅터2".
void FullIllustController::SendFirstEx() {
    if (!IsMarkedChapter(m_ChapterNum)) return;
    const std::string text = SaveText::Format("추억의 앨범 {0}살 쳅터{1}", {AgeText(m_AlbumType), std::to_string(m_ChapterNum)});
    Log::Info(text);
    SendStoryFirstTimeExperience(text);
}

void FullIllustController::OnToggleBtn() {
    m_IsShowToggleObj = !m_IsShowToggleObj;
    SetToggleTweener();
}

// The flag is the direction: true plays each tween forward, false plays it back. The tweens share
// it, so they move together.
void FullIllustController::SetToggleTweener() {
    for (const Ref<Tweener>& ref : toggleTweener)
        if (Tweener* tween = ref.get()) {
            tween->SetEnabled(true);
            tween->Play(m_IsShowToggleObj);
        }
}

// Picture and text are kept in members because the permission popup may answer later, through
// OnShareTwitterOK, which takes no arguments. Without a bundle manager the picture is null and the
// text is still offered for posting.
void FullIllustController::OnShareTwitter() {
    GameBase* root = GameBase::FindInstance();
    m_SharePicture = root && root->bundleManager
                         ? root->bundleManager->GetTextureAsset(SharePictureName(m_AlbumType, m_ChapterNum),
                                                                BundleTypes::BundleName::Global_Sns)
                         : nullptr;
    m_ShareText = ShareText(m_AlbumType);
    TwitterManager* poster = TwitterManager::Instance();
    if (poster && poster->picturesNeedStorage) {
        if (root && root->popupManager)
            root->popupManager->CreatePermissionPopup(gameObject(), "OnShareTwitterOK", LocalizeText("Permission_StorageSpace"));
        return;
    }
    OnShareTwitterOK();
}

void FullIllustController::OnShareTwitterOK() {
    // The popup's answer can come after the layer has closed; a post sent then would have no open
    // layer to pay for it.
    if (!gameObject()->activeInHierarchy()) return;
    TwitterManager* poster = TwitterManager::Instance();
    // An id of 0 means no post was started. m_PostId is left alone in that case, so an earlier
    // post of this layer still under way can be matched and paid.
    const int id = poster ? poster->TwitterPostSend(m_ShareText, m_SharePicture) : 0;
    if (id == 0) {
        Log::Info("OnShareTwitterOK: another post is in progress");
        return;
    }
    m_PostId = id;
}

void FullIllustController::OnShareSuccess(int postId, bool ok) {
    // The test for 0 is needed because m_PostId is itself 0 when nothing is awaited, and a result
    // with id 0 would then match.
    if (postId == 0 || postId != m_PostId) return;
    // Cleared before the outcome is looked at, so a second result with the same id is ignored and
    // a failed post can be followed by a new one.
    m_PostId = 0;
    if (!ok) return;
    DataManager* data = DataManager::Find();
    GameBase* root = GameBase::FindInstance();
    const SaveKey<bool> key = ShareKey(m_AlbumType, m_ChapterNum);
    // One payment per chapter, whatever the button showed.
    if (!data || data->Read(key)) return;
    if (root && root->goodsManager) root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::Gold, shareValue);
    ShowAlert(SaveText::Format(LocalizeText("GET_GOLD"), {shareValue}));
    data->Write(key, true);
    data->SaveCloud();
    CheckMid();
    // Must follow the write of the key: the button's state is read back from it.
    CheckTwitterBtn();
    data->SaveCloud();
}

// The flag lives in UIData, so the share just leaves a note; the ad itself waits for CheckAD when
// the layer closes.
void FullIllustController::CheckMid() {
    if (!IsMarkedChapter(m_ChapterNum)) return;
    if (UIData* ui = DataManager::FindUIData()) ui->isShowMidAD_Illust = true;
}

void FullIllustController::CheckAD() {
    UIData* ui = DataManager::FindUIData();
    if (!ui || !ui->isShowMidAD_Illust) return;
    // Lowered before the ad is asked for, so one paid share leads to one request and the next
    // close finds nothing to show.
    ui->isShowMidAD_Illust = false;
    if (HubAds* ads = FindHubAds()) ads->ShowADMid();
}

}  // namespace hl
