// WaitRoomSceneManager: the entry steps, the launches of episodes and endings, and the hub's
// buttons.
#include "game/hub/WaitRoomSceneManager.h"

#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/screens/ScenePopupManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/hub/HubAds.h"
#include "game/hub/InviteBoy.h"
#include "game/hub/WaitRoomToasts.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"
#include "game/story/StoryEnding.h"

namespace hl {

namespace {
using eScene = CommonDefine::eScene;
using eStoryInfoType = CommonDefine::eStoryInfoType;
using eCharacterType = CommonDefine::eCharacterType;

// Nothing is kept here: each call asks for the list again, from the current language's folder. A
// caller that needs both the count and a row should hold on to one result.
std::vector<StoryInfo> EpisodeRows() {
    return XmlParser::Read<StoryInfo>(SaveText::Format(StoryPaths::EPISODE_LIST, {GameLanguageFolder()}));
}

// Gives nullptr when there is no game root or it has no scene manager, so callers test it before
// changing scenes.
RSceneManager* Scenes() {
    GameBase* root = GameBase::FindInstance();
    return root ? root->sceneManager.get() : nullptr;
}

// Calls a method by name on the object's components when one of them has it: the popups of
// later screens are plain here and take no such call.
void CallIfPresent(GameObject* obj, const char* method, const MethodArg& arg) {
    if (!obj) return;
    // HasMethod compares the argument as well as the name. The message goes to the whole object,
    // so it is sent once at the first match; sending it for each matching component would repeat
    // the call.
    for (const auto& c : obj->components())
        if (c->HasMethod(method, arg)) {
            obj->SendMessage(method, arg);
            return;
        }
}
}  // namespace

// Gives nullptr without a running engine or when no ad service is set, and the hub then simply
// goes on without an ad.
HubAds* FindHubAds() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<HubAds>() : nullptr;
}

// These names are the only link between the scene's buttons and the methods, as the builder binds
// by text. Renaming one here without changing the builder's text leaves its button without a
// handler.
WaitRoomSceneManager::WaitRoomSceneManager() {
    RegisterMethod("OnStartEpisodeBtn", &WaitRoomSceneManager::OnStartEpisodeBtn);
    RegisterMethod("OnStartDateBtn", &WaitRoomSceneManager::OnStartDateBtn);
    RegisterMethod("OnHisRoomBtn", &WaitRoomSceneManager::OnHisRoomBtn);
    RegisterMethod("OnInviteBtn", &WaitRoomSceneManager::OnInviteBtn);
    RegisterMethod("OnInviteTicket", &WaitRoomSceneManager::OnInviteTicket);
    RegisterMethod("OnPackageBtn", &WaitRoomSceneManager::OnPackageBtn);
    RegisterMethod("OpenPackagePop", &WaitRoomSceneManager::OpenPackagePop);
    RegisterMethod("OnRewardBtn", &WaitRoomSceneManager::OnRewardBtn);
    RegisterMethod("OnAttractionBtn", &WaitRoomSceneManager::OnAttractionBtn);
    RegisterMethod("OnOpenBuyHintPop", &WaitRoomSceneManager::OnOpenBuyHintPop);
    RegisterMethod("OnOpenOneWeekPop", &WaitRoomSceneManager::OnOpenOneWeekPop);
    RegisterMethod("OnDressRoomBtn", &WaitRoomSceneManager::OnDressRoomBtn);
    RegisterMethod("OnOpenClothBox", &WaitRoomSceneManager::OnOpenClothBox);
}

// ---- entry

void WaitRoomSceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    DataManager* data = DataManager::Find();
    if (!data) return;
    // At most once per finished story: the flag goes with the ad.
    if (UIData* ui = data->UIdata.get(); ui && ui->isShowMidAD) {
        if (HubAds* ads = FindHubAds()) ads->ShowADMid();
        // Cleared even when there was no ad service to show the ad, so a missed one is not carried
        // over to a later entry.
        ui->isShowMidAD = false;
    }
    StoryData* story = data->storyData.get();
    GameBase* root = GameBase::FindInstance();
    // The condition is only read here, so the toast appears again on each entry for as long as the
    // story data reports it.
    if (story && story->isShowEndingToast() && endingAlertToast && root && root->popupRoot)
        PlaceCopy(*endingAlertToast->gameObject(), root->popupRoot.get());
}

