// AlbumStory: the album's story page, its buttons and puzzle pieces, and the album guide popup.
#include "game/hub/AlbumStory.h"

#include "engine/core/Log.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/hub/AlbumSceneManager.h"
#include "game/hub/FullIllustController.h"
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"
#include "game/story/ObjectManager.h"

namespace hl {

using CommonDefine::eAlbumType;
using CommonDefine::eCharacterType;
using CommonDefine::eScriptType;

namespace {
using CommonDefine::kBoys;

// Undefine stands for a missing UIData, so callers can go on without a null check of their own.
eAlbumType ShownAlbum() {
    UIData* ui = DataManager::FindUIData();
    return ui ? ui->curAlbumType : eAlbumType::Undefine;
}

// Null when there is no root object or it has no goods manager. The callers here then treat the
// player as holding no keys.
RGoodsManager* Goods() {
    GameBase* root = GameBase::FindInstance();
    return root ? root->goodsManager.get() : nullptr;
}

// The buy question: OK buys, cancel does nothing; its message keeps its own colours.
void AskToBuy(GameObject* target, const std::string& message) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager)
        root->popupManager->CreateCommonPopup(target, "OnBuyAlbumStoryOK", "", LocalizeText("COMMON_ALERT"), message,
                                              "COMMON_OK", "COMMON_CANCEL", false, true);
}

// The story page's chapter row, as the scene shows it.
const AlbumChapterInfo* ShownChapter() {
    // Points into the scene object itself, so it follows later changes to the row and must not be
    // kept beyond the call.
    AlbumSceneManager* scene = AlbumSceneManager::FindInstance();
    return scene ? &scene->curSelectAlbumInfo : nullptr;
}

// Whether the shown chapter has a row for the boy's story (logged when not).
bool HasStoryRow(int chapterNum, eCharacterType boy) {
    // The chapter's AlbumType text is read here as a script type, while InitStorySelectPage reads
    // the same text as an album type. An AlbumType that names no script type counts as no row.
    const AlbumChapterInfo* chapter = ShownChapter();
    const std::optional<eScriptType> type = chapter ? ParseEnum<eScriptType>(chapter->AlbumType) : std::nullopt;
    if (type && AlbumSceneManager::GetCurAlbumStoryInfo(*type, chapterNum, boy)) return true;
    Log::Info("AlbumStoryUnits: no story row for " + (chapter ? chapter->AlbumType : std::string()) + " " +
              std::to_string(chapterNum) + " " + std::string(EnumName(boy)));
    return false;
}

// Every album story starts through the scene, whether free, bought just now or replayed. Without a
// scene nothing happens.
void Launch(int chapterNum, eCharacterType boy) {
    if (AlbumSceneManager* scene = AlbumSceneManager::FindInstance()) scene->GoStoryPage(chapterNum, boy);
}
}  // namespace

// Whole items are compared, not substrings: the list "AB,C" names AB and C, but not A.
bool IsContainShowCharacter(const std::string& list, eCharacterType boy) {
    const std::string name(EnumName(boy));
    for (const std::string& item : SaveText::SplitList(list))
        if (item == name) return true;
    return false;
}

// Reading and writing a purchase both build the key here. Changing its parts or their order would
// make stories already bought look unbought.
SaveKey<bool> AlbumStoryKey(eAlbumType album, int chapterNum, eCharacterType boy) {
    return UIData::kIsBuyAlbumStory.With({EnumName(album), std::to_string(chapterNum), EnumName(boy)});
}

// Without a DataManager every story reads as not bought.
bool IsBoughtAlbumStory(eAlbumType album, int chapterNum, eCharacterType boy) {
    DataManager* data = DataManager::Find();
    return data && data->Read(AlbumStoryKey(album, chapterNum, boy));
}

// ---- the story page

AlbumStoryController::AlbumStoryController() {
    // The buttons reach these handlers by the registered text, so the names must match the ones
    // the buttons send.
    RegisterMethod("OnGoGotyaPage", &AlbumStoryController::OnGoGotyaPage);
    RegisterMethod("OnShowFullIllust", &AlbumStoryController::OnShowFullIllust);
}

