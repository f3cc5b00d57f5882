// The mini stories' list, its buttons, the small figure and the popup that leads to the list.
#include "game/story/MiniStoryList.h"

#include "engine/ui/Button.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"
#include "game/story/MiniStorySceneManager.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

namespace {
// Without player data the count is -1, which is below even row 0, so no story opens outside test
// mode. A real count of 0 already opens the first story.
int SpecialAttendanceCount() {
    DataManager* data = DataManager::Find();
    return data && data->UIdata ? data->UIdata->GetSpecialAttendanceRewardCount() : -1;
}
}  // namespace

// ---- a button

MiniStoryBtnUnit::MiniStoryBtnUnit() { RegisterMethod("OnSelectStoryBtn", &MiniStoryBtnUnit::OnSelectStoryBtn); }

// Undefine, or an array shorter than the enum, gives null instead of reading past the end.
Sprite* MiniStoryBtnUnit::SpriteAt(eSpriteType type) const {
    const size_t at = static_cast<size_t>(type);
    return at < spriteArr.size() ? spriteArr[at].get() : nullptr;
}

void MiniStoryBtnUnit::SetBtnContents(int _storyNum, const std::string& characterText, bool isOpen, bool isRead,
                                      const std::string& sdCharacterType) {
    // Test mode is folded into the stored flag, so the icon, the frame, the new mark and the tap
    // check all treat the story as open.
    m_IsOpen = isOpen || IsTestMode();
    m_SDCharacterType = sdCharacterType;
    storyNum = _storyNum;
    // Each copy is bound again to itself with its own story number, in place of the 0 that the
    // template's button carries.
    if (auto* button = gameObject()->GetComponent<Button>()) button->BindMethod(gameObject(), "OnSelectStoryBtn", storyNum);
    if (Label* title = storyTitleLabel.get())
        title->SetText(SaveText::Format(LocalizeText("MINISTORY_EPISODE_TITLE"), {std::to_string(storyNum)}));
    if (Sprite* icon = SpriteAt(eSpriteType::CharacterIcon)) {
        icon->gameObject()->SetActive(m_IsOpen);
        // The character's text completes the picture name: "boy_1" would give "btn_p23_1_boy_1". A
        // closed story hides its icon, so no picture is set for it.
        if (m_IsOpen) SetGlobalImage(icon, SaveText::Format(CHARACTER_NAME_HEAD, {characterText}));
    }
    SetGlobalImage(SpriteAt(eSpriteType::BackFrame), m_IsOpen ? ACTIVE_BACK_FRAME_NAME : DEACTIVE_BACK_FRAME_NAME);
    // The new mark needs both conditions: a closed story never shows it, even when unread.
    if (Sprite* mark = SpriteAt(eSpriteType::OpenIcon)) mark->gameObject()->SetActive(m_IsOpen && !isRead);
}

// The scene is told first and the read mark is saved after. The mark is kept per character and not
// per story number.
void MiniStoryBtnUnit::OnSelectStoryBtn(int _storyNum) {
    if (!m_IsOpen) return;
    if (MiniStorySceneManager* scene = MiniStorySceneManager::FindInstance()) scene->OnStoryBtn(_storyNum);
    if (StoryData* story = StoryModel()) story->SaveOpenMiniStory(m_SDCharacterType);
}

// ---- the list

void StoryUnitController::OnEnable() {
    // An empty button list stands for "not built yet". Once it is filled, later switch-ons only
    // refresh the buttons and add no copies.
    if (m_BtnList.empty()) LoadAndSetAttendanceData();
    else CheckNewStory();
}

// Rows count from 0 and story numbers from 1. With a count of 3, rows 0 to 3 pass the test, so
// stories 1 to 4 are open.
void StoryUnitController::Fill(size_t row, int attendCount) {
    MiniStoryBtnUnit* button = row < m_BtnList.size() ? m_BtnList[row].get() : nullptr;
    if (!button || row >= m_AttendanceData.size()) return;
    const std::string& who = m_AttendanceData[row].SDCharacterType;
    const StoryData* story = StoryModel();
    button->SetBtnContents(static_cast<int>(row) + 1, who, attendCount >= static_cast<int>(row),
                           story && story->IsOpenMiniStory(who), who);
}

void StoryUnitController::LoadAndSetAttendanceData() {
    m_AttendanceData = AttendanceUnit::ReadTable();
    const int count = SpecialAttendanceCount();
    const MiniStoryBtnUnit* templ = storyUnit.get();
    GameObject* root = unitRoot.get();
    // Leaving here keeps m_BtnList empty, so the next switch-on tries the whole load again.
    if (!templ || !root) return;
    for (size_t i = 0; i < m_AttendanceData.size(); ++i) {
        GameObject* copy = PlaceCopy(*templ->gameObject(), root);
        copy->name = "StoryBtn_" + std::to_string(i + 1);
        // The button must be in the list before Fill is called, because Fill finds it there by its
        // row.
        m_BtnList.emplace_back(copy->GetComponent<MiniStoryBtnUnit>());
        Fill(i, count);
    }
    if (Grid* grid = unitGrid.get()) grid->Reposition();
}

// The count is read again because attendance may have grown since the last switch-on; the table
// itself is not read again.
void StoryUnitController::CheckNewStory() {
    const int count = SpecialAttendanceCount();
    for (size_t i = 0; i < m_BtnList.size(); ++i) Fill(i, count);
}

// ---- the small figure

MiniStoryCharacterUnit::MiniStoryCharacterUnit() {
    RegisterMethod("OnTouchCharacter", &MiniStoryCharacterUnit::OnTouchCharacter);
}

// Each tap starts the tween over, so quick taps do not wait for the running one to end.
void MiniStoryCharacterUnit::OnTouchCharacter() {
    if (Tweener* tween = tweener.get()) RestartTween(tween);
}

void MiniStoryCharacterUnit::SetCharacterType(CommonDefine::eCharacterType character) {
    curCharacterType = character;
    Sprite* sprite = characterSprite.get();
    SetBundleImage(sprite, SaveText::Format(MiniStoryScriptUnit::CHARACTER_SPRITE_NAME_HEADER, {EnumName(character)}),
                   BundleTypes::BundleName::Global_Image, true);
}

// ---- the popup

MiniStoryAttendCompletePop::MiniStoryAttendCompletePop() {
    // The popup's buttons call both methods by name, so the close method needs registering here
    // too, although it comes from the base class.
    RegisterMethod("OnGoToMiniStoryBtn", &MiniStoryAttendCompletePop::OnGoToMiniStoryBtn);
    RegisterMethod("OnClosePopup", &MiniStoryAttendCompletePop::OnClosePopup);
}

// The scene change is asked for first, and the popup closes in either case, even when no scene
// manager is found.
void MiniStoryAttendCompletePop::OnGoToMiniStoryBtn() {
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_MiniStory, false);
    OnClosePopup();
}

}  // namespace hl
