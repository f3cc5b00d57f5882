// RecordSceneManager: the record scene's layers, tabs, figures, boy page and replays.
#include "game/hub/RecordSceneManager.h"

#include "engine/core/Engine.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/RecordIllusts.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"
#include "game/story/StoryEnding.h"

namespace hl {

using CommonDefine::eCharacterType;
using CommonDefine::eScene;

namespace {
using CommonDefine::kBoys;

// Falls back on the enum's own name when there is no character model, so a label still gets a
// text.
std::string BoyName(eCharacterType boy) {
    const CharacterData* looks = CharacterModel();
    return looks ? looks->GetBoyName(boy) : std::string(EnumName(boy));
}

}  // namespace

// ---- the scene

RecordSceneManager::RecordSceneManager() {
    // The buttons made in BuildRecordScene find these methods by the registered strings, so a
    // renamed string must be changed in both places.
    RegisterMethod("OnEpisode", &RecordSceneManager::OnEpisode);
    RegisterMethod("OnShowNormalEnding", &RecordSceneManager::OnShowNormalEnding);
    RegisterMethod("ShowPrologue", &RecordSceneManager::ShowPrologue);
}

RecordSceneManager* RecordSceneManager::FindInstance() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindObjectOfType<RecordSceneManager>() : nullptr;
}

// The layers are reset each time the scene is enabled, after the base class has done its part, so
// a visit that ended on the episode layer does not decide where the next one starts.
void RecordSceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    SetDefaultObj();
}

void RecordSceneManager::SceneDisable() {
    RSceneController::SceneDisable();
    TopBarManager::SetRootTopBarGroup(false, true);
}

void RecordSceneManager::SetDefaultObj() {
    // The enum's value serves as an index. With date = 1 and the list {episode, boy page}, index 0
    // is switched off and index 1 on. A null entry is skipped, yet it still counts as a position.
    const auto shown = static_cast<size_t>(EnumValue(defaultObjType));
    for (size_t i = 0; i < layerObjArr.size(); ++i)
        if (RLayerController* layer = layerObjArr[i].get()) layer->gameObject()->SetActive(i == shown);
}

// Switches the two layer objects directly and leaves the chosen boy alone, so the page still shows
// him when the episode layer is left.
void RecordSceneManager::OnEpisode() {
    if (RecordEpisodeManager* episode = episodeMng.get()) episode->gameObject()->SetActive(true);
    if (RecordDateManager* page = recordMng.get()) page->gameObject()->SetActive(false);
}

bool LaunchEndingReplay(eCharacterType boy) {
    StoryData* story = StoryModel();
    if (!story) return false;
    // Undefine means the normal ending. Any other value is matched by name between the two enums,
    // so a boy's entry must be spelt the same in eCharacterType and eEndingType; a name without a
    // match gives no ending and the function returns false.
    const auto ending = boy == eCharacterType::Undefine ? std::optional(CommonDefine::eEndingType::Normal)
                                                        : ParseEnum<CommonDefine::eEndingType>(EnumName(boy));
    // The launch asks for the scene change, which loads in a later frame: the boy and the
    // forced flag set here are there when the story starts.
    if (!ending || !LaunchChosenEnding(*ending)) return false;
    // A failed launch has already returned above, so the story boy and the forced flag are not set
    // for a replay that does not start.
    story->SetStoryBoy(boy);
    story->isShowEndingStoryForce(true);
    return true;
}

void RecordSceneManager::OnShowNormalEnding() {
    StoryData* story = StoryModel();
    if (!story) return;
    if (story->isCompleteEnding()) {
        // The return after this keeps the alert below from opening over a replay.
        LaunchEndingReplay(eCharacterType::Undefine);
        return;
    }
    if (GameBase* root = GameBase::FindInstance(); root && root->popupManager)
        root->popupManager->CreateCommonPopup(nullptr, "", "", std::string("COMMON_ALERT"),
                                              LocalizeText("NORMAL_ENDING_ALERT"), "COMMON_OK", "");
}

// Unlike the ending replays, this is a plain scene change: no story boy and no forced flag are
// set.
void RecordSceneManager::ShowPrologue() {
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(eScene::Scene_Prologue, false);
}

// ---- the figures

RecordCharacterManager::RecordCharacterManager() {
    RegisterMethod("OnSDTweener", &RecordCharacterManager::OnSDTweener);
}

// Remembers the boy, builds the picture's name from SD_HEADER and his enum name, then restarts the
// hop so that the change of portrait is visible.
void RecordCharacterManager::CreateSD(eCharacterType boy) {
    m_CurSelectBoyType = boy;
    SetGlobalImage(sdCharacter.get(), SaveText::Format(SD_HEADER, {EnumName(boy)}), true);
    OnSDTweener();
}

void RecordCharacterManager::CreateWholeBodyBoy(eCharacterType boy) {
    GameObject* root = characterRoot.get();
    if (!root) return;
    // The old figure goes first, since each call adds a new one under the same root and they would
    // pile up. If no new figure can be made, the root stays empty.
    DestroyChildren(root);
    GameObject* copy = MakeFigure(boy, root);
    if (!copy) return;
    if (auto* figure = copy->GetComponent<BoyObjectUnit>()) {
        figure->SetPose(CommonDefine::eBoyPoseType::Pose_WholeBody, false);
        figure->SetEmotion(0);
    }
}

void RecordCharacterManager::OnSDTweener() { RestartTween(sdTweener.get()); }

// ---- the tabs

RecordDateBoyBtnUnit::RecordDateBoyBtnUnit() { RegisterMethod("OnTap", &RecordDateBoyBtnUnit::OnTap); }