// Order matters here. The counter and the old buttons are cleared before SetStoryBtns counts and
// builds again, and m_curChapterNum is set before the pieces and buttons look up purchases by it.
// The scene's curSelectAlbumInfo must already hold this chapter, because the puzzle pieces read
// their free list from there and not from row.
void AlbumStoryController::InitStorySelectPage(const AlbumChapterInfo& row, int chapterNum) {
    if (AlbumSceneManager* scene = AlbumSceneManager::FindInstance())
        if (Panel* bar = scene->decoSliderPanel.get()) bar->alpha = 0.01f;
    m_CurOpenStoryValue = 0;
    m_IsAllStoryOpen = false;
    InitBtnUnits();
    TopBarManager::SetRootTopBarGroup(true, false);
    m_AlbumType = ParseEnum<eAlbumType>(row.AlbumType).value_or(eAlbumType::Undefine);
    if (UIData* ui = DataManager::FindUIData()) {
        // A copy is stored, so the remembered chapter does not depend on the lifetime of row.
        ui->prevAlbumInfo = std::make_shared<AlbumChapterInfo>(row);
        ui->prevAlbumIndex = chapterNum;
    }
    if (Label* title = titleLabel.get())
        title->SetText(SaveText::Format(LocalizeText("COMMON_CHAPTER"), {std::to_string(chapterNum)}) + " " + row.ChapterTitle);
    m_curChapterNum = chapterNum;
    // The picture is named after album and chapter: AlbumType "A" with chapter 3 asks for "A_3".
    SetBundleImage(puzzleIllustSprite.get(), row.AlbumType + "_" + std::to_string(chapterNum),
                   BundleTypes::BundleName::illust_album, true);
    SetPuzzleUnits();
    SetStoryBtns(row);
}

// The list is emptied together with the objects it refers to. SetStoryBtns builds nothing while
// the list still holds more than five entries.
void AlbumStoryController::InitBtnUnits() {
    albumStoryUnitList.clear();
    if (GameObject* root = btnRoot.get()) DestroyChildren(root);
}

// Shows the pieces of one album at most: all controllers go off first, then the one at the album's
// number comes on. The number comes from UIData's current album, not from m_AlbumType.
void AlbumStoryController::SetPuzzleUnits() {
    const eAlbumType shown = ShownAlbum();
    for (size_t i = 0; i < puzzleCtrl.size(); ++i)
        if (AlbumPuzzleController* c = puzzleCtrl[i].get()) c->gameObject()->SetActive(false);
    const auto at = static_cast<size_t>(EnumValue(shown));
    // An album number outside the array leaves all pieces hidden. A negative one becomes a huge
    // unsigned index and fails the same test.
    if (at < puzzleCtrl.size())
        if (AlbumPuzzleController* c = puzzleCtrl[at].get()) {
            c->gameObject()->SetActive(true);
            c->SetPuzzle(m_curChapterNum);
        }
}

// Makes one button per boy from the template and counts the purchases on the way, so
// m_CurOpenStoryValue must be 0 on entry.
void AlbumStoryController::SetStoryBtns(const AlbumChapterInfo& row) {
    if (albumStoryUnitList.size() > 5) return;
    const AlbumStoryUnits* templ = storyBtnUnit.get();
    GameObject* root = btnRoot.get();
    if (!templ || !root) return;
    const eAlbumType shown = ShownAlbum();
    for (eCharacterType boy : kBoys) {
        GameObject* copy = PlaceCopy(*templ->gameObject(), root);
        copy->name = "Story_" + std::string(EnumName(boy));
        // Makes the copy show even when the template itself is kept switched off.
        copy->SetActive(true);
        auto* unit = copy->GetComponent<AlbumStoryUnits>();
        albumStoryUnitList.emplace_back(unit);
        const bool free = IsContainShowCharacter(row.DefaultShowCharacter, boy);
        // A free story is never looked up as bought, so it does not count towards the full
        // illustration. With one free boy and four purchases the count is 4.
        const bool bought = !free && IsBoughtAlbumStory(shown, m_curChapterNum, boy);
        if (bought) ++m_CurOpenStoryValue;
        if (unit) unit->SetBtn(bought, m_curChapterNum, boy, free);
    }
    // The grid is laid out once, after the last copy is in place.
    if (Grid* grid = storyBtnGrid.get()) grid->Reposition();
    CheckAllPuzzleOpen();
}

// Relies on the finished count from SetStoryBtns. With 4 stories bought the hint text and colour 0
// are used, with 5 the "open all" text and colour 1.
void AlbumStoryController::CheckAllPuzzleOpen() {
    m_IsAllStoryOpen = m_CurOpenStoryValue >= kOpenAllCount;
    if (Label* desc = descLabel.get()) desc->SetText(LocalizeText(m_IsAllStoryOpen ? "ALBUM_DESC_OEPN_ALL" : "ALBUM_PIECE_DESC"));
    if (Sprite* face = fullIllustBtnBg.get()) face->color = fullIllustBtnColor[m_IsAllStoryOpen ? 1 : 0];
}

void AlbumStoryController::OnGoGotyaPage() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->sceneManager) root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_Gotya, true);
}

// The button stays tappable while greyed, so the tap is refused here. The viewer is handed the
// sprite already loaded for the puzzle.
void AlbumStoryController::OnShowFullIllust() {
    if (!m_IsAllStoryOpen) return;
    if (FullIllustController* full = fullIllustObj.get()) full->InitObject(puzzleIllustSprite.get(), m_AlbumType, m_curChapterNum);
}

