// StoryIllustObjectUnit: showing the illustration, its taps and buttons, and the share.
#include "game/story/StoryIllustObjectUnit.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/sharing/TwitterManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/TableText.h"
#include "game/story/ScriptData.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace {
using BundleName = BundleTypes::BundleName;

// The end illustration's share is kept under the story's type and key.
struct ShareOwner {
    CommonDefine::eCharacterType boy = CommonDefine::eCharacterType::Undefine;
    RunningStory story;
};
// Read afresh on each call, not kept, so it follows whatever story is running at that moment.
// Without a model the boy stays Undefine while the story is still filled in.
ShareOwner Owner() {
    ShareOwner o;
    if (StoryData* model = StoryModel()) o.boy = model->curStoryBoy();
    o.story = CurRunningStory();
    return o;
}

// Collects the tweens that are set, with the separate end tweener added last. It is skipped when
// the list already has it, so that no tween is started twice.
std::vector<Tweener*> ShowTweens(const StoryIllustObjectUnit& unit) {
    std::vector<Tweener*> tweens;
    for (const auto& t : unit.illustUITweener)
        if (Tweener* tween = t.get()) tweens.push_back(tween);
    if (Tweener* end = unit.tweener.get(); end && std::find(tweens.begin(), tweens.end(), end) == tweens.end())
        tweens.push_back(end);
    return tweens;
}
}  // namespace

// The table is nested by boy name, then by script type name. Each level is checked to be an object
// before the next is opened, so a missing boy or type gives nothing rather than a JSON error.
std::optional<ShareInfo> ShareInfo::Find(CommonDefine::eCharacterType boy, CommonDefine::eScriptType scriptType) {
    const auto table = DataManager::Get().GetJsonData(SaveText::Format(FILE_PATH, {GameLanguageFolder()}));
    const std::string boyName(EnumName(boy)), typeName(EnumName(scriptType));
    if (!table.is_object() || !table.contains(boyName) || !table[boyName].is_object() ||
        !table[boyName].contains(typeName) || !table[boyName][typeName].is_object())
        return std::nullopt;
    const auto& row = table[boyName][typeName];
    // A member the row lacks becomes empty text; only a missing row makes the whole search fail.
    auto text = [&](const char* member) { return row.contains(member) ? TableText::UnquotedText(row[member]) : ""; };
    return ShareInfo{text("BundleName"), text("MajorMentKey"), text("CommonMentKey"), text("SharePoint")};
}

StoryIllustObjectUnit::StoryIllustObjectUnit() {
    RegisterMethod("OnIllustSelect", &StoryIllustObjectUnit::OnIllustSelect);
    RegisterMethod("OnGoWaitRoomBtn", &StoryIllustObjectUnit::OnGoWaitRoomBtn);
    RegisterMethod("OnShareTwitteBtn", &StoryIllustObjectUnit::OnShareTwitteBtn);
    RegisterMethod("OnEndTweener", &StoryIllustObjectUnit::OnEndTweener);
    RegisterMethod("OnShareTwitterOK", &StoryIllustObjectUnit::OnShareTwitterOK);
}

// Post results are heard only while the picture is enabled; OnDisable takes the subscription back,
// so the two must stay a pair.
void StoryIllustObjectUnit::OnEnable() {
    if (TwitterManager* poster = TwitterManager::Instance())
        poster->OnTwitterPostSuccess.Subscribe(this, &StoryIllustObjectUnit::OnShareSuccess);
    CheckTwitterBtn();
}

void StoryIllustObjectUnit::OnDisable() {
    if (TwitterManager* poster = TwitterManager::FindInstance())
        poster->OnTwitterPostSuccess.Unsubscribe(this, &StoryIllustObjectUnit::OnShareSuccess);
}

void StoryIllustObjectUnit::SetIllust(const std::string& fileName, bool isShowTweener, bool isEndIllust) {
    m_IsEndIllust = isEndIllust;
    if (GameObject* extras = endIllustObj.get()) extras->SetActive(isEndIllust);
    const ShareOwner owner = Owner();
    // Showing an end illustration also marks it as opened, under the running story's type and key.
    if (isEndIllust)
        if (StoryData* model = StoryModel()) model->SaveOpenIllust(owner.story.type, owner.story.row.StoryKey);
    const auto parts = SplitParts(fileName);
    const auto bundle = ParseEnum<BundleName>(parts[0]);
    // fileName must give a known bundle name first and a picture name second. Otherwise the sprite
    // is left as it was, and the tweens and buttons are still set up.
    if (bundle && parts.size() > 1)
        SetBundleImage(illustSprite.get(), parts[1], *bundle, true);
    else
        Log::Warning("SetIllust: \"" + fileName + "\" names no bundle and picture");
    const auto tweens = ShowTweens(*this);
    if (isShowTweener) {
        // Taps are blocked before the tweens start, and OnEndTweener lifts the block. The reset
        // makes a picture that is shown again play from its beginning.
        isCanNext = false;
        for (Tweener* tween : tweens) {
            tween->SetEnabled(true);
            tween->ResetToBeginning();
            tween->PlayForward();
        }
        // Without an animation to wait for, taps are allowed at once.
        if (tweens.empty()) isCanNext = true;
    } else {
        isCanNext = true;
        for (Tweener* tween : tweens) tween->SetEnabled(false);
    }
    CheckTwitterBtn();
}

