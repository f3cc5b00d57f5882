// StoryEnding: the happy-ending rule, the warning popup that builds the ending chain, and the
// choice of the ending after it; their templates.
#include "game/story/StoryEnding.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/StoryInfo.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/StoryData.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

using namespace art;

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eEndingType = CommonDefine::eEndingType;
using eScene = CommonDefine::eScene;
using S = CommonDefine::eScriptType;

// The boy's maximum, or 0 (logged) when his record has none that is positive.
float MaxLikeValue(CharacterData& looks, eCharacterType boy) {
    const std::string text = looks.GetCharacterInfo(boy).maxLikeValue;
    char* end = nullptr;
    // Only a numeric prefix is needed, so "120 pt" reads as 120. Text that holds no number leaves
    // end at the start of text and is caught below.
    const float max = text.empty() ? 0 : std::strtof(text.c_str(), &end);
    // The empty case comes first because strtof was not called then and end is still null. Writing
    // !(max > 0) rather than max <= 0 also turns away NaN, which fails every comparison.
    if (text.empty() || end == text.c_str() || !(max > 0)) {
        Log::Warning("MaxLikeValue of " + SaveText::Name(boy) + " is missing or not positive: \"" + text + "\"");
        return 0;
    }
    return max;
}

// The table's name is joined to the path before formatting, so {0} is left for the language folder
// alone: "EndingStoryInfo" becomes "Datas/{0}/StoryData/EndingStoryInfo" and then gets its folder.
std::vector<StoryInfo> StoryDataTable(const char* name) {
    return XmlParser::Read<StoryInfo>(SaveText::Format(std::string("Datas/{0}/StoryData/") + name, {GameLanguageFolder()}));
}

// Both launches call this last, once the model holds the story to play. Without a root or a scene
// manager it does nothing.
void EnterStoryScene() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->sceneManager) root->sceneManager->OnChangeScene(eScene::Scene_Story, true);
}
}  // namespace

// The rate is not capped at 1: an affection of 90 and an attraction of 30 against a maximum of 100
// give 1.2. A caller that needs a share of a full bar must clamp it.
float GetLikeValueRate(CommonDefine::eCharacterType boy) {
    CharacterData* looks = CharacterModel();
    if (!looks) return 0;
    const float max = MaxLikeValue(*looks, boy);
    if (max <= 0) return 0;
    return (looks->GetCharacterAttractive(boy) + looks->GetGirlAttractionValue()) / max;
}

bool IsHappyEnding(CommonDefine::eCharacterType boy) {
    CharacterData* looks = CharacterModel();
    if (!looks) return false;
    // This adds up the same sum as GetLikeValueRate but compares it without dividing, so 70 + 30
    // against 100 is a happy ending with no rounding of a quotient. The max > 0 test is needed
    // because MaxLikeValue answers 0 for a bad record, and any sum of 0 or more would reach that.
    const float max = MaxLikeValue(*looks, boy);
    return max > 0 && max <= looks->GetCharacterAttractive(boy) + looks->GetGirlAttractionValue();
}

// ---- the launches

bool LaunchEndingChain(const std::string& chainFile) {
    StoryData* story = StoryModel();
    const auto infos = StoryDataTable("EndingStoryInfo");
    // The row test must come before infos.front(), which is undefined on an empty vector. Leaving
    // here also keeps the model's launch data as it was.
    if (!story || infos.empty()) {
        Log::Error("LaunchEndingChain: no EndingStoryInfo row");
        return false;
    }
    story->SetStoryResourceData(S::Ending, SaveText::Format(StoryPaths::CONNECTING, {chainFile, GameLanguageFolder()}),
                                CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo, infos.front());
    EnterStoryScene();
    return true;
}