// ---- a story button

AlbumStoryUnits::AlbumStoryUnits() {
    RegisterMethod("OnGoStoryBtn", &AlbumStoryUnits::OnGoStoryBtn);
    RegisterMethod("OnBuyAlbumStoryOK", &AlbumStoryUnits::OnBuyAlbumStoryOK);
}

// Sets both the look and the state the tap handlers use later. Free and bought stories share the
// unlocked sprite and the bright name.
void AlbumStoryUnits::SetBtn(bool bought, int chapterNum, eCharacterType boy, bool free) {
    m_CurChapterPage = chapterNum;
    m_CharType = boy;
    m_IsDefaultStory = free;
    // True for a free story as well. That does no harm to the flow, because OnGoStoryBtn launches
    // free stories before this flag matters.
    m_IsLock = !bought;
    if (Sprite* sprite = btnSprite.get()) sprite->SetSpriteName(bought || free ? UNLOCK_BTN_SPRITE : LOCK_BTN_SPRITE);
    // Only a free story hides this object. A bought one keeps it, as each replay still costs a
    // key.
    if (GameObject* lock = lockObject.get()) lock->SetActive(!free);
    m_CharacterName = LocalizeText("BOY_NAME_" + std::to_string(EnumValue(boy)));
    if (Label* name = nameLabel.get()) {
        name->color = btnColor[!bought && !free ? 0 : 1];
        name->SetText(m_CharacterName);
    }
}

// Only asks or launches; a key is spent in OnBuyAlbumStoryOK, after the player agrees. A free
// story skips the key check altogether.
void AlbumStoryUnits::OnGoStoryBtn() {
    // A story the table does not know costs nothing and plays nothing.
    if (!HasStoryRow(m_CurChapterPage, m_CharType)) return;
    if (m_IsDefaultStory) {
        Launch(m_CurChapterPage, m_CharType);
        return;
    }
    RGoodsManager* goods = Goods();
    // The key count is kept as text. A missing goods manager counts as 0 keys and leads to the
    // alert.
    const int keys = goods ? SaveText::ToInt(goods->canOpenKeyValue()) : 0;
    if (keys <= 0) {
        ShowAlert(LocalizeText("KEY_ALERT"));
        return;
    }
    // The popup answers by sending "OnBuyAlbumStoryOK" to this object, which is why the
    // constructor registers that name.
    AskToBuy(gameObject(), SaveText::Format(LocalizeText("BUY_ALBUM_STORY_ALERT"), {"1", m_CharacterName}));
}

// Runs for first plays and replays alike. The keys are counted again because the number may have
// changed while the question was open, and nothing is saved or spent unless both managers exist
// and a key is left.
void AlbumStoryUnits::OnBuyAlbumStoryOK() {
    RGoodsManager* goods = Goods();
    DataManager* data = DataManager::Find();
    const int keys = goods ? SaveText::ToInt(goods->canOpenKeyValue()) : 0;
    if (!goods || !data || keys <= 0) return;
    const eAlbumType album = ShownAlbum();
    data->Write(AlbumStoryKey(album, m_CurChapterPage, m_CharType), true);
    // Written back as text, so 3 keys become "2". The check above keeps the result from falling
    // below 0.
    goods->canOpenKeyValue(std::to_string(keys - 1));
    // The count is written without the currency's event, so a replay refreshes the label too.
    if (AlbumSceneManager* scene = AlbumSceneManager::FindInstance()) scene->SetKeyCount();
    if (data->storyData) data->storyData->closeAlbumStoryCount(-1);
    // m_IsLock still tells how the story stood when the button was set up, although the purchase
    // is already saved. A replay therefore starts at once, without the fade.
    if (!m_IsLock) {
        Launch(m_CurChapterPage, m_CharType);
        return;
    }
    GameBase* root = GameBase::FindInstance();
    // Set before the wait begins, so the back key cannot take the player away between the payment
    // and the story.
    if (root && root->backManager) root->backManager->isDontUseESC = true;
    EventManager::EVENT_OPEN_PUZZLE.Raise(m_CharType);
    StartStep(ShowStoryOpenEffect());
}

// The wait gives the piece raised by EVENT_OPEN_PUZZLE time to fade. Chapter and boy are read from
// the members after it, not captured before.
Step AlbumStoryUnits::ShowStoryOpenEffect() {
    co_await WaitSeconds{kOpenEffectSeconds};
    Launch(m_CurChapterPage, m_CharType);
}

// ---- puzzle pieces