// Ties a fresh copy of the template to one boy. The stored type is what OnTap sends and what
// SelectBoy compares with; the tab stays unlit until a selection has gone round.
void RecordDateBoyBtnUnit::SetUnit(eCharacterType boy) {
    curBoyType = boy;
    SetShown(btnOnObj.get(), false);
    const std::string name = BoyName(boy);
    for (const Ref<Label>& label : boyNameLabel)
        if (Label* l = label.get()) l->SetText(name);
}

// Called on every tab with the chosen boy, so the one whose own boy matches lights up and the rest
// go dark. Each call stores the same value in UIData, where OnEnable reads it when the row is next
// built.
void RecordDateBoyBtnUnit::SelectBoy(eCharacterType boy) {
    if (UIData* ui = DataManager::FindUIData()) ui->selectRecordTapBoy = boy;
    SetShown(btnOnObj.get(), boy == curBoyType);
}

void RecordDateBoyBtnUnit::OnTap() {
    GameObject* o = gameObject();
    RecordSelectBoyManager* tabs = nullptr;
    // A copied tab holds no link to its row, so it climbs to find it: from the tab to Units, then
    // to BoyTabs, which carries the manager. Tabs must therefore stay somewhere below that object.
    for (GameObject* p = o ? o->parent() : nullptr; p && !tabs; p = p->parent()) tabs = p->GetComponent<RecordSelectBoyManager>();
    if (tabs) tabs->OnSelectBoy(curBoyType);
}

void RecordSelectBoyManager::OnEnable() {
    // A filled list means the tabs exist; going on would add a second set.
    if (!boyBtnList.empty()) return;
    const RecordDateBoyBtnUnit* templ = boyBtnUnit.get();
    GameObject* root = unitRoot.get();
    if (!templ || !root) return;
    for (eCharacterType boy : kBoys) {
        GameObject* copy = PlaceCopy(*templ->gameObject(), root);
        copy->name = "Tab_" + std::string(EnumName(boy));
        auto* unit = copy->GetComponent<RecordDateBoyBtnUnit>();
        unit->SetUnit(boy);
        boyBtnList.emplace_back(unit);
    }
    if (Grid* grid = unitGrid.get()) grid->Reposition();
    const UIData* ui = DataManager::FindUIData();
    const eCharacterType chosen = ui ? ui->selectRecordTapBoy : eCharacterType::Undefine;
    // m_CurSelectBoy is still Undefine here, so this first selection passes the same-boy check and
    // fills the figures and the page.
    OnSelectBoy(chosen == eCharacterType::Undefine ? defaultShowBoyType : chosen);
}

void RecordSelectBoyManager::OnSelectBoy(eCharacterType boy) {
    // This stands before the early return so that tapping the tab already lit still leads back
    // from the episode layer.
    if (RecordEpisodeManager* episode = episodeMng.get()) episode->GoBackPrevLayer();
    if (boy == m_CurSelectBoy || !CharacterData::IsBoy(boy)) return;
    m_CurSelectBoy = boy;
    for (const Ref<RecordDateBoyBtnUnit>& tab : boyBtnList)
        if (RecordDateBoyBtnUnit* t = tab.get()) t->SelectBoy(boy);
    if (RecordCharacterManager* figures = selectBoyMng.get()) {
        figures->CreateSD(boy);
        figures->CreateWholeBodyBoy(boy);
    }
    if (RecordDateManager* page = dateMng.get()) page->SetDateBoy(boy);
}

// ---- the boy page

void RecordDateBoyProfile::SetBoyProfile(eCharacterType boy) {
    const CharacterData* looks = CharacterModel();
    if (Label* name = boyNameLabel.get()) name->SetText(BoyName(boy));
    if (Label* age = boyAgeLabel.get())
        age->SetText(SaveText::Format(LocalizeText("COMMON_YEAR"), {looks ? looks->GetBoyAge(boy) : ""}));
    if (Label* intro = boyIntroduceLabel.get()) intro->SetText(LocalizeText(SaveText::Format(PROFILE_HEADER, {EnumName(boy)})));
}

RecordDateManager::RecordDateManager() {
    RegisterMethod("OnShowHappyEndingBtn", &RecordDateManager::OnShowHappyEndingBtn);
}

void RecordDateManager::SetDateBoy(eCharacterType boy) {
    m_CurBoyType = boy;
    if (RecordDateBoyProfile* profile = dateAlbumCtrl.get()) profile->SetBoyProfile(boy);
    if (RecordDateBoyAlbumManager* album = albumMng.get()) album->SetAlbum(boy);
}

void RecordDateManager::OnShowHappyEndingBtn() {
    // Until a boy is set the type is Undefine, which LaunchEndingReplay would take as a request
    // for the normal ending; the check keeps that from happening.
    if (CharacterData::IsBoy(m_CurBoyType)) LaunchEndingReplay(m_CurBoyType);
}

// ---- the episode layer

RecordEpisodeManager::RecordEpisodeManager() {
    RegisterMethod("SelectDateBoy", &RecordEpisodeManager::SelectDateBoy);
}

// The base class acts first, then the hint outside this layer's own object is shown; DoDisable
// mirrors this, so the hint must not be switched elsewhere.
void RecordEpisodeManager::DoEnable() {
    RLayerController::DoEnable();
    SetShown(activeUIObj.get(), true);
}

void RecordEpisodeManager::DoDisable() {
    RLayerController::DoDisable();
    SetShown(activeUIObj.get(), false);
}

void RecordEpisodeManager::SelectDateBoy() { GoBackPrevLayer(); }

}  // namespace hl
