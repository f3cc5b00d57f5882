// AttendanceScreens: the scene data of the attendance and mission popups (templates by path),
// the hub's marks, and the hub's video flag kept with the current scene.
//
// Sections: shared pieces; the calendar and its day cell; the prize popup; the daily greeting;
// the daily mission; the mission list and its row; registration, the marks and the flag.
#include "engine/anim/TweenScale.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/rewards/AttendanceHub.h"
#include "game/rewards/DailyAttendancePop.h"
#include "game/rewards/DailyMission.h"
#include "game/rewards/SpecialAttendance.h"
#include "game/rewards/SpecialReward.h"

namespace hl {

using namespace art;

namespace {

// SpriteAt and PictureBtn both draw from this one image set, so a sprite name passed to either has
// to belong to it.
constexpr const char* kImages = "Global_Image";
constexpr uint32_t kTitleInk = 0xc2185b, kGold = 0xff8f00;

// --- shared pieces

Label* CaptionAt(GameObject* parent, const char* name, Vec2 pos, const char* key, int size, uint32_t rgb) {
    // The text starts empty because Caption takes the localization key and supplies the words.
    return Caption(Text(Node(parent, name, pos), "", size, rgb), key);
}
Label* Title(GameObject* window, float y, const char* key) { return CaptionAt(window, "Title", {0, y}, key, 34, kTitleInk); }
Sprite* SpriteAt(GameObject* parent, const char* name, Vec2 pos, Vec2 size, const std::string& sprite = "") {
    // Leaving out the sprite name gives a sized but empty picture, for fields whose image is known
    // only when the popup is filled.
    auto* s = Node(parent, name, pos)->AddComponent<Sprite>(kImages, sprite);
    s->SetSize(size.x, size.y);
    return s;
}
Label* CaptionBtn(GameObject* parent, const char* name, Vec2 pos, Vec2 size, uint32_t rgb, GameObject* target,
                  const char* method, const char* key, int fontSize = 28) {
    return Caption(Btn(parent, name, pos, size, rgb, target, method, "", fontSize), key);
}
// A popup template on a titled card of that height, its title in the band (and a close cross
// when asked); answers the window.
template <class Popup>
GameObject* TitledPopup(std::unique_ptr<GameObject>& root, const char* name, Popup*& pop, float height,
                        const char* titleKey, bool closeCross = false) {
    // The caller owns the tree through root, and pop is a plain pointer into it, valid only while
    // root lives. Buttons added later target root, because the popup component is put there and
    // not on the window.
    root = GameObject::Create(name);
    GameObject* window = PopupShellOn(root.get(), pop, "card_titled", height);
    // Positions count from the card's centre, so the title sits 50 below the top edge: a card 880
    // high puts it at 390.
    const float titleY = height / 2 - 50;
    Title(window, titleY, titleKey);
    if (closeCross) Btn(window, "CloseBtn", {245, titleY}, {64, 64}, kGrey, root.get(), "OnClosePopup", "×", 34);
    return window;
}
// A button whose picture is one of the mission row's state sprites.
Sprite* PictureBtn(GameObject* parent, const char* name, Vec2 pos, Vec2 size, GameObject* target, const char* method,
                   const char* key) {
    GameObject* b = Node(parent, name, pos);
    auto* picture = b->AddComponent<Sprite>(kImages, "");
    picture->SetSize(size.x, size.y);
    // The tap area takes the picture's size, so the two stay equal when a caller asks for another
    // size.
    b->AddComponent<Collider>()->size = size;
    b->AddComponent<Button>()->BindMethod(target, method);
    CaptionAt(b, "Label", {}, key, 24, kWhite);
    return picture;
}

// --- the calendar and its day cell

constexpr float kFutureFigureAlpha = 0.45f;

// Builds the one cell that stands as the pattern for the days. It is switched off and hangs from
// the window, not from the grid's node, so the grid does not count it as a day.
SpecialAttendanceUnit* BuildDayCell(GameObject* window) {
    GameObject* cell = Node(window, "UnitTemplate", {}, false);
    auto* unit = cell->AddComponent<SpecialAttendanceUnit>();
    unit->BGSprite = SpriteAt(cell, "Bg", {}, {130, 160}, SpecialAttendanceUnit::DEACTIVE_BG);
    unit->dayLabel = Text(Node(cell, "Day", {0, 60}), "", 22, kGrey);
    // The pictures come at the prize popup's size; the cell shows them smaller.
    unit->characterSprite = SpriteAt(cell, "Character", {0, 8}, {170, 170});
    // At half scale the 170 picture covers 85, which fits the 130 wide cell. The prize icon below
    // shrinks in the same way from 60 to 36.
    unit->characterSprite->gameObject()->localScale = {0.5f, 0.5f};
    unit->prizeIcon = SpriteAt(cell, "PrizeIcon", {-32, -56}, {60, 60});
    unit->prizeIcon->gameObject()->localScale = {0.6f, 0.6f};
    unit->prizeValue = Text(Node(cell, "PrizeValue", {20, -56}), "", 22, kInk);
    // Stamp and check hang from one node, so a single switch shows or hides both, and the beat
    // below scales them together.
    GameObject* mark = Node(cell, "Received", {40, 14});
    Box(Node(mark, "Stamp"), "circle", {52, 52}, kPink, 0.9f);
    Text(Node(mark, "Check"), "✓", 30, kWhite);
    unit->getPrizeCompleteObj = mark;
    auto* beat = mark->AddComponent<TweenScale>();
    beat->from = {1, 1};
    beat->to = {1.25f, 1.25f};
    beat->duration = 0.45f;
    beat->style = TweenStyle::PingPong;
    // The beat swings between normal size and a quarter larger, 0.45 seconds each way. It starts
    // disabled so that a copied cell stays still until its day is chosen as today's.
    beat->SetEnabled(false);
    unit->todayTween = beat;
    // A day still to come fades its figure into the light cell: a grey tint would multiply
    // every skin into a darker one.
    unit->UIColor = {Color::FromRgb24(kWhite, kFutureFigureAlpha), Color::FromRgb24(kWhite), Color::FromRgb24(kGrey), Color::FromRgb24(kTitleInk)};
    return unit;
}

}  // namespace

std::unique_ptr<GameObject> BuildSpecialAttendancePop() {
    std::unique_ptr<GameObject> root;
    SpecialAttendancePop* pop = nullptr;
    GameObject* window = TitledPopup(root, "SpecialAttendPop", pop, 880, "SPECIAL_ATTENDANCE_TITLE");
    pop->isStartPopup = true;
    GameObject* self = root.get();
    CaptionAt(window, "Desc", {0, 300}, "SPECIAL_ATTENDANCE_DESC", 26, kInk)->SetMaxWidth(540);
    GameObject* units = Node(window, "Units", {0, 60});
    auto* grid = units->AddComponent<Grid>();
    // Cells of 130 by 160 in steps of 140 by 180 leave gaps of 10 and 20. Four in a line take 560,
    // so a larger cell or a fifth column needs the card's width checked first.
    grid->cellWidth = 140;
    grid->cellHeight = 180;
    grid->maxPerLine = 4;
    pop->unitRoot = units;
    pop->unitGrid = grid;
    pop->attendUnit = BuildDayCell(window);
    // Handlers are bound by text, so the compiler does not notice a renamed popup method; change
    // the name here together with the method.
    CaptionBtn(window, "VideoBtn", {0, -220}, {420, 84}, 0xffb300, self, "OnShowADBtn", "ATTENDANCE_VIDEO_BTN");
    CaptionBtn(window, "OkBtn", {0, -340}, {240, 84}, kPink, self, "OnOkBtn", "COMMON_OK");
    return root;
}

// --- the prize popup

std::unique_ptr<GameObject> BuildSpecialAttendPrizePop() {
    std::unique_ptr<GameObject> root;
    SpecialAttendPrizePop* pop = nullptr;
    GameObject* window = TitledPopup(root, "SepecialAttendPrizePop", pop, 620, "SPECIAL_ATTEND_PRIZE_TITLE");
    pop->isStartPopup = true;
    // The disc shares the figure's centre, and its 210 against the picture's 170 leaves a rim of
    // 20 all round.
    Box(Node(window, "Halo", {0, 90}), "circle", {210, 210}, kBand);
    pop->SDCharacter = SpriteAt(window, "SDCharacter", {0, 90}, {170, 170});
    pop->prizeIcon = SpriteAt(window, "PrizeIcon", {-60, -70}, {60, 60});
    pop->prizeValueLabel = Text(Node(window, "PrizeValue", {40, -70}), "", 40, kGold);
    CaptionBtn(window, "OkBtn", {0, -220}, {240, 84}, kPink, root.get(), "OnOk", "COMMON_OK");
    return root;
}

// --- the daily greeting

std::unique_ptr<GameObject> BuildDailyAttendancePop() {
    std::unique_ptr<GameObject> root;
    DailyAttendancePop* pop = nullptr;
    GameObject* window = TitledPopup(root, "DailyAttendancePop", pop, 960, "DAILY_ATTENDANCE_TITLE");
    pop->isStartPopup = true;
    GameObject* self = root.get();
    Box(Node(window, "Stage", {0, 100}), "box", {520, 470}, kBand);
    GameObject* figure = Node(window, "Character", {0, 90});
    // The scale is set on the holder, so whatever figure is hung under it shrinks to 0.42 without
    // being changed itself.
    figure->localScale = {0.42f, 0.42f};
    pop->characterRoot = figure;
    // A panel of its own gives the figure a depth apart from the card's. PopupShellOn must already
    // have run, since the depth is taken from popupPanel.
    pop->characterPanel = figure->AddComponent<Panel>();
    // A queued popup keeps its template's depths, so the figure's is set here too.
    pop->characterPanel->depth = pop->popupPanel->depth + 1;
    pop->boyMentLabel = Text(Node(window, "Ment", {0, -180}), "", 28, kInk);
    pop->boyMentLabel->SetMaxWidth(520);
    pop->rewardLabel = Text(Node(window, "Reward", {0, -250}), "", 28, kTitleInk);
    pop->rewardLabel->SetMaxWidth(520);
    // The buttons are 76 high here to fit the foot of the card. This one reaches down to -368, OK
    // covers -382 to -458, and the card ends at -480; at a height of 84 the gap between them would
    // shrink from 14 to 6.
    CaptionBtn(window, "VideoBtn", {0, -330}, {420, 76}, 0xffb300, self, "OnShowAD", "ATTENDANCE_VIDEO_BTN");
    CaptionBtn(window, "OkBtn", {0, -420}, {240, 76}, kPink, self, "OnClosePopup", "COMMON_OK");
    return root;
}

// --- the daily mission

std::unique_ptr<GameObject> BuildDailyMissionPop() {
    std::unique_ptr<GameObject> root;
    DailyMissionPop* pop = nullptr;
    // The last argument asks for the close cross. This popup has no OK button, so the cross is its
    // way to OnClosePopup.
    GameObject* window = TitledPopup(root, "DailyMissionPop", pop, 700, "DAILY_MISSION_TITLE", true);
    GameObject* self = root.get();
    CaptionAt(window, "Desc", {0, 190}, "DAILY_MISSION_DESC", 26, kInk)->SetMaxWidth(520);
    pop->goldInfoLabel = Text(Node(window, "GoldInfo", {0, 110}), "", 40, kGold);
    pop->missionCountLabel = Text(Node(window, "MissionCount", {0, 30}), "", 30, kInk);
    pop->timerLabel = Text(Node(window, "Timer", {0, -40}), "", 24, kGrey);
    pop->timerLabel->SetMaxWidth(520);
    // The three state groups share one position and all are built switched on, so the popup has to
    // leave just one of them active or they lie on top of each other.
    GameObject* doMission = Node(window, "DoMission", {0, -190});
    CaptionBtn(doMission, "Btn", {}, {300, 84}, kPink, self, "OnDoMission", "DAILY_MISSION_DO");
    GameObject* getGold = Node(window, "GetGold", {0, -190});
    CaptionBtn(getGold, "Btn", {}, {300, 84}, 0xffb300, self, "OnRewardGold", "DAILY_MISSION_GET");
    GameObject* complete = Node(window, "Complete", {0, -190});
    Box(complete, "button", {300, 84}, 0xe0e0e0);
    CaptionAt(complete, "Label", {}, "DAILY_MISSION_DONE", 28, kGrey);
    // The array holds no names, so position alone tells the groups apart: 0 is the mission to do,
    // 1 the gold to collect, 2 done. Keep this order in step with the popup's states.
    pop->stateBtnArr = {doMission, getGold, complete};
    return root;
}

namespace {

// --- the mission list and its row

SpecialRewardMissionUnit* BuildMissionRow(GameObject* window) {
    // Like the day cell, the row is a switched-off pattern outside the grids. Its content is split
    // into the running mission and the "all done" plate, which can be switched separately.
    GameObject* row = Node(window, "MissionTemplate", {}, false);
    auto* unit = row->AddComponent<SpecialRewardMissionUnit>();
    unit->backSprite = SpriteAt(row, "Bg", {}, {560, 150}, SpecialRewardPop::BAR_1);
    GameObject* mission = Node(row, "Mission");
    unit->missionGroup = mission;
    unit->missionTitleLabel = Text(Node(mission, "Title", {-110, 38}), "", 24, kInk);
    unit->missionTitleLabel->SetMaxWidth(300);
    GameObject* bar = Node(mission, "Bar", {-110, -8});
    Box(bar, "box", {280, 20}, 0xffffff);
    unit->missionRateProgress = bar->AddComponent<ProgressBar>();
    // The fill has the same size as the bar behind it, so a full bar covers its background
    // exactly. Change both sizes together.
    unit->missionRateProgress->foreground = Box(Node(bar, "Fill"), "box", {280, 20}, kPink);
    unit->missionCountLabel = Text(Node(mission, "Count", {-110, -44}), "", 22, kGrey);
    unit->goldStateSprite = SpriteAt(mission, "GoldIcon", {175, 36}, {40, 40});
    unit->rewardPrizeLabel = Text(Node(mission, "Prize", {225, 36}), "", 26, kGold);
    // The row's buttons call the row itself and not the popup, because the unit component with
    // OnGetCompleteReward and OnShowVideoAds sits on this object.
    GameObject* self = row;
    unit->missionStateSprite = PictureBtn(mission, "GetBtn", {205, -32}, {130, 56}, self, "OnGetCompleteReward",
                                          "SPECIAL_REWARD_GET");
    // The space is tight: the progress bar ends at 30, this button covers 38 to 138, and the
    // reward button starts at 140. Widening any of them makes their tap areas or pictures meet.
    GameObject* video = Node(mission, "VideoBtn", {88, -32});
    CaptionBtn(video, "Btn", {}, {100, 56}, 0xffb300, self, "OnShowVideoAds", "SPECIAL_REWARD_VIDEO", 22);
    unit->showVideoAdBtn = video;
    // The plate hangs from the row, not from the mission group, so it can stay visible when that
    // group is hidden. It has the reward button's place and size and takes over its spot.
    GameObject* done = Node(row, "AllDone", {205, -32}, false);
    Box(done, "button_small", {130, 56}, 0x9e9e9e);
    CaptionAt(done, "Label", {}, "SPECIAL_REWARD_DONE", 22, kWhite);
    unit->rewardCompleteGroup = done;
    // The names are picked by position, so each list must keep its two entries in the same order
    // as the state they stand for.
    unit->completeStateSpriteName = {"btn_p8_2_0", "btn_p8_2_1"};
    unit->goldStateSpriteName = {"icon_p8_2_0", "icon_p8_2_1"};
    return unit;
}

}  // namespace

std::unique_ptr<GameObject> BuildSpecialRewardPop() {
    std::unique_ptr<GameObject> root;
    SpecialRewardPop* pop = nullptr;
    GameObject* window = TitledPopup(root, "SpecialRewardPop", pop, 1100, "SPECIAL_REWARD_TITLE", true);
    GameObject* self = root.get();
    GameObject* list = Node(window, "Missions", {0, 50});
    auto* grid = list->AddComponent<Grid>();
    grid->arrangement = Grid::Arrangement::Vertical;
    // Rows are 150 high, so a step of 160 leaves 10 between them.
    grid->cellHeight = 160;
    pop->specialRewardRoot = list;
    pop->specialRewardGrid = grid;
    // The daily list starts at the same point as the mission list, so rows shown in both at once
    // would overlap.
    GameObject* daily = Node(window, "DailyMissions", {0, 50});
    pop->dailyRewardRoot = daily;
    pop->dailyRewardGrid = daily->AddComponent<Grid>();
    // One row pattern is built for the popup; it hangs from the window so that neither grid lays
    // it out.
    pop->missionUnit = BuildMissionRow(window);
    CaptionBtn(window, "OkBtn", {0, -470}, {240, 84}, kPink, self, "OnClosePopup", "COMMON_OK");
    return root;
}

namespace {

// --- the marks and the flag

// A red "N" in the button's upper right corner, hidden until its checker shows it.
GameObject* NewMark(GameObject* button) {
    GameObject* mark = Node(button, "NewMark", {50, 30}, false);
    Box(mark, "circle", {40, 40}, 0xe53935);
    Text(Node(mark, "Label"), "N", 24, kWhite);
    return mark;
}

// The checker on a holder of its own that switches on once the mark is set, so its first
// check already has the mark; the mark itself comes and goes.
template <class Checker>
void AddChecker(GameObject* button, Ref<GameObject> Checker::*mark) {
    // A hub without one of the buttons may pass null for it, and the other button still gets its
    // mark.
    if (!button) return;
    GameObject* holder = Node(button, "MissionChecker", {}, false);
    // The member pointer lets one template serve both checkers, whose mark fields have different
    // names. Holder and mark are siblings: a checker placed on the mark would be switched off
    // along with it and could not show it again.
    holder->AddComponent<Checker>()->*mark = NewMark(button);
    holder->SetActive(true);
}

// The flag of a visit, on the current scene's controller object.
class SceneShowADFlag : public ComponentT<SceneShowADFlag> {
public:
    // The false start makes a freshly added flag read the same as a scene that has none.
    bool value = false;
};

// Each link may be absent, for instance while no scene is current. The answer is then nullptr,
// which both flag functions test for.
GameObject* CurrentSceneObject() {
    GameBase* root = GameBase::FindInstance();
    RSceneController* scene = root && root->sceneManager ? root->sceneManager->curScene.get() : nullptr;
    return scene ? scene->gameObject() : nullptr;
}

WaitRoomShowAD* FindWaitRoomShowAD() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<WaitRoomShowAD>() : nullptr;
}

}  // namespace

