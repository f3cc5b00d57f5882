// SpinOffItems: the spin-off item cells and story buttons of his room.
#include "game/hub/SpinOffItems.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/hub/HisRoomBoyMentManager.h"
#include "game/hub/HisRoomSceneManager.h"
#include "game/looks/LookPopups.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/StoryData.h"
#include "game/story/ScriptData.h"

namespace hl {

using namespace wardrobe;

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eBoyLookType = CommonDefine::eBoyLookType;

// Runs the purchase and wearing of spin-off items and the launch of the stories tied to them. A
// cell keeps only which item it stands for; whether that is owned or worn is asked of
// CharacterData at each redraw. Taps raise look and accessory events, and every enabled cell of
// the same boy redraws on them. A purchase raises EVENT_BUY_BOY_LOOK, through which
// SpinOffStoryManager refreshes the matching story button and remembers what its toast must name.
// SetItem has to run before a cell is tapped.
void RaiseLook(eCharacterType boy, eBoyLookType kind, int index) { EventManager::EVENT_SELECT_BOY_LOOK.Raise(boy, kind, index); }
void RaiseAcc(eCharacterType boy, bool worn) { EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(boy, worn); }

}  // namespace

// ======== an item cell

SpinOffItemUnit::SpinOffItemUnit() {
    // Popups call back by these strings: CreateBuyConfirmPop names BuyLookOK and OpenChangeLookPop
    // names ShowStoryToast, so the texts must stay equal in both places.
    RegisterMethod("OnSelectItem", &SpinOffItemUnit::OnSelectItem);
    RegisterMethod("BuyLookOK", &SpinOffItemUnit::BuyLookOK);
    RegisterMethod("ShowStoryToast", &SpinOffItemUnit::ShowStoryToast);
}

// The other cell's tap may dress the boy anew (the accessory over a look it does not allow).
void SpinOffItemUnit::OnEnable() {
    EventManager::EVENT_SELECT_BOY_LOOK.Subscribe(this, &SpinOffItemUnit::EventSelectBoyLook);
    EventManager::EVENT_WEAR_SPINOFF_ACC.Subscribe(this, &SpinOffItemUnit::EventWearSpinOffAcc);
}

// A disabled cell hears no events, and OnEnable does not redraw, so a change made meanwhile shows
// only at the next SetHaveStateGroup.
void SpinOffItemUnit::OnDisable() {
    EventManager::EVENT_SELECT_BOY_LOOK.Unsubscribe(this, &SpinOffItemUnit::EventSelectBoyLook);
    EventManager::EVENT_WEAR_SPINOFF_ACC.Unsubscribe(this, &SpinOffItemUnit::EventWearSpinOffAcc);
}

// Kind and index are ignored because the redraw asks the save again; the save must therefore
// already hold the new look when this runs.
void SpinOffItemUnit::EventSelectBoyLook(eCharacterType boy, eBoyLookType, int) {
    if (boy == m_CurBoyType) SetHaveStateGroup();
}

void SpinOffItemUnit::EventWearSpinOffAcc(eCharacterType boy, bool) {
    if (boy == m_CurBoyType) SetHaveStateGroup();
}

void SpinOffItemUnit::SetItem(eCharacterType boy, int index, const std::string& iconSprite, const std::string& price,
                              BoyObjectUnit* figure, const std::string& adjustKey) {
    m_CurBoyType = boy;
    m_CurIndex = index;
    m_BuyValue = TrimQuotes(price);
    m_CurBoyUnit = figure;
    m_AdjustKey = adjustKey;
    // Must be set before SetHaveStateGroup below, since owning and wearing are looked up
    // differently for the accessory. spinoffAccIndexArr has to be filled by then.
    m_IsAccType = isAccIndex(index);
    SetText(itemPriceLabel, m_BuyValue);
    SetPicture(itemIconSprite.get(), TrimQuotes(iconSprite), true);
    // Named as what it gives: the name the look-changed popup and the share use.
    SetText(itemNameLabel, spinoff::ItemName(boy, index));
    SetHaveStateGroup();
}