void AlbumPuzzleUnit::OnEnable() {
    // Keeps the fade from running merely because the piece appears; ShowDisablePuzzleEffect
    // switches it on.
    if (Tweener* tween = diableTweener.get()) tween->SetEnabled(false);
    // Paired with OnDisable, so a hidden piece, free or already bought, does not react to
    // purchases.
    EventManager::EVENT_OPEN_PUZZLE.Subscribe(this, &AlbumPuzzleUnit::OnBuyStoryEvent);
}

void AlbumPuzzleUnit::OnDisable() { EventManager::EVENT_OPEN_PUZZLE.Unsubscribe(this, &AlbumPuzzleUnit::OnBuyStoryEvent); }

bool AlbumPuzzleUnit::IsContainShowCharacter(const std::string& list) const {
    return hl::IsContainShowCharacter(list, _puzzleCharacterType);
}

// A piece covers the picture only while its boy's story is neither free nor bought. Without a
// scene the free list is unknown and the purchase alone decides.
void AlbumPuzzleUnit::SetPuzzle(int chapterNum) {
    const AlbumChapterInfo* chapter = ShownChapter();
    if (chapter && IsContainShowCharacter(chapter->DefaultShowCharacter)) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(!IsBoughtAlbumStory(ShownAlbum(), chapterNum, _puzzleCharacterType));
}

// Every visible piece hears every purchase, so each one filters for its own boy.
void AlbumPuzzleUnit::OnBuyStoryEvent(eCharacterType boy) {
    if (boy != _puzzleCharacterType) return;
    ShowDisablePuzzleEffect();
    if (AlbumSceneManager* scene = AlbumSceneManager::FindInstance()) scene->SetKeyCount();
}

void AlbumPuzzleUnit::ShowDisablePuzzleEffect() {
    if (Tweener* tween = diableTweener.get()) {
        // Enabled first because OnEnable left it off, then rewound so that the fade starts from
        // its beginning.
        tween->SetEnabled(true);
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void AlbumPuzzleController::SetPuzzle(int chapterNum) {
    for (const Ref<AlbumPuzzleUnit>& unit : puzzleUnit)
        if (AlbumPuzzleUnit* u = unit.get()) u->SetPuzzle(chapterNum);
}

// ---- the album guide

AlbumInducePop::AlbumInducePop() {
    // Names the popup's buttons send; closing needs registering here too.
    RegisterMethod("OnGoAlbum", &AlbumInducePop::OnGoAlbum);
    RegisterMethod("OnClosePopup", &AlbumInducePop::OnClosePopup);
}

// A missing row is only remembered here, and DoStart does the closing.
void AlbumInducePop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    m_NoRow = !SetInduceInfo();
}

void AlbumInducePop::DoStart() {
    // Closed once it is on the popup list, before the player sees an empty guide.
    if (m_NoRow) OnClosePopup();
}

// Uses up the requested index and fills the popup from that row. Only a bad index counts as
// failure; a row whose boy has no figure still shows its text.
bool AlbumInducePop::SetInduceInfo() {
    UIData* ui = DataManager::FindUIData();
    const int index = ui ? ui->albumInduceIndex : -1;
    // Reset at once, so a later opening without a new request finds -1 and no row instead of
    // repeating the old guide.
    if (ui) ui->albumInduceIndex = -1;
    induceInfoList = XmlParser::Read<AlbumInduceInfo>(SaveText::Format(AlbumInduceInfo::DATA_FILE_PATH, {GameLanguageFolder()}));
    // Covers a missing UIData (-1) and an empty table too. With 4 rows, indexes 0 to 3 pass and 4
    // fails.
    if (index < 0 || index >= static_cast<int>(induceInfoList.size())) {
        Log::Info("AlbumInducePop: no guide row " + std::to_string(index));
        return false;
    }
    const AlbumInduceInfo& row = induceInfoList[static_cast<size_t>(index)];
    const std::optional<eCharacterType> boy = ParseEnum<eCharacterType>(row.ShowCharacterType);
    // Removes a figure left from an earlier opening before the new one is placed.
    if (GameObject* root = boyRoot.get()) DestroyChildren(root);
    BoyObjectUnit* figure = boy ? PlaceBoyFigure(boyRoot.get(), *boy, CommonDefine::eBoyPoseType::Pose_WholeBody) : nullptr;
    if (figure) {
        figure->InitBoyPose();
    } else {
        Log::Info("AlbumInducePop: no figure for " + row.ShowCharacterType);
    }
    if (Label* label = induceInfoLabel.get()) label->SetText(LocalizeText(row.MentKey));
    return true;
}

// Hands over to the room's own album handler by message, then closes. The guide closes even when
// no room is there to receive it.
void AlbumInducePop::OnGoAlbum() {
    WaitRoomSceneManager* room = WaitRoomSceneManager::FindInstance();
    if (room && room->myRoomContents) room->myRoomContents->gameObject()->SendMessage("OnMemoryAlbum");
    OnClosePopup();
}

}  // namespace hl
