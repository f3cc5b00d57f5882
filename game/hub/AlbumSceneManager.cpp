// AlbumSceneManager: the album scene's entry, its two pages, the chapter list, the other-album
// buttons, the album choice popup and the story launch.
#include "game/hub/AlbumSceneManager.h"

#include "engine/core/Log.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/hub/AlbumDecoShare.h"
#include "game/hub/AlbumStory.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

using CommonDefine::eAlbumType;
using CommonDefine::eCharacterType;
using CommonDefine::eScene;
using CommonDefine::eScriptType;

namespace {
constexpr const char* kPageSound = "paper";
// The placeholder takes the language folder, so each language reads its own story table.
constexpr const char* kStoryTable = "Datas/{0}/AlbumChapterStoryInfoData";

// Without a root or scene manager the request is dropped silently; callers get no sign of it.
void ChangeScene(eScene scene) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->sceneManager) root->sceneManager->OnChangeScene(scene, true);
}

void ShowTopBar() {
    TopBarManager::SetRootTopBarGroup(true, false);
}

// True makes the back key dead, false gives it back. The calls in GoStoryPage all pass false, so
// the key works again whether or not a story launches.
void BlockBackKey(bool blocked) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->backManager) root->backManager->isDontUseESC = blocked;
}

// A table's integer column; anything else reads as 0 (logged).
int WholeNumber(const std::string& text, const char* what) {
    // For a chapter's DecoRequire the fallback means that an unreadable text asks for nothing, so
    // the chapter is open even at a share of 0.
    const std::optional<int> value = SaveText::TryInt(text);
    if (!value) Log::Info(std::string("Album: ") + what + " \"" + text + "\" is no number");
    return value.value_or(0);
}
}  // namespace

// ---- the scene

AlbumSceneManager::AlbumSceneManager() { RegisterMethod("DoPageChange", &AlbumSceneManager::DoPageChange); }

// Reads the player's state into the scene on each entry. The chapter list is always filled first,
// even when the story page is then put in front of it, so going back from the story finds the list
// ready.
void AlbumSceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    SetKeyCount();
    if (GameObject* blocker = colliderBG.get()) blocker->SetActive(false);
    EventManager::EVENT_OPEN_PUZZLE.Subscribe(this, &AlbumSceneManager::OpenStory);
    EventManager::EVENT_CANOPENKEYVALUE.Subscribe(this, &AlbumSceneManager::OnKeysChanged);
    SetAlbumInfo();
    SetChapterSelectPage();
    UIData* ui = DataManager::FindUIData();
    if (ui) ui->SaveNewAlbumStory(false);
    if (ui && ui->prevAlbumInfo) {
        // Works on a copy, because the call is handed a reference and the saved row may be reset
        // or replaced in UIData while the page is being set up.
        const AlbumChapterInfo row = *ui->prevAlbumInfo;
        DoChangeToStoryPage(row, ui->prevAlbumIndex);
    }
}

void AlbumSceneManager::SceneDisable() {
    RSceneController::SceneDisable();
    // Has to mirror the subscriptions of SceneEnable one for one; otherwise the events would go on
    // calling a scene that is off, and a later entry would subscribe again.
    EventManager::EVENT_OPEN_PUZZLE.Unsubscribe(this, &AlbumSceneManager::OpenStory);
    EventManager::EVENT_CANOPENKEYVALUE.Unsubscribe(this, &AlbumSceneManager::OnKeysChanged);
}

void AlbumSceneManager::SetKeyCount() {
    GameBase* root = GameBase::FindInstance();
    if (Label* label = storyKeyCountLabel.get())
        label->SetText(root && root->goodsManager ? root->goodsManager->canOpenKeyValue() : "0");
}

void AlbumSceneManager::SetAlbumInfo() {
    UIData* ui = DataManager::FindUIData();
    const eAlbumType album = ui ? ui->curAlbumType : eAlbumType::Undefine;
    // The cover's number is the enum value plus one, the same counting as in the puzzle piece
    // names. The list's title key uses the bare value instead.
    SetBundleImage(albumBG.get(), SaveText::Format(ALBUM_BG_NAME, {std::to_string(EnumValue(album) + 1)}),
                   BundleTypes::BundleName::album_chapter_image, false);
}

void AlbumSceneManager::SetChapterSelectPage() {
    SetGroupVisible(eGroupType::chapterSelect);
    if (GameObject* page = m_ChapterSelectPage.get())
        if (auto* list = page->GetComponent<AlbumChapterSelectController>()) list->LoadChapterInfoData();
}