bool SpinOffItemUnit::isAccIndex(int index) const {
    return std::find(spinoffAccIndexArr.begin(), spinoffAccIndexArr.end(), index) != spinoffAccIndexArr.end();
}

// The accessory is looked up by boy alone, a look by boy and index. Without character data nothing
// counts as owned.
bool SpinOffItemUnit::IsHaveItem() const {
    const CharacterData* looks = Looks();
    if (!looks) return false;
    return m_IsAccType ? looks->IsHaveSpinOffAcc(m_CurBoyType) : looks->IsHaveBoyItem(m_CurBoyType, eBoyLookType::SpinOffLook, m_CurIndex);
}

bool SpinOffItemUnit::IsWearItem() const {
    const CharacterData* looks = Looks();
    if (!looks) return false;
    if (m_IsAccType) return looks->IsWearSpinOffAcc(m_CurBoyType);
    // Kind and index must both match: for cell 1, a saved look of another kind with index 1 is not
    // this item.
    return looks->GetSavedBoyLookType(m_CurBoyType) == eBoyLookType::SpinOffLook &&
           looks->GetSavedBoyLookIndex(m_CurBoyType) == m_CurIndex;
}

// Judges the saved look's kind, not the accessory itself; without character data the default look
// is assumed.
bool SpinOffItemUnit::IsCanWearAccType(eCharacterType boy) const {
    const CharacterData* looks = Looks();
    const eBoyLookType kind = looks ? looks->GetSavedBoyLookType(boy) : eBoyLookType::DefaultLook;
    return std::find(canWearAccType.begin(), canWearAccType.end(), kind) != canWearAccType.end();
}

void SpinOffItemUnit::SetHaveGroup(bool isHave) {
    SetShown(haveStateGroup[0], isHave);
    SetShown(haveStateGroup[1], !isHave);
}

void SpinOffItemUnit::SetHaveStateGroup() {
    const bool have = IsHaveItem();
    SetHaveGroup(have);
    // An item not owned is never shown as worn, and its wear label keeps its old text, as the
    // label is written only for owned items.
    const bool worn = have && IsWearItem();
    SetShown(wearGroupObj, worn);
    if (have) SetText(itemWearStateLabel, LocalizeText(worn ? "COMMON_PUT_OFF" : "COMMON_PUT_ON"));
}

void SpinOffItemUnit::OnSelectItem() {
    if (IsHaveItem()) {
        PlayChangeLook();
        // Read before any event is raised, because the handlers change what IsWearItem answers and
        // the tap must act on the state the player saw.
        const bool worn = IsWearItem();
        // Looks replace one another, so taking one off means choosing the default look, index 0.
        // The accessory is a separate flag and comes off without touching the look.
        if (!m_IsAccType) {
            if (worn)
                RaiseLook(m_CurBoyType, eBoyLookType::DefaultLook, 0);
            else
                RaiseLook(m_CurBoyType, eBoyLookType::SpinOffLook, m_CurIndex);
        } else if (worn) {
            RaiseAcc(m_CurBoyType, false);
        } else if (IsCanWearAccType(m_CurBoyType)) {
            RaiseAcc(m_CurBoyType, true);
        } else {
            // The saved look's kind is not in canWearAccType, so the default look goes on first
            // and the accessory is then worn over it.
            RaiseLook(m_CurBoyType, eBoyLookType::DefaultLook, 0);
            RaiseAcc(m_CurBoyType, true);
            // If this boy was the one in the couple look, that choice is cleared too, since his
            // look has just been replaced by the default.
            const CharacterData* looks = Looks();
            if (looks && looks->GetCoupleLookBoy() == m_CurBoyType)
                EventManager::EVENT_SELECT_COUPLE_BOY.Raise(eCharacterType::Undefine);
        }
        SetHaveStateGroup();
    } else if (CanBuy(m_BuyValue)) {
        // Nothing is paid or recorded yet; that waits for BuyLookOK.
        CreateBuyConfirmPop();
    }
    // Reached on every path, including a tap that only opened the confirm popup or changed
    // nothing.
    SaveCloud();
}

