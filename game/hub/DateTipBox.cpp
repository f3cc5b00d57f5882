// DateTipBoxController: what the tip box shows, the date launch and the preview's video.
#include "game/hub/DateTipBox.h"

#include "engine/core/Log.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/vocabulary/BundleNames.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/hub/DatePreview.h"
#include "game/looks/DateCoupleLook.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

using CommonDefine::eCharacterType;
using CommonDefine::eDateType;
using CommonDefine::eScriptType;

namespace {
// Picture names count boys from one: enum value 0 gives "1".
std::string BoyNumber(eCharacterType boy) { return std::to_string(EnumValue(boy) + 1); }

bool IsSpecial(eDateType kind) { return kind == eDateType::SpecialDate_1 || kind == eDateType::SpecialDate_2; }

// Takes off one pair of quotes, and only when both ends have one. The length check keeps a text
// that is a single quote mark from being taken as its own pair.
std::string TrimQuotes(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// The bundle and name of a boy's picture for a date kind; nothing for no kind.
std::optional<BundlePictureName> TipBoxDatePicture(eCharacterType boy, eDateType kind,
                                                   const std::array<std::string, 4>& headers) {
    // Undefine has to be turned away before its value is used as an index into the four headers
    // below.
    if (kind == eDateType::Undefine || !CharacterData::IsBoy(boy)) return std::nullopt;
    // The bundle is found by name: boy_1 gives "illust_boy_1", which must be an entry of
    // BundleName, or there is no picture.
    const auto bundle = ParseEnum<BundleTypes::BundleName>(
        SaveText::Format(DateTipBoxController::DATE_ILLUST_FOLDER_NAME_HEADER, {std::string(EnumName(boy))}));
    if (!bundle) return std::nullopt;
    return BundlePictureName{*bundle, SaveText::Format(headers[static_cast<size_t>(EnumValue(kind))], {BoyNumber(boy)})};
}
}  // namespace

DateTipBoxController::DateTipBoxController() {
    RegisterMethod("OnGoDateBtn", &DateTipBoxController::OnGoDateBtn);
    RegisterMethod("OnShowPreviewBtn", &DateTipBoxController::OnShowPreviewBtn);
}

// Each subscription here has its counterpart in OnDisable; one left out there would keep a
// switched-off box reacting to taps.
void DateTipBoxController::OnEnable() {
    EventManager::EVENT_SELECT_DATE_TYPE.Subscribe(this, &DateTipBoxController::EventSelectDateType);
    EventManager::EVENT_SELECT_DATE_BOY.Subscribe(this, &DateTipBoxController::EventSelectDateBoy);
    EventManager::EVENT_SELECT_BOY_LOOK.Subscribe(this, &DateTipBoxController::EventLookChanged);
    EventManager::EVENT_CHANGE_GIRL_POSE.Subscribe(this, &DateTipBoxController::EventGirlPoseChanged);
    InitObject();
}

void DateTipBoxController::OnDisable() {
    EventManager::EVENT_SELECT_DATE_TYPE.Unsubscribe(this, &DateTipBoxController::EventSelectDateType);
    EventManager::EVENT_SELECT_DATE_BOY.Unsubscribe(this, &DateTipBoxController::EventSelectDateBoy);
    EventManager::EVENT_SELECT_BOY_LOOK.Unsubscribe(this, &DateTipBoxController::EventLookChanged);
    EventManager::EVENT_CHANGE_GIRL_POSE.Unsubscribe(this, &DateTipBoxController::EventGirlPoseChanged);
}

// Neither the boy nor the date kind is reset, so a later switch-on shows the background and title
// of the choices already made. The illustration stays hidden until a kind is chosen again.
void DateTipBoxController::InitObject() {
    if (GameObject* root = previewRoot.get()) root->SetActive(false);
    LoadAndSetStoryTitle();
    SetTipBGSprite(m_CurBoyType);
}

void DateTipBoxController::EventSelectDateBoy(eCharacterType boy) {
    // The illustration still belongs to the former boy; it is only replaced when a date kind is
    // chosen, so it is hidden until then.
    if (GameObject* root = previewRoot.get()) root->SetActive(false);
    SetTipBGSprite(boy);
    // Must be set before the step gets past its first frame, as ReadDatePicturesAhead compares its
    // boy with this member.
    m_CurBoyType = boy;
    StartStep(ReadDatePicturesAhead(boy));
}

// Each of the boy's date pictures is a tap away: they decode off the main thread, so the tap
// that shows one neither decodes it nor makes its texture. Not in the frame of the tap that chose
// him, whose own decodes (his figure's) they would slow.
Step DateTipBoxController::ReadDatePicturesAhead(eCharacterType boy) {
    co_await NextFrame{};
    // Another boy may have been chosen during the wait. After quick taps on boy_1 and then boy_2,
    // the step for boy_1 ends here and only the pictures of boy_2 are read.
    if (boy != m_CurBoyType) co_return;
    GameBase* root = GameBase::FindInstance();
    if (!root || !root->bundleManager) co_return;
    std::vector<BundlePictureName> pictures;
    for (eDateType kind : {eDateType::NormalDate_1, eDateType::NormalDate_2, eDateType::SpecialDate_1, eDateType::SpecialDate_2})
        if (auto picture = TipBoxDatePicture(boy, kind, illustFileNameHeaderArr)) pictures.push_back(std::move(*picture));
    root->bundleManager->ReadAhead(pictures);
}

// The illustration takes the kind as an argument, but CheckDateBtn and SetStoryTitle read
// m_CurDateType, so the member has to be set between them.
void DateTipBoxController::EventSelectDateType(eDateType kind) {
    if (Sprite* caption = dateTypeSprite.get())
        caption->SetSpriteName(SaveText::Format(DATE_TYPE_SPRITE_NAME_HEADER, {std::to_string(EnumValue(kind) + 1)}));
    if (kind != eDateType::Undefine) PlayPrevieEffect();
    SetDateIllustSprite(m_CurBoyType, kind);
    m_CurDateType = kind;
    CheckDateBtn();
    SetStoryTitle();
}

void DateTipBoxController::LoadAndSetStoryTitle() {
    const DataManager* data = DataManager::Find();
    nlohmann::json table = data ? data->GetJsonData(SaveText::Format(DATE_TITLE_FILEPATH, {GameLanguageFolder()}))
                                : nlohmann::json();
    // Whatever was read, the member ends up an object. A missing or malformed table therefore just
    // has no entry for the boy, and SetStoryTitle logs that instead of failing.
    m_StoryTitleJson = table.is_object() ? std::move(table) : nlohmann::json::object();
    SetStoryTitle();
}

void DateTipBoxController::SetStoryTitle() {
    // With no date chosen there is no title to show: no empty band either. The label keeps
    // the last title for when a date is chosen again.
    if (GameObject* band = dateTitleBand.get()) band->SetActive(m_CurDateType != eDateType::Undefine);
    Label* label = dateTitle.get();
    if (!label || m_CurDateType == eDateType::Undefine) return;
    // The table maps a boy's name to an array of titles indexed by date kind, so kind value 2
    // reads the third entry.
    const auto boy = m_StoryTitleJson.find(std::string(EnumName(m_CurBoyType)));
    const auto at = static_cast<size_t>(EnumValue(m_CurDateType));
    // The order matters: the boy must exist before his entry is looked at, and the index must be
    // within the array before the element is read.
    if (boy == m_StoryTitleJson.end() || !boy->is_array() || at >= boy->size() || !(*boy)[at].is_string()) {
        Log::Warning("DateTipBoxController: no title for " + std::string(EnumName(m_CurBoyType)) + " " +
                     std::string(EnumName(m_CurDateType)));
        // Emptied, so that the title of the date chosen before does not stand under this one.
        label->SetText("");
        return;
    }
    label->SetText(TrimQuotes((*boy)[at].get<std::string>()));
}

BundlePictureName DateTipBoxController::TipBGPicture(eCharacterType boy) {
    return {BundleTypes::BundleName::select_date_boy_illust, SaveText::Format(TIP_BG_NAME_HEADER, {BoyNumber(boy)})};
}

void DateTipBoxController::SetTipBGSprite(eCharacterType boy) {
    // A value that is no boy leaves the present background in place.
    if (!CharacterData::IsBoy(boy)) return;
    const BundlePictureName picture = TipBGPicture(boy);
    SetBundleImage(tipBGSprite.get(), picture.name, picture.bundle, true);
}

void DateTipBoxController::SetDateIllustSprite(eCharacterType boy, eDateType kind) {
    // When no picture can be named, the sprite keeps the one it has.
    if (auto picture = TipBoxDatePicture(boy, kind, illustFileNameHeaderArr))
        SetBundleImage(illustSprite.get(), picture->name, picture->bundle, true);
}

// Called only for a real date kind; InitObject and EventSelectDateBoy switch the same root off
// again.
void DateTipBoxController::PlayPrevieEffect() {
    if (GameObject* root = previewRoot.get()) root->SetActive(true);
    if (Animator* ani = previewAni.get()) ani->Play(ILLUST_STATE, 0);
}

// The buttons show only for kinds listed in showBtnTypeList, so an empty list keeps them hidden.
// The face colour is refreshed here because the lock depends on the kind just chosen.
void DateTipBoxController::CheckDateBtn() {
    GameObject* group = dateBtnGroup.get();
    if (!group) return;
    bool shown = false;
    for (eDateType kind : showBtnTypeList) shown = shown || kind == m_CurDateType;
    group->SetActive(shown);
    if (Grid* grid = dateBtnGrid.get()) grid->Reposition();
    SetGoDateBtnLook();
}

// Normal dates are never locked, and the look checks are not even run for them. A special date is
// locked if its look is missing, and also if it is owned but not worn. GoStoryPage makes the same
// two checks to pick its message, so both places must change together.
bool DateTipBoxController::IsLockedDate() const {
    return IsSpecial(m_CurDateType) && (!IsHaveCurSelectSpecialDateLook() || !IsWearCurSelectSpecialCoupleLook());
}

// However many look or pose events came in during a frame, the flag turns them into one refresh of
// the button.
void DateTipBoxController::LateUpdate() {
    if (!m_LookChanged) return;
    m_LookChanged = false;
    SetGoDateBtnLook();
}

void DateTipBoxController::SetGoDateBtnLook() {
    if (Sprite* face = goDateBtnFace.get()) face->color = goDateBtnColor[IsLockedDate() ? 1 : 0];
}

// ---- the launch

void DateTipBoxController::OnGoDateBtn() { GoStoryPage(); }

// The index is the number behind the last underscore, minus one: SpecialDate_2 gives 1. A name
// without an underscore gives -1. NormalDate_1 would give 0 as well, so callers have to make sure
// that the kind is a special one.
int DateTipBoxController::GetCoupleLookIndex(eDateType kind) {
    const std::string name(EnumName(kind));
    const size_t bar = name.rfind('_');
    return bar == std::string::npos ? -1 : SaveText::ToInt(name.substr(bar + 1)) - 1;
}

// Without character data the look counts as not owned, which keeps the date locked.
bool DateTipBoxController::IsHaveCurSelectSpecialDateLook() const {
    const CharacterData* looks = CharacterModel();
    return looks && looks->IsHaveBoyItem(m_CurBoyType, CommonDefine::eBoyLookType::CoupleLook, GetCoupleLookIndex(m_CurDateType));
}

// The look is matched by enum name: boy_1 with SpecialDate_2 wants "boy_1_1", so the couple look
// entries must keep that pattern. The saved look type is checked first, because a saved couple
// look counts only while she is dressed in the couple type.
bool DateTipBoxController::IsWearCurSelectSpecialCoupleLook() const {
    const CharacterData* looks = CharacterModel();
    if (!looks || looks->GetSavedGirlLookType() != CommonDefine::eGirlLookType::CoupleLook) return false;
    const std::string wanted = std::string(EnumName(m_CurBoyType)) + "_" + std::to_string(GetCoupleLookIndex(m_CurDateType));
    return EnumName(looks->GetSavedGirlCoupleLookType()) == wanted;
}

// Both columns are compared with enum names and the first matching row wins. The list is read anew
// at each call, in the current language.
std::optional<StoryInfo> DateTipBoxController::GetCurDateStoryInfo() const {
    for (StoryInfo& row : XmlParser::Read<StoryInfo>(SaveText::Format(DATE_LIST_PATH, {GameLanguageFolder()})))
        if (row.StoryType == EnumName(m_CurDateType) && row.StoryKey == EnumName(m_CurBoyType)) return std::move(row);
    return std::nullopt;
}

// Everything that can stop the launch is checked before the first change to the story data, so a
// refused tap leaves that data as it was.
void DateTipBoxController::GoStoryPage() {
    // The date kind becomes a script type through its name, so the two enums need entries spelled
    // alike; a kind without one starts nothing.
    const auto scriptType = ParseEnum<eScriptType>(EnumName(m_CurDateType));
    StoryData* story = StoryModel();
    GameBase* root = GameBase::FindInstance();
    if (!scriptType || !story || !root) return;
    // The story's end writes its keys from the row, so a date without one is not played.
    const std::optional<StoryInfo> row = GetCurDateStoryInfo();
    if (!row) {
        Log::Error("DateTipBoxController: no row in DateEpisodeStoryInfo for " + std::string(EnumName(m_CurDateType)) + " " +
                   std::string(EnumName(m_CurBoyType)));
        return;
    }
    if (IsSpecial(m_CurDateType)) {
        // Owning is asked before wearing, so a player without the look is told to buy it and not
        // to put on something she does not have.
        const char* key = !IsHaveCurSelectSpecialDateLook()    ? "BUY_COUPLE_LOOK_ALERT"
                          : !IsWearCurSelectSpecialCoupleLook() ? "WEAR_COUPLE_LOOK_ALERT"
                                                                : nullptr;
        if (key) {
            const int couple = GetCoupleLookIndex(m_CurDateType);
            // The couple index counts from zero, so SpecialDate_1 uses the text "INDEX_0".
            const std::string index = LocalizeText("INDEX_" + std::to_string(couple));
            // The alert names the look by the name the couple list sells it under.
            const std::string look = DateCoupleLookUnit::LookName(m_CurBoyType, couple);
            if (root->popupManager)
                root->popupManager->CreateCommonPopup(nullptr, "", "", std::string("COMMON_ALERT"),
                                                      SaveText::Format(LocalizeText(key), {index, look}), "COMMON_OK", "");
            return;
        }
        // Playing the date again after its ticket has been received records no second one.
        if (!story->IsAlreadyGetRewardItem(*scriptType, row->StoryKey, CommonDefine::eGoodsType::GotyaTicket))
            story->SaveScriptGotyaTicket(*scriptType, row->StoryKey, SaveText::ToInt(REWARD_GOTYA_TICKET_VALUE));
    }
    const std::string scriptPath = SaveText::Format(
        StoryPaths::DATE, {std::string(EnumName(m_CurDateType)), std::string(EnumName(m_CurBoyType)), GameLanguageFolder()});
    story->SetStoryBoy(m_CurBoyType);
    // A saved branch of this date takes precedence over its opening script; an empty answer means
    // that the date starts from scriptPath.
    std::string file = story->GetConnectingStory(*scriptType, row->StoryKey);
    // The saved text is about to be used as a file to load, so it is taken only if it has the form
    // of a connecting path. Otherwise it is dropped and the date starts from its own script.
    if (!file.empty() && !StoryPaths::IsConnectingPath(file)) {
        Log::Warning("DateTipBoxController: saved branch refused: " + file);
        file.clear();
    }
    if (file.empty()) file = scriptPath;
    // The script and row are handed over before the scene change, since the story scene works from
    // them.
    story->SetStoryResourceData(*scriptType, file, CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo, *row);
    if (root->sceneManager) root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_Story, true);
}