// Everything goes off before one page comes on, so two pages are never shown together. An index
// outside ObjGroup leaves them all hidden; a negative one turns into a huge size_t and is caught
// by the same check.
void AlbumSceneManager::SetGroupVisible(eGroupType type) {
    SetGroupVisibleAll(false);
    const auto at = static_cast<size_t>(type);
    if (at < ObjGroup.size())
        if (GameObject* group = ObjGroup[at].get()) group->SetActive(true);
    Log::Info("AlbumSceneManager SetGroupVisible : " + std::to_string(static_cast<int>(type)));
}

void AlbumSceneManager::SetGroupVisibleAll(bool visible) {
    for (const Ref<GameObject>& group : ObjGroup)
        if (GameObject* o = group.get()) o->SetActive(visible);
}

// Called by name from a button with a plain integer, so the range is checked before the cast. The
// check relies on Undefine coming after the real pages in the enum. It only swaps pages and
// reloads nothing.
void AlbumSceneManager::DoPageChange(int type) {
    if (type < 0 || type >= static_cast<int>(eGroupType::Undefine)) return;
    SetGroupVisible(static_cast<eGroupType>(type));
}

// The one way to the story page, from a chapter tap or from SceneEnable. chapterNum counts from
// one. The row must be stored in curSelectAlbumInfo here, since GoStoryPage later reads the script
// type from it, and the number goes to UIData so that a later entry can reopen the same chapter.
void AlbumSceneManager::DoChangeToStoryPage(const AlbumChapterInfo& row, int chapterNum) {
    SetGroupVisible(eGroupType::storySelect);
    curSelectAlbumInfo = row;
    if (AlbumStoryController* page = m_StorySelectPage.get()) page->InitStorySelectPage(row, chapterNum);
    if (UIData* ui = DataManager::FindUIData()) ui->prevAlbumIndex = chapterNum;
}

// The event's argument is not needed: the count is read afresh from the goods manager, as in
// OnKeysChanged.
void AlbumSceneManager::OpenStory(eCharacterType) { SetKeyCount(); }

void AlbumSceneManager::OnKeysChanged(const std::string&, const std::string&) { SetKeyCount(); }

double AlbumSceneManager::CurDecoPercent() {
    AlbumDecoShare* share = FindAlbumDecoShare();
    return share ? share->GetCurDecoPercent() : 0;
}

// Reads the table anew on every call and returns a copy of the first row that fits all three
// columns. The columns are compared as text, so chapter 3 matches "3" but not "03".
std::optional<StoryInfo> AlbumSceneManager::GetCurAlbumStoryInfo(eScriptType scriptType, int chapterNum,
                                                                 eCharacterType boy) {
    const std::string type(EnumName(scriptType)), num = std::to_string(chapterNum), key(EnumName(boy));
    for (const StoryInfo& row : XmlParser::Read<StoryInfo>(SaveText::Format(kStoryTable, {GameLanguageFolder()})))
        if (row.StoryType == type && row.StoryNum == num && row.StoryKey == key) return row;
    return std::nullopt;
}

// Launches a boy's story from the chapter last given to DoChangeToStoryPage, which therefore has
// to run first. Returns false, with the scene unchanged, when the album type can't be parsed, the
// table has no row or the story data is absent.
bool AlbumSceneManager::GoStoryPage(int chapterNum, eCharacterType boy) {
    UIData* ui = DataManager::FindUIData();
    DataManager* data = DataManager::Find();
    const eAlbumType album = ui ? ui->curAlbumType : eAlbumType::Undefine;
    const std::string path = SaveText::Format(StoryPaths::ALBUM, {SaveText::Name(album), std::to_string(chapterNum),
                                                                  SaveText::Name(boy), GameLanguageFolder()});
    Log::Info("GoStoryPage : " + path);
    const std::optional<eScriptType> type = ParseEnum<eScriptType>(curSelectAlbumInfo.AlbumType);
    // A row can exist only if the type was parsed, so testing the row below also covers the later
    // use of *type.
    const std::optional<StoryInfo> row = type ? GetCurAlbumStoryInfo(*type, chapterNum, boy) : std::nullopt;
    if (!row || !data || !data->storyData) {
        // The story's end needs its row: nothing launches without one.
        Log::Info("GoStoryPage: no story row for " + curSelectAlbumInfo.AlbumType + " " + std::to_string(chapterNum) +
                  " " + std::string(EnumName(boy)));
        BlockBackKey(false);
        return false;
    }
    // Must come before the scene change, so that the path and the row are in place when the story
    // scene starts.
    data->storyData->SetStoryResourceData(*type, path, CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo, *row);
    BlockBackKey(false);
    ChangeScene(eScene::Scene_Story);
    BlockBackKey(false);
    return true;
}