void SpinOffItemUnit::CreateBuyConfirmPop() {
    BuyItemConfirmPop* pop = FillConfirm(buyItemConfirmPop.get(), gameObject(), TextOf(itemNameLabel), m_BuyValue, "",
                                         itemIconSprite.get(), nullptr, nullptr, m_AdjustKey);
    if (!pop) return;
    pop->sendMsgMethodName = "BuyLookOK";
    OpenNow(pop);
}

void SpinOffItemUnit::SaveHaveState() {
    if (CharacterData* looks = Looks()) looks->SetBoyHaveItem(m_CurBoyType, eBoyLookType::SpinOffLook, m_CurIndex);
}

void SpinOffItemUnit::BuyLookOK() {
    // The order matters: pay, record, then OnSelectItem. That call finds the item owned and puts
    // it on; if it were not yet recorded, the same call would take the buying branch again.
    PayGold(m_BuyValue);
    if (m_IsAccType)
        EventManager::EVENT_BUY_SPINOFF_ACC.Raise(m_CurBoyType);
    else
        SaveHaveState();
    OnSelectItem();
    SetHaveStateGroup();
    // The accessory is announced with the SpinOffLook kind as well, because SpinOffStoryManager
    // drops other kinds and would otherwise not refresh its story button.
    EventManager::EVENT_BUY_BOY_LOOK.Raise(m_CurBoyType, eBoyLookType::SpinOffLook, m_CurIndex);
    if (CharacterData* looks = Looks()) looks->SaveSpecialRewardMissionCount(CommonDefine::eSpecialRewardType::BoyLook, 1);
    OpenChangeLookPop();
}

void SpinOffItemUnit::OpenChangeLookPop() {
    ChangeLookPop* pop = FillChangeLook(changeLookPop.get(), spinoff::ItemName(m_CurBoyType, m_CurIndex), "", kShareReward,
                                        m_CurBoyType, ChangeLookPop::eShowType::boy);
    if (!pop) return;
    // The popup reports back to this cell's object, so target and method name are both set before
    // it opens.
    pop->sendMsgObject = gameObject();
    pop->sendMsgMethodName = "ShowStoryToast";
    OpenNow(pop);
}

// Found, never made: the popup may close after the room was left.
void SpinOffItemUnit::ShowStoryToast() {
    if (HisRoomSceneManager* room = HisRoomSceneManager::FindInstance()) room->ShowStoryOpenToast();
}

// ======== a story button

SpinOffStoryUnit::SpinOffStoryUnit() { RegisterMethod("OnStoryBtn", &SpinOffStoryUnit::OnStoryBtn); }

bool SpinOffStoryUnit::isOpenStory() const {
    const CharacterData* looks = Looks();
    return looks && looks->IsHaveSpinOffStory(m_CurBoyType, m_StoryIndex);
}

bool SpinOffStoryUnit::isHaveCurSpinOffItem() const { return spinoff::HasStoryItem(m_CurBoyType, m_StoryIndex); }

// The two sprites are independent: the face tells whether the story is opened, the mark whether
// its item is missing. An opened story without its item shows the open face and the mark together.
void SpinOffStoryUnit::SetStoryBtnUI() {
    if (Sprite* face = BtnSpriteArr[0].get()) face->SetSpriteName(isOpenStory() ? STORY_OPEN_SPRITE : STORY_CLOSE_SPRITE);
    if (Sprite* mark = BtnSpriteArr[1].get()) mark->gameObject()->SetActive(!isHaveCurSpinOffItem());
}

void SpinOffStoryUnit::OnStoryBtn() {
    const bool open = isOpenStory();
    // Test mode skips both conditions, but GoStoryPage still needs the story's row.
    if ((open && isHaveCurSpinOffItem()) || IsTestMode()) {
        GoStoryPage();
        return;
    }
    // Say everything still needed: the episode that opens it, the item it wants, or both.
    if (HisRoomTip* tip = tipMent.get()) tip->DoShowTipToast(spinoff::StoryStatus(m_CurBoyType, m_StoryIndex));
}