void StoryIllustObjectUnit::OnEndTweener() { isCanNext = true; }

// On an end illustration a tap toggles the buttons and the story stays where it is; on the others
// it turns the page.
void StoryIllustObjectUnit::OnIllustSelect() {
    if (!isCanNext) return;
    if (m_IsEndIllust)
        VisibleUI();
    else
        StepStoryPage();
}

void StoryIllustObjectUnit::VisibleUI() {
    // The show animation brought the buttons in: the first tap takes them away again.
    m_IsUIShow = !m_IsUIShow;
    // Only illustUITweener runs here. The separate end tweener is left out unless it is in that
    // list too, so the picture itself need not move with its buttons.
    for (const auto& t : illustUITweener)
        if (Tweener* tween = t.get()) tween->Play(m_IsUIShow);
}

void StoryIllustObjectUnit::OnGoWaitRoomBtn() {
    // The page is turned first because isAllStoryObjEnd, read below, can only tell of the end
    // after this step.
    StepStoryPage();
    // Past the story's last page its end panels open over the end picture, not over the
    // page before it: the picture stays, without its buttons and taps.
    StorySceneManager* scene = StorySceneManager::FindInstance();
    if (m_IsEndIllust && scene && scene->isAllStoryObjEnd) {
        // OnIllustSelect checks this flag, so clearing it makes the picture that stays behind
        // ignore taps.
        isCanNext = false;
        if (Grid* grid = btnGrid.get()) grid->gameObject()->SetActive(false);
        if (GameObject* band = btnBand.get()) band->SetActive(false);
        return;
    }
    gameObject()->SetActive(false);
}

// The button needs a model and a story not yet marked as shared; an end illustration also needs
// its row in the share table. The grid is laid out again afterwards so that a hidden button leaves
// no gap.
void StoryIllustObjectUnit::CheckTwitterBtn() {
    const ShareOwner owner = Owner();
    StoryData* model = StoryModel();
    bool shown = model && !model->IsShareIllust(owner.story.type, owner.story.row.StoryKey);
    if (shown && m_IsEndIllust && !ShareInfo::Find(owner.boy, owner.story.type)) {
        Log::Info("No share data for " + std::string(EnumName(owner.boy)) + " " + std::string(EnumName(owner.story.type)) +
                  ": the share button is hidden");
        shown = false;
    }
    if (GameObject* btn = twitterBtn.get()) btn->SetActive(shown);
    if (Grid* grid = btnGrid.get()) grid->Reposition();
}

void StoryIllustObjectUnit::OnShareTwitteBtn() {
    const ShareOwner owner = Owner();
    const auto info = ShareInfo::Find(owner.boy, owner.story.type);
    if (!info) {
        CheckTwitterBtn();
        return;
    }
    GameBase* root = GameBase::FindInstance();
    m_ShareTexture = root && root->bundleManager ? root->bundleManager->GetTextureAsset(info->BundleName, BundleName::Global_Sns)
                                                 : nullptr;
    // The reward and the text go into members because the result arrives later, in OnShareSuccess,
    // when info is gone.
    shareRewardValue = info->SharePoint;
    CharacterData* looks = CharacterModel();
    // The two texts are joined before formatting, so placeholders in either are filled: {0} with
    // the boy's name and {1} with the MajorMentKey text.
    m_ShareMent = SaveText::Format(LocalizeText(info->CommonMentKey) + LocalizeText("SHARE_URL_ALL"),
                                   {looks ? looks->GetBoyName(owner.boy) : "", LocalizeText(info->MajorMentKey)});
    OnShareTwitterOK();
}

void StoryIllustObjectUnit::OnShareTwitterOK() {
    TwitterManager* poster = TwitterManager::Instance();
    const int id = poster ? poster->TwitterPostSend(m_ShareMent, m_ShareTexture) : 0;
    // An id of 0 means nothing was sent. m_PostId is then left alone, so the result of a post
    // already under way is still recognised.
    if (id == 0) {
        Log::Info("OnShareTwitterOK: another post is in progress");
        return;
    }
    m_PostId = id;
}

void StoryIllustObjectUnit::OnShareSuccess(int postId, bool isSuccess) {
    // The event may carry another sender's post. With m_PostId at 3, a result for 4 is ignored;
    // the one for 3 passes and resets the member to 0, so a repeated 3 is ignored too.
    if (postId == 0 || postId != m_PostId) return;
    m_PostId = 0;
    const ShareOwner owner = Owner();
    StoryData* model = StoryModel();
    // The share mark is tested again here, just before paying, so one story's illustration pays
    // its gold once.
    if (!isSuccess || !model || model->IsShareIllust(owner.story.type, owner.story.row.StoryKey)) return;
    if (GameBase* root = GameBase::FindInstance(); root && root->goodsManager)
        root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::Gold, shareRewardValue);
    ShowAlert(SaveText::Format(LocalizeText("GET_GOLD"), {shareRewardValue}));
    // The mark must be saved before CheckTwitterBtn, which reads it to hide the button. The cloud
    // save comes last, after both the gold and the mark are set.
    model->SaveShareIllust(owner.story.type, owner.story.row.StoryKey);
    CheckTwitterBtn();
    DataManager::Get().SaveCloud();
}

}  // namespace hl