// ---- the chapter list

void AlbumChapterSelectController::DoEnable() {
    RLayerController::DoEnable();
    ShowTopBar();
    // Makes the decoration bar fully opaque whenever the list comes up, whatever alpha it was left
    // with.
    if (AlbumSceneManager* scene = AlbumSceneManager::FindInstance())
        if (Panel* bar = scene->decoSliderPanel.get()) bar->alpha = 1;
    UIData* ui = DataManager::FindUIData();
    const eAlbumType album = ui ? ui->curAlbumType : eAlbumType::Undefine;
    if (Label* title = albumTitle.get())
        title->SetText(LocalizeText(SaveText::Format(TITLE_KEY_HEAD, {std::to_string(EnumValue(album))})));
}

// Turns the table into cards: keeps all rows in chapterInfoList, then copies the template for
// those of the current album. It adds to the root without emptying it, so it expects a root with
// no units yet. The share is asked once, so every card is judged by the same figure.
void AlbumChapterSelectController::LoadChapterInfoData() {
    chapterInfoList = AlbumChapterInfo::ReadTable();
    const double share = AlbumSceneManager::CurDecoPercent();
    Log::Info("LoadChapterInfoData : deco percent " + std::to_string(share));
    UIData* ui = DataManager::FindUIData();
    const std::string album(EnumName(ui ? ui->curAlbumType : eAlbumType::Undefine));
    const AlbumChapterUnit* templ = chapterUnit.get();
    GameObject* root = unitRoot.get();
    if (!templ || !root) return;
    int k = 0;
    for (const AlbumChapterInfo& row : chapterInfoList) {
        // Skipped rows don't advance k, so it is the place within this album. With two rows of the
        // other album first, the third row still gets k = 0 and the name "Chapter_1".
        if (row.AlbumType != album) continue;
        GameObject* copy = PlaceCopy(*templ->gameObject(), root);
        copy->name = "Chapter_" + std::to_string(k + 1);
        copy->SetActive(true);
        if (auto* unit = copy->GetComponent<AlbumChapterUnit>()) unit->SetChapterInfo(row, k, share);
        ++k;
    }
    // Comes after the loop, so the layout is worked out once with every card in place.
    if (auto* grid = root->GetComponent<Grid>()) grid->Reposition();
}

// Children already marked for destruction are still in the child list, so they are left out along
// with objects that carry no chapter unit.
std::vector<AlbumChapterUnit*> AlbumChapterSelectController::Units() const {
    std::vector<AlbumChapterUnit*> units;
    if (GameObject* root = unitRoot.get())
        for (const auto& child : root->children())
            if (auto* unit = child->GetComponent<AlbumChapterUnit>(); unit && !child->IsPendingDestroy()) units.push_back(unit);
    return units;
}

// ---- a chapter

AlbumChapterUnit::AlbumChapterUnit() {
    // These names are the strings given to the card's tap area and to the locked chapter's popup;
    // a rename has to be made in both places.
    RegisterMethod("OnGoStoryPage", &AlbumChapterUnit::OnGoStoryPage);
    RegisterMethod("OnGoToWaitRoom", &AlbumChapterUnit::OnGoToWaitRoom);
}

// position counts from zero and the shown chapter from one: position 2 reads as chapter 3, while
// its picture name uses the 2.
void AlbumChapterUnit::SetChapterInfo(const AlbumChapterInfo& row, int position, double share) {
    m_ChapterInfo = row;
    const int require = WholeNumber(row.DecoRequire, "DecoRequire");
    // The share is compared unrounded: 49.9 against 50 is locked, 50 is open. Written as a
    // negation so that a share that is not a number locks the chapter too.
    m_isLock = !(share >= require);
    m_CrChapter = position + 1;
    if (Label* label = chapterLabel.get())
        label->SetText(SaveText::Format(LocalizeText("COMMON_CHAPTER"), {std::to_string(m_CrChapter)}));
    if (GameObject* lock = lockObj.get()) lock->SetActive(m_isLock);
    if (Label* title = titleLabel.get()) {
        title->color = UIColor[static_cast<size_t>(m_isLock ? eColorType::lockTitle : eColorType::unlockTitle)];
        title->SetText(row.ChapterTitle);
    }
    if (Label* label = requireDecoLabel.get())
        label->SetText(SaveText::Format(LocalizeText("DECO_ALERT"), {std::to_string(require)}));
    SetBundleImage(chapterSprite.get(), SaveText::Format(CHAPTER_SPRITE_NAME, {row.AlbumType, std::to_string(position)}),
                   BundleTypes::BundleName::album_chapter_image, true);
}