// ---- episodes and endings

int WaitRoomSceneManager::CurEpisodeNum() {
    // The saved number is text. It serves both as the count of episodes done and as the index of
    // the next row, and it is 0 when there is no story data.
    StoryData* story = StoryModel();
    return story ? SaveText::ToInt(story->GetCurEpisodeNum()) : 0;
}

bool WaitRoomSceneManager::IsCompleteEpisode() const {
    // With 20 rows the playable indexes are 0 to 19, so the number 20 means all are read. An empty
    // list counts as complete too, since 0 >= 0.
    return CurEpisodeNum() >= static_cast<int>(EpisodeRows().size());
}

void WaitRoomSceneManager::OnStartEpisodeBtn() {
    if (IsCompleteEpisode())
        OnShowEnding();
    else
        SetEpisodeStory();
}

// Returns a copy, because the list is a local that ends with the call; an index outside the list
// gives nullopt.
std::optional<StoryInfo> WaitRoomSceneManager::GetCurDateStoryInfo(int index) const {
    const auto rows = EpisodeRows();
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return std::nullopt;
    return rows[static_cast<size_t>(index)];
}

// Checks the row and its script type before touching the story data, so a launch that fails leaves
// the earlier story in place and the player in the hub.
void WaitRoomSceneManager::SetEpisodeStory() {
    StoryData* story = StoryModel();
    RSceneManager* scenes = Scenes();
    if (!story || !scenes) return;
    const int n = CurEpisodeNum();
    const std::optional<StoryInfo> row = GetCurDateStoryInfo(n);
    if (!row) {
        Log::Error("SetEpisodeStory: no EpisodeStoryInfo row " + std::to_string(n));
        return;
    }
    const std::optional<eScriptType> type = ParseEnum<eScriptType>(row->StoryType);
    if (!type) {
        Log::Error("SetEpisodeStory: EpisodeStoryInfo row " + std::to_string(n) + " has the StoryType \"" +
                   row->StoryType + "\", no script type");
        return;
    }
    // The saved branch of this story, else its own file.
    story->SetStoryResourceData(*type, StoryPaths::LaunchPath(*type, *row), eStoryInfoType::EpisodeStoryInfo, *row);
    // An episode is launched without a boy, so one set by an earlier ending launch must not stay
    // behind.
    story->SetStoryBoy(eCharacterType::Undefine);
    scenes->OnChangeScene(eScene::Scene_Story, true);
}

// Tries three cases in order: an ending already chosen is launched directly; with none chosen and
// no stored chain, the warning popup takes over; otherwise the chain starts at its first file. The
// forced replay ends only if that last launch succeeds, so a failed one can be tried again.
void WaitRoomSceneManager::OnShowEnding() {
    StoryData* story = StoryModel();
    if (!story) return;
    const eEndingType endingType = story->GetEndingStoryType();
    const eCharacterType endingBoy = story->endingBoy();
    // Set before any of the launches below, which would otherwise start with the previous boy; an
    // undefined one leaves the current boy alone.
    if (endingBoy != eCharacterType::Undefine) story->SetStoryBoy(endingBoy);
    // An ending chosen and not finished yet.
    if (endingType != eEndingType::Undefine) {
        ShowSelectEnding(endingType);
        return;
    }
    const std::vector<std::string> chain = story->GetConnectingStoryFilePathList(eScriptType::Ending);
    if (chain.empty()) {
        // The warning decides the happy boys, stores the chain and launches it itself.
        OpenSlot(eWaitRoomPopType::StoryEndingDissuadePop);
        return;
    }
    // The one place that ends a replay the record scene forced.
    if (LaunchEndingChain(chain.front())) story->isShowEndingStoryForce(false);
}

void WaitRoomSceneManager::ShowSelectEnding(eEndingType endingType) { LaunchChosenEnding(endingType); }