// ---- the preview's video

void DateTipBoxController::OnShowPreviewBtn() {
    // The fields hold one handler each, so offers that never showed leave no extra handler.
    ShowVideoThroughFields(this, &DateTipBoxController::ActionMovAdComplete, &DateTipBoxController::EventMovAdComplete,
                           &DateTipBoxController::ActionMovAdCancel, &DateTipBoxController::EventMovAdCancel);
}

// Both fields are emptied whichever way the video ends, so neither handler outlives its offer.
void DateTipBoxController::EventMovAdCancel() {
    ActionMovAdComplete = nullptr;
    ActionMovAdCancel = nullptr;
}

void DateTipBoxController::EventMovAdComplete() {
    // Used here for its clearing: with both fields empty, a repeated completion finds no handler
    // and cannot open the preview twice.
    EventMovAdCancel();
    StartStep(GetReward());
}

Step DateTipBoxController::GetReward() {
    co_await NextFrame{};
    // Looked up after the wait, so a preview layer that went away during that frame ends the step
    // quietly.
    DatePreviewController* preview = m_DatePreviewCtrl.get();
    if (!preview) co_return;
    // The layer goes on before it is filled, so its grid and scroll view are laid out while
    // active.
    preview->gameObject()->SetActive(true);
    const Label* title = dateTitle.get();
    // The preview gets the picture and title the box is showing now, not ones looked up again;
    // without a title label the title is empty.
    preview->InitObject(m_CurBoyType, m_CurDateType, illustSprite.get(), title ? title->text() : std::string());
}

}  // namespace hl