// An open chapter hands its own row and number to the scene. A locked one asks first, and the
// popup calls OnGoToWaitRoom on this object by name if the player agrees.
void AlbumChapterUnit::OnGoStoryPage() {
    if (!m_isLock) {
        if (AlbumSceneManager* scene = AlbumSceneManager::FindInstance()) scene->DoChangeToStoryPage(m_ChapterInfo, m_CrChapter);
        return;
    }
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager)
        root->popupManager->CreateCommonPopup(gameObject(), "OnGoToWaitRoom", "", LocalizeText("COMMON_ALERT"),
                                              LocalizeText("DECO_ALERT_POP"), "COMMON_OK", "COMMON_CANCEL");
}

void AlbumChapterUnit::OnGoToWaitRoom() {
    if (UIData* ui = DataManager::FindUIData()) {
        // Forgets the remembered chapter, so the next visit to the album starts at the chapter
        // list, where the newly earned share counts.
        ui->prevAlbumInfo.reset();
        ui->openForceTapType = HubScreenTypes::eOpenTapType::OnDecoItem;
    }
    ChangeScene(eScene::Scene_Gotya);
}

// ---- the other album

OtherAlbumUnit::OtherAlbumUnit() { RegisterMethod("OnTap", &OtherAlbumUnit::OnTap); }

void OtherAlbumUnit::SetThisAlbumVisible(bool visible) { gameObject()->SetActive(visible); }

void OtherAlbumUnit::OnTap() {
    if (OtherAlbumController* c = controller.get()) c->OnGoOtherAlbumBtn(*this);
}

// Shows a button for every album but the current one. The grid is laid out only after the
// switching, so it works from the final set of visible buttons.
void OtherAlbumController::SetUnit() {
    UIData* ui = DataManager::FindUIData();
    const eAlbumType shown = ui ? ui->curAlbumType : eAlbumType::Undefine;
    for (const Ref<OtherAlbumUnit>& unit : albumUnitArr)
        if (OtherAlbumUnit* u = unit.get()) u->SetThisAlbumVisible(u->thisAlbumType != shown);
    if (Grid* grid = albumUnitGrid.get()) grid->Reposition();
}

void OtherAlbumController::OnGoOtherAlbumBtn(OtherAlbumUnit& unit) {
    if (UIData* ui = DataManager::FindUIData()) {
        // Without the reset, SceneEnable would reopen the chapter of the album just left under the
        // new album's cover. The album scene is then entered anew, which reloads cover, title and
        // list for the new type.
        ui->prevAlbumInfo.reset();
        ui->curAlbumType = unit.thisAlbumType;
    }
    PlayStorySound(kPageSound);
    ChangeScene(eScene::Scene_Album);
}

// ---- the album choice popup

MemoryAlbumSelectPop::MemoryAlbumSelectPop() {
    RegisterMethod("OnNineteenBtn", &MemoryAlbumSelectPop::OnNineteenBtn);
    RegisterMethod("OnTwentyBtn", &MemoryAlbumSelectPop::OnTwentyBtn);
    RegisterMethod("OnClosePopup", &MemoryAlbumSelectPop::OnClosePopup);
}

// Both book pictures have their lettering per language, so the sprite name ends in the language
// suffix.
void MemoryAlbumSelectPop::Localize() {
    const std::string suffix = Global_Base::GetLanguageFileString();
    SetGlobalImage(m_Album1_Sprite.get(), "book_p13_1_" + suffix);
    SetGlobalImage(m_Album2_Sprite.get(), "book_p13_2_" + suffix);
}

void MemoryAlbumSelectPop::OnNineteenBtn() {
    SetAndGoAlbumScene(eAlbumType::Album_Nineteen);
    // Must take effect before the album's SceneEnable looks at prevAlbumInfo, so that the chosen
    // album opens at its chapter list and not at a chapter seen earlier.
    if (UIData* ui = DataManager::FindUIData()) ui->prevAlbumInfo.reset();
    PlayStorySound(kPageSound);
}

void MemoryAlbumSelectPop::OnTwentyBtn() {
    SetAndGoAlbumScene(eAlbumType::Album_Twenty);
    if (UIData* ui = DataManager::FindUIData()) ui->prevAlbumInfo.reset();
    PlayStorySound(kPageSound);
}

void MemoryAlbumSelectPop::SetAndGoAlbumScene(eAlbumType type) {
    // Set ahead of the scene change, because the album scene takes its cover, title and chapter
    // rows from this value.
    if (UIData* ui = DataManager::FindUIData()) ui->curAlbumType = type;
    ChangeScene(eScene::Scene_Album);
    OnClosePopup();
}

}  // namespace hl