std::optional<StoryInfo> LaunchChosenEnding(CommonDefine::eEndingType endingType) {
    StoryData* story = StoryModel();
    if (!story) return std::nullopt;
    // The normal ending has one fixed file; the others take theirs from the enum value's name, so
    // renaming a value of eEndingType changes which file is opened.
    const std::string file = endingType == eEndingType::Normal
                                 ? std::string(StoryEndingSelectUnit::NORMAL_ENDING_FILE)
                                 : SaveText::Format(StoryEndingSelectUnit::HAPPY_ENDING_FILE, {EnumName(endingType)});
    const auto rows = StoryDataTable("SelectEndingStoryInfo");
    const auto at = static_cast<size_t>(EnumValue(endingType));
    // The sign is tested on the enum value itself, since the cast above turns a negative into a
    // huge index. With 7 rows the values 0 to 6 pass and 7 is refused.
    if (EnumValue(endingType) < 0 || at >= rows.size()) {
        Log::Error("LaunchChosenEnding: no SelectEndingStoryInfo row " + std::to_string(EnumValue(endingType)));
        return std::nullopt;
    }
    const StoryInfo& row = rows[at];
    // The type is parsed before the model is touched, so a row with a bad StoryType leaves the
    // previous launch data in place.
    const std::optional<S> type = ParseEnum<S>(row.StoryType);
    if (!type) {
        Log::Error("LaunchChosenEnding: SelectEndingStoryInfo row " + std::to_string(at) + " has the StoryType \"" +
                   row.StoryType + "\", no script type");
        return std::nullopt;
    }
    story->SetStoryResourceData(*type, SaveText::Format(StoryEndingSelectUnit::STORY_FILE_PATH, {file, GameLanguageFolder()}),
                                CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo, row);
    EnterStoryScene();
    // row refers into the local table, which dies with this call; the returned optional holds its
    // own copy.
    return row;
}

// ---- the warning before the ending

void StoryEndingDissuadePop::OnCheckAttractionBtn() {
    OnClosePopup();
    EventManager::ACTION_OPEN_CLOTH.Raise();
}

void StoryEndingDissuadePop::OnGoNextStoryBtn() { SetNextStory(); }

// Builds the chain in the order of the table's rows, starts its first file and stores the whole
// list. With rows for boy_1, girl and boy_2, and only boy_2 happy, the chain is Ending_girl,
// Ending_boy_2 and the girl's file is launched.
void StoryEndingDissuadePop::SetNextStory() {
    StoryData* story = StoryModel();
    if (!story) return;
    const auto rows = XmlParser::Read<EndingInfo>(SaveText::Format("Datas/{0}/StoryData/EndingInfoData", {GameLanguageFolder()}));
    std::vector<std::string> chain;
    for (const EndingInfo& row : rows) {
        // Text that names no character becomes Undefine, and such a row falls through both
        // branches without stopping the rest.
        const eCharacterType who = ParseEnumOr(row.StoryCharacterType, eCharacterType::Undefine);
        // The heroine joins without a test; the happy-ending rule is for boys only.
        if (who == eCharacterType::girl) {
            chain.push_back(SaveText::Format("EndingData/Ending_{0}", {"girl"}));
        } else if (who != eCharacterType::Undefine && IsHappyEnding(who)) {
            // The boy is also recorded in the model, because the choice popup works from the
            // model's list of happy boys and not from this chain.
            story->AddHappyEndingBoy(who);
            chain.push_back(SaveText::Format("EndingData/Ending_{0}", {SaveText::Name(who)}));
        }
    }
    // chain.front() below needs at least one file. The popup stays open on this path.
    if (chain.empty()) {
        Log::Error("SetNextStory: no ending chain");
        return;
    }
    // The launch must come before the save: it puts the EndingStoryInfo row into the model, and
    // the StoryKey read on the next line is that row's. When it fails, no chain is saved and the
    // popup stays open.
    if (!LaunchEndingChain(chain.front())) return;
    story->SaveConnectingStory(chain, S::Ending, story->storyResourceData().storyInfo.StoryKey);
    OnClosePopup();
}

// ---- the choice of the ending