bool GetWaitRoomShowAD() {
    // The order is the live hub, then the registered service, then the scene's own flag.
    // SetWaitRoomShowAD must go through the same order, or a value would be written where this
    // function does not look.
    if (WaitRoomSceneManager* hub = WaitRoomSceneManager::FindInstance()) return hub->isShowAD();
    if (WaitRoomShowAD* flag = FindWaitRoomShowAD()) return flag->isShowAD();
    GameObject* scene = CurrentSceneObject();
    auto* flag = scene ? scene->GetComponent<SceneShowADFlag>() : nullptr;
    // Reading never adds the component; with no scene or no flag the answer is false.
    return flag && flag->value;
}

void SetWaitRoomShowAD(bool value) {
    if (WaitRoomSceneManager* hub = WaitRoomSceneManager::FindInstance()) {
        hub->isShowAD(value);
        return;
    }
    if (WaitRoomShowAD* flag = FindWaitRoomShowAD()) {
        flag->isShowAD(value);
        return;
    }
    GameObject* scene = CurrentSceneObject();
    // With no scene there is nowhere to keep the value, so it is dropped and a later read gives
    // false.
    if (!scene) return;
    auto* flag = scene->GetComponent<SceneShowADFlag>();
    // The component is added on the first write and reused afterwards, so a scene holds one flag
    // however often it is set. It goes away with the scene's object, which ends the visit.
    if (!flag) flag = scene->AddComponent<SceneShowADFlag>();
    flag->value = value;
}

DailyMissionPop* AddAttendanceToWaitRoom(const AttendanceHubParts& parts) {
    AddChecker(parts.dailyMissionBtn, &WaitRoomDailyMissionChecker::newMark);
    AddChecker(parts.rewardBtn, &WaitRoomSpecialMissionChecker::newMarkObj);
    // The marks are already in place at this point, so a caller that wants only those can leave
    // templates null.
    if (!parts.templates) return nullptr;
    GameObject* copy = Engine::Current().templates().Instantiate(DailyMissionPop::kTemplatePath, parts.templates);
    // The result is also nullptr when no copy was made or the copy lacks the popup component, so
    // callers must test it. The copy belongs to the templates node, not to the caller.
    return copy ? copy->GetComponent<DailyMissionPop>() : nullptr;
}

}  // namespace hl