// ---- buttons

std::string WaitRoomSceneManager::SlotTemplatePath(eWaitRoomPopType slot) {
    // InvitePop, for example, gives the prefix followed by "InvitePop". Renaming an enumerator
    // therefore also changes the path its popup must be registered under.
    return std::string(kSlotTemplatePrefix) + std::string(EnumName(slot));
}

// Gives nullptr when there is no list, when the list is too short, or when the slot's entry is
// empty.
RPopupController* WaitRoomSceneManager::SlotTemplate(eWaitRoomPopType slot) const {
    const ScenePopupManager* list = scenePopMng.get();
    const auto at = static_cast<size_t>(EnumValue(slot));
    if (!list || at >= list->m_CurScenePopup.size()) return nullptr;
    return list->m_CurScenePopup[at].get();
}

// A slot without a popup leaves an error line, while a missing popup manager makes the call do
// nothing.
void WaitRoomSceneManager::OpenSlot(eWaitRoomPopType slot) {
    GameBase* root = GameBase::FindInstance();
    RPopupController* templ = SlotTemplate(slot);
    if (!templ) {
        Log::Error("WaitRoom: no popup in slot " + std::string(EnumName(slot)));
        return;
    }
    if (root && root->popupManager) root->popupManager->OpenPopupForce(templ, false);
}

void WaitRoomSceneManager::OnStartDateBtn() {
    // Clears the earlier choice before the scene changes, so the selection does not open with the
    // last date's boy.
    if (CharacterData* looks = CharacterModel()) looks->selectDateBoy(eCharacterType::Undefine);
    if (RSceneManager* scenes = Scenes()) scenes->OnChangeScene(eScene::Scene_SelectDate, false);
}

void WaitRoomSceneManager::OnHisRoomBtn() {
    if (CharacterData* looks = CharacterModel()) looks->hisRoomCharacter(eCharacterType::Undefine);
    OpenSlot(eWaitRoomPopType::HisRoomPop);
}

void WaitRoomSceneManager::OnInviteBtn() {
    // With every boy unlocked the ticket is kept: the ticket popup would have nothing to offer.
    if (InviteTicketPop_CharacterManager::CanUseTicket())
        OnInviteTicket();
    else
        OpenSlot(eWaitRoomPopType::InvitePop);
}

void WaitRoomSceneManager::OnInviteTicket() { OpenSlot(eWaitRoomPopType::InviteTicketUsePop); }

// The flag is changed on the listed popup itself, before it is opened, and nothing here sets it
// back.
void WaitRoomSceneManager::OnPackageBtn() {
    // A forced opening skips the popup's own don't-show-today test.
    if (RPopupController* templ = SlotTemplate(eWaitRoomPopType::PackagePop)) templ->isAutoOpen = false;
    OpenSlot(eWaitRoomPopType::PackagePop);
}

// Goes past the popup manager and places a copy straight under the popup root. The tab is chosen
// on that copy, so the listed popup keeps its own state; a popup without OnSelectTapBtn, such as
// the empty card, opens just the same.
void WaitRoomSceneManager::OpenPackagePop(int tab) {
    GameBase* root = GameBase::FindInstance();
    if (!packagePop || !root || !root->popupRoot) return;
    GameObject* copy = PlaceCopy(*packagePop->gameObject(), root->popupRoot.get());
    CallIfPresent(copy, "OnSelectTapBtn", tab);
}

void WaitRoomSceneManager::OnRewardBtn() { OpenSlot(eWaitRoomPopType::SpecialRewardPop); }
void WaitRoomSceneManager::OnAttractionBtn() { OpenSlot(eWaitRoomPopType::AttractionPop); }
// Reached by name from two places, the hint button and the affection check's message, so a rename
// has to reach both.
void WaitRoomSceneManager::OnOpenBuyHintPop() { OpenSlot(eWaitRoomPopType::BuyHintPop); }
void WaitRoomSceneManager::OnOpenOneWeekPop() { OpenSlot(eWaitRoomPopType::OneWeekEventPop); }

}  // namespace hl