void StoryEndingSelectUnit::SetSelectUnit(bool isHappyEnding, CommonDefine::eCharacterType boy,
                                          CommonDefine::eEndingType endingType, StoryEndingSelectPop* parent) {
    m_IsHappyEnding = isHappyEnding;
    m_BoyType = boy;
    m_EndingType = endingType;
    m_Parent = parent;
    // Picture numbers start at 1 while the enum starts at 0: the boy of value 0 gets "btn_p22_s1"
    // when happy and "btn_p22_f1" when not.
    const std::string number = std::to_string(EnumValue(boy) + 1);
    SetGlobalImage(boyIconSprite.get(), SaveText::Format(isHappyEnding ? HAPPY_ENDING_HEADER : NORMAL_ENDING_HEADER, {number}));
}

void StoryEndingSelectUnit::OnSelectUnit() {
    // Units of boys who missed their happy ending are shown but ignore the tap. The normal
    // ending's unit passes because it is set up with true.
    if (!m_IsHappyEnding) return;
    GameBase* root = GameBase::FindInstance();
    RPopupManager* popups = root ? root->popupManager.get() : nullptr;
    CharacterData* looks = CharacterModel();
    if (!popups) return;
    const std::string which = m_EndingType == eEndingType::Normal
                                  ? LocalizeText("NORMAL_ENDING")
                                  : SaveText::Format(LocalizeText("BOY_HAPPY_ENDING"), {looks ? looks->GetBoyName(m_BoyType) : ""});
    // The confirmation comes back by name to this unit's object, so "OnSelectUnitOK" must stay the
    // same as the name registered in the constructor.
    popups->CreateCommonPopup(gameObject(), "OnSelectUnitOK", "", LocalizeText("COMMON_ALERT"),
                              SaveText::Format(LocalizeText("ENDING_SELECT_ALERT"), {which}), "COMMON_OK", "COMMON_CANCEL",
                              false, false);
}

void StoryEndingSelectUnit::OnSelectUnitOK() {
    StoryData* story = StoryModel();
    if (!story) return;
    story->SaveEndingStoryType(m_EndingType);
    const std::optional<StoryInfo> row = LaunchChosenEnding(m_EndingType);
    // A failed launch ends here: no boy is set, no ticket is given and the popup stays open for
    // another choice.
    if (!row) return;
    const S type = ParseEnumOr(row->StoryType, S::Undefine);
    story->SetStoryBoy(m_BoyType);
    story->endingBoy(m_BoyType);
    // The ticket belongs to the HappyEnding type alone and is looked up by type and StoryKey
    // first, so an ending whose reward is already recorded gives no second one.
    if (type == S::HappyEnding && !story->IsAlreadyGetRewardItem(type, row->StoryKey, CommonDefine::eGoodsType::GotyaTicket))
        story->SaveScriptGotyaTicket(type, row->StoryKey, SaveText::ToInt(REWARD_GOTYA_TICKET_VALUE));
    if (StoryEndingSelectPop* parent = m_Parent.get()) parent->OnClosePopup();
}

// Answers null when the template or the root is not set; the callers test for it and skip that
// unit.
StoryEndingSelectUnit* StoryEndingSelectPop::AddUnit() {
    const StoryEndingSelectUnit* templ = endingSelectUnit.get();
    GameObject* root = unitRoot.get();
    if (!templ || !root) return nullptr;
    return PlaceCopy(*templ->gameObject(), root)->GetComponent<StoryEndingSelectUnit>();
}

void StoryEndingSelectPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    StoryData* story = StoryModel();
    // Without a story model the list is empty, which leads to the normal ending below.
    const auto happy = story ? story->GetHappyEndingBoyList() : std::vector<eCharacterType>{};
    // The same number serves as boy and as ending, so the first six values of eCharacterType and
    // eEndingType must keep the same order. All six units are made; isHappy decides the picture
    // and whether a tap counts.
    for (int b = 0; b < 6; ++b) {
        const auto boy = static_cast<eCharacterType>(b);
        const bool isHappy = std::find(happy.begin(), happy.end(), boy) != happy.end();
        if (StoryEndingSelectUnit* unit = AddUnit()) unit->SetSelectUnit(isHappy, boy, static_cast<eEndingType>(b), this);
    }
    // Nobody reached his happy ending: the normal ending is the one answer.
    if (happy.empty())
        if (StoryEndingSelectUnit* unit = AddUnit()) {
            // The flag is true although no boy is happy, since OnSelectUnit drops units with
            // false. SetSelectUnit derives a picture from Undefine, which fits no boy, so it is
            // replaced by "btn_p22_f0" just below.
            unit->SetSelectUnit(true, eCharacterType::Undefine, eEndingType::Normal, this);
            unit->gameObject()->name = "NormalEnding";
            if (Sprite* icon = unit->boyIconSprite.get())
                SetGlobalImage(icon, SaveText::Format(StoryEndingSelectUnit::NORMAL_ENDING_HEADER, {"0"}));
            // The picture carries no words (every language shows it), so the ending is named here.
            GameObject* band = Node(unit->gameObject(), "Caption", {0, -72});
            Box(band, "button_small", {156, 52}, kWhite, 0.85f);
            Text(Node(band, "Label"), LocalizeText("NormalEnding"), 20, kPink)->SetMaxWidth(148);
        }
    // The layout runs once, after the last unit has been added.
    if (Grid* grid = unitGrid.get()) grid->Reposition();
}

// ---- templates

std::unique_ptr<GameObject> BuildStoryEndingDissuadePop() {
    auto root = GameObject::Create("StoryEndingDissuadePop");
    StoryEndingDissuadePop* pop = nullptr;
    // The buttons below send their method names to the root object, so each name must match one
    // registered in the StoryEndingDissuadePop constructor.
    GameObject* window = PopupShellOn(root.get(), pop, "card", 560);
    GameObject* self = root.get();
    Caption(Text(Node(window, "Title", {0, 220}), "", 34, kPink), "ENDING_DISSUADE_TITLE");
    Label* desc = Caption(Text(Node(window, "Desc", {0, 60}), "", 26, kInk), "ENDING_DISSUADE_DESC");
    desc->SetMaxWidth(520);
    Caption(Btn(window, "CheckAttractionBtn", {-140, -180}, {250, 84}, kGrey, self, "OnCheckAttractionBtn", ""),
            "ENDING_DISSUADE_ATTRACTION");
    Caption(Btn(window, "GoNextStoryBtn", {140, -180}, {250, 84}, kPink, self, "OnGoNextStoryBtn", ""), "ENDING_DISSUADE_GO");
    Btn(window, "CloseBtn", {245, 230}, {64, 64}, kGrey, self, "OnClosePopup", "×", 34);
    return root;
}

std::unique_ptr<GameObject> BuildStoryEndingSelectPop() {
    auto root = GameObject::Create("StoryEndingSelectPop");
    StoryEndingSelectPop* pop = nullptr;
    // PopupShellOn sets pop, which starts as null and is used below to wire the grid and the
    // template.
    GameObject* window = PopupShellOn(root.get(), pop, "card", 900);
    Caption(Text(Node(window, "Title", {0, 380}), "", 34, kPink), "ENDING_SELECT_TITLE");
    GameObject* units = Node(window, "Units", {0, 40});
    auto* grid = units->AddComponent<Grid>();
    // Cells of 180 by 220 around pictures of 160 by 200 leave a gap of 20 each way. Three to a
    // line puts the six boys on two lines, and the normal ending, as seventh, on a third.
    grid->cellWidth = 180;
    grid->cellHeight = 220;
    grid->maxPerLine = 3;
    pop->unitRoot = units;
    pop->unitGrid = grid;
    GameObject* templ = Node(window, "UnitTemplate", {}, false);
    auto* unit = templ->AddComponent<StoryEndingSelectUnit>();
    unit->boyIconSprite = templ->AddComponent<Sprite>("Global_Image", "");
    unit->boyIconSprite->SetSize(160, 200);
    // The tap area has the picture's size, so the gaps between units take no taps.
    templ->AddComponent<Collider>()->size = {160, 200};
    templ->AddComponent<Button>()->BindMethod(templ, "OnSelectUnit");
    pop->endingSelectUnit = unit;
    return root;
}

}  // namespace hl