std::optional<StoryInfo> SpinOffStoryUnit::GetCurStoryInfo() const {
    const std::vector<StoryInfo> rows = XmlParser::Read<StoryInfo>(SaveText::Format(kStoryListPath, {GameLanguageFolder()}));
    // Rows are grouped by boy, STORY_COUNT to each: story 1 of the boy numbered 3 is row 1 + 2 * 3
    // = 7. With 7 rows or fewer that gives nullopt.
    const int at = m_StoryIndex + STORY_COUNT * EnumValue(m_CurBoyType);
    if (at < 0 || static_cast<size_t>(at) >= rows.size()) return std::nullopt;
    return rows[static_cast<size_t>(at)];
}

bool SpinOffStoryUnit::GoStoryPage() {
    const std::optional<StoryInfo> row = GetCurStoryInfo();
    if (!row) {
        Log::Error("SpinOffStoryInfo: no row " + std::to_string(m_StoryIndex + STORY_COUNT * EnumValue(m_CurBoyType)) +
                   " for story " + std::to_string(m_StoryIndex) + " of " + std::string(EnumName(m_CurBoyType)) +
                   "; not launched");
        return false;
    }
    const std::string path =
        SaveText::Format(StoryPaths::SPIN_OFF, {SaveText::Name(m_CurBoyType), std::to_string(m_StoryIndex), GameLanguageFolder()});
    StoryData* story = StoryModel();
    GameBase* root = GameBase::FindInstance();
    // Everything needed is checked before the story data is written, so a launch refused here
    // leaves it as it was.
    if (!story || !root || !root->sceneManager) return false;
    story->SetStoryBoy(m_CurBoyType);
    story->SetStoryResourceData(CommonDefine::eScriptType::SpinOffStory, path, CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo,
                                *row);
    // The story data is complete before the scene change is requested; the result is the scene
    // manager's own answer.
    return root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_Story, true);
}

// ======== the pair of story buttons

void SpinOffStoryManager::OnEnable() {
    EventManager::EVENT_BUY_BOY_LOOK.Subscribe(this, &SpinOffStoryManager::EventBuySpinOffItem);
}

void SpinOffStoryManager::OnDisable() {
    EventManager::EVENT_BUY_BOY_LOOK.Unsubscribe(this, &SpinOffStoryManager::EventBuySpinOffItem);
}

// Points every button at the boy whose room is saved as current, then redraws it; without
// character data that boy is Undefine.
void SpinOffStoryManager::SetSpinOffStory() {
    const CharacterData* looks = Looks();
    const eCharacterType boy = looks ? looks->hisRoomCharacter() : eCharacterType::Undefine;
    for (const Ref<SpinOffStoryUnit>& ref : spinOffStoryUnit)
        if (SpinOffStoryUnit* unit = ref.get()) {
            unit->m_CurBoyType = boy;
            unit->SetStoryBtnUI();
        }
}

void SpinOffStoryManager::EventBuySpinOffItem(eCharacterType boy, eBoyLookType kind, int index) {
    if (kind != eBoyLookType::SpinOffLook) return;
    // Kept before the range check, so ShowToast can name the purchase even when no button has that
    // index. With two buttons, index 2 is remembered but refreshes nothing.
    m_boyType = boy;
    m_Index = index;
    if (index < 0 || static_cast<size_t>(index) >= spinOffStoryUnit.size()) return;
    if (SpinOffStoryUnit* unit = spinOffStoryUnit[static_cast<size_t>(index)].get()) {
        const CharacterData* looks = Looks();
        // The button follows the room's current boy; the event's boy serves only when there is no
        // character data.
        unit->m_CurBoyType = looks ? looks->hisRoomCharacter() : boy;
        unit->SetStoryBtnUI();
    }
}

// Speaks of the last spin-off purchase EventBuySpinOffItem stored, so it must run after that
// event. The item's index 0 is shown to the player as 1.
void SpinOffStoryManager::ShowToast() {
    const CharacterData* looks = Looks();
    const std::string name = looks ? looks->GetBoyName(m_boyType) : std::string(EnumName(m_boyType));
    // What was got, then when its story can be read.
    if (HisRoomTip* tip = tipMent.get())
        tip->DoShowTipToast(SaveText::Format(LocalizeText("SPINOFF_STORY_OPEN"), {name, std::to_string(m_Index + 1)}) + "\n" +
                            spinoff::StoryStatus(m_boyType, m_Index));
}

}  // namespace hl
