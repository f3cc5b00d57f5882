// DecoSlider: totals, the share, the announcement walk and its popups.
#include "game/gacha/DecoSlider.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/DecoValues.h"
#include "game/gacha/MyRoomDecoPieces.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"
#include "game/playerdata/RGoodsManager.h"

namespace hl {

namespace {
using eAlbumType = CommonDefine::eAlbumType;

// Scores the decoration a player owns against all there is, shows the share on two bars and a
// label, and announces album chapters whose requirement it has passed. Enabling the bar computes
// the scores first and then refreshes, since the refresh reads them. PlanAnnouncement turns the
// share and the saved index into a range of rows, and OpenNextAlbumAlertPop walks that range as a
// step, one popup at a time, moving the saved index as it goes. Each popup's InitObj step ends
// once OnClosePopup has set isClose, which lets the walk continue. The info popup stands apart and
// lists the chapters from the table.
std::string AlbumHead(const std::string& albumType) {
    return LocalizeText(SaveText::Format(NextAlbumOpenAlertPop::TITLE_KEY, {albumType}));
}

struct Totals {
    float max = 0;
    float cur = 0;
};

// max adds up every design and slot plus every item in the tables; cur adds up the entries of the
// two saved lists. An entry that cannot be read as an item or a piece adds nothing.
Totals SumValues(const nlohmann::json& interior, const nlohmann::json& items) {
    Totals t;
    for (int d = 0; d < MyRoomDecoPieces::DESIGN_COUNT; ++d)
        for (int s = 0; s < MyRoomDecoPieces::INTERIOR_COUNT; ++s)
            t.max += static_cast<float>(DecoValues::Interior(interior, d, s));
    for (int n = 0; n < MyRoomDecoPieces::ITEM_COUNT; ++n) t.max += static_cast<float>(DecoValues::Item(items, n));
    // Owned, not placed; an entry that stands twice counts twice.
    for (const std::string& e : DecoSlider::GetHaveItemDecoList(UIData::kDecoItemHaveList))
        if (const auto n = DecoValues::ItemOf(e)) t.cur += static_cast<float>(DecoValues::Item(items, *n));
    for (const std::string& e : DecoSlider::GetHaveItemDecoList(UIData::kInteriorHaveItemList))
        if (const auto p = DecoValues::PieceOf(e))
            t.cur += static_cast<float>(DecoValues::Interior(interior, p->first, p->second));
    return t;
}
}  // namespace

// ======== the bar

DecoSlider::DecoSlider() : m_Percent(std::numeric_limits<float>::quiet_NaN()) {
    RegisterMethod("OnDecoInfoBtn", &DecoSlider::OnDecoInfoBtn);
}

void DecoSlider::OnEnable() {
    InitStaticValue();
    RefreshValue();
}

// 30 owned out of 120 gives 25.
float DecoSlider::Share(float cur, float max) { return cur / max * 100.0f; }

// Loads both tables anew on each call and leaves the score in UIData untouched.
float DecoSlider::ComputeCurPercent() {
    const Totals t = SumValues(DecoValues::LoadTable(DecoValues::INTERIOR_TABLE_PATH),
                               DecoValues::LoadTable(DecoValues::ITEM_TABLE_PATH));
    return Share(t.cur, t.max);
}

// A table is loaded once per slider; one that came back null is tried again on the next call.
void DecoSlider::LoadTables() {
    if (m_InteriorTable.is_null()) m_InteriorTable = DecoValues::LoadTable(DecoValues::INTERIOR_TABLE_PATH);
    if (m_ItemTable.is_null()) m_ItemTable = DecoValues::LoadTable(DecoValues::ITEM_TABLE_PATH);
}

void DecoSlider::InitStaticValue() {
    albumChapterInfoList = AlbumChapterInfo::ReadTable();
    LoadTables();
    // The maximum must be set before the current score, which is divided by it to get the share.
    SetMaxValue();
    SetCurDecoValue();
}

void DecoSlider::SetMaxValue() { maxDecoScore = SumValues(m_InteriorTable, m_ItemTable).max; }

void DecoSlider::SetCurDecoValue() {
    curDecoScore = SumValues(m_InteriorTable, m_ItemTable).cur;
    m_Percent = Share(curDecoScore, maxDecoScore);
    if (DataManager* data = DataManager::Find(); data && data->UIdata) data->UIdata->curDecoScore = curDecoScore;
}

int DecoSlider::GetCurInteriorDecoValue(int design, int slot) {
    // Lets the value be asked for before the bar was ever enabled.
    LoadTables();
    return DecoValues::Interior(m_InteriorTable, design, slot);
}

int DecoSlider::GetInteriorItemDecoValue(const std::string& entry) {
    LoadTables();
    const auto n = DecoValues::ItemOf(entry);
    return n ? DecoValues::Item(m_ItemTable, *n) : 0;
}

// Empty pieces are dropped; order and repeated entries are kept. Without a DataManager the list is
// empty.
std::vector<std::string> DecoSlider::GetHaveItemDecoList(const SaveKey<std::string>& key) {
    DataManager* data = DataManager::Find();
    std::vector<std::string> list;
    if (!data) return list;
    for (std::string& e : SaveText::SplitList(data->Read(key)))
        if (!e.empty()) list.push_back(std::move(e));
    return list;
}

double DecoSlider::GetCurDecoPercent() {
    // NaN marks a share not computed yet. If both totals are 0 it stays NaN, so callers must be
    // ready for that result.
    if (std::isnan(m_Percent)) InitStaticValue();
    return static_cast<double>(m_Percent);
}

// With requirements 0, 20 and 50, a share of 30 and "0" saved, the walk stops at row 2, so rows 0
// and 1 are announced and "2" is the final index. At a share of exactly 20 it stops at row 1,
// because a requirement has to be exceeded.
DecoSlider::Announcement DecoSlider::PlanAnnouncement(const std::vector<AlbumChapterInfo>& rows, float percent,
                                                      const std::string& savedIndex) {
    Announcement a;
    if (savedIndex == kAllAnnounced) return a;
    const std::optional<int> saved = SaveText::TryInt(savedIndex);
    // A saved text that is no number, or a negative one other than "-1", counts as row 0.
    const int s = saved && *saved >= 0 ? *saved : 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (percent > static_cast<float>(SaveText::ToInt(rows[i].DecoRequire))) continue;
        a.nextRow = static_cast<int>(i);
        break;
    }
    const int i = a.nextRow;
    // When the share has dropped, say to a stop at row 1 with "3" saved, nothing is announced and
    // the index stays.
    if (i < 0 || i < s) return a;
    a.save = true;
    a.first = s;
    // At 100 the stopping row is announced too: with a last requirement of 100, 100 > 100 is
    // false, yet that chapter is reached.
    if (percent >= 100.0f) {
        a.last = i;
        a.finalIndex = kAllAnnounced;
    } else {
        // When i equals s, last falls one below first, which means there is nothing to show.
        a.last = i - 1;
        a.finalIndex = std::to_string(i);
    }
    return a;
}

void DecoSlider::RefreshValue() {
    // NaN would have no valid conversion to int for the label, so it is shown as 0.
    const float p = std::isnan(m_Percent) ? 0.0f : m_Percent;
    DataManager* data = DataManager::Find();
    const std::string saved = data ? data->Read(UIData::kNextAlbumOpenIndex) : std::string("0");
    const Announcement plan = PlanAnnouncement(albumChapterInfoList, p, saved);
    // A second sequence started while one runs would announce the remaining rows twice.
    // m_FinalIndex is set before the start because the step copies it.
    if (plan.save && !m_Sequence.IsRunning()) {
        m_FinalIndex = plan.finalIndex;
        if (plan.last < plan.first) {
            // No popup will open to record the index, so it is written here; an unreadable saved
            // text is replaced by a proper number this way.
            if (data) data->Write(UIData::kNextAlbumOpenIndex, plan.finalIndex);
        } else {
            m_Sequence = StartStep(OpenNextAlbumAlertPop(plan.first, plan.last));
        }
    }

    if (ProgressBar* cur = decoSlider[EnumValue(eSliderType::CurScore)].get())
        cur->SetValue(maxDecoScore > 0 ? curDecoScore / maxDecoScore : 0.0f);
    ProgressBar* next = decoSlider[EnumValue(eSliderType::NextScore)].get();
    // Rounded like the label, so the next bar vanishes when the label reads 100%: at 99.6 it is
    // already hidden, although the announcement still works with 99.6.
    const bool showNext = std::nearbyint(p) < 100.0f;
    if (next) {
        next->gameObject()->SetActive(showNext);
        const auto row = static_cast<size_t>(plan.nextRow);
        // Requirements are percentages and the bar takes a fraction: 45 becomes 0.45. The cast of
        // -1 above gives a huge index, so the row may be used only after the nextRow check.
        if (showNext)
            next->SetValue(plan.nextRow >= 0 ? static_cast<float>(SaveText::ToInt(albumChapterInfoList[row].DecoRequire)) * 0.01f
                                             : 0.0f);
    }
    if (Label* label = percentLabel.get()) label->SetText(std::to_string(static_cast<int>(std::nearbyint(p))) + "%");
}

Step DecoSlider::OpenNextAlbumAlertPop(int first, int last) {
    // The event and the new-story mark come once per sequence, not once per popup.
    if (last >= first) {
        EventManager::EVENT_OPEN_ALBUM_STORY.Raise();
        if (DataManager* data = DataManager::Find(); data && data->UIdata) data->UIdata->SaveNewAlbumStory(true);
    }
    // Works on copies because the step sleeps while a popup is open, and enabling the bar
    // meanwhile reloads the list.
    const std::vector<AlbumChapterInfo> rows = albumChapterInfoList;
    const std::string finalIndex = m_FinalIndex;
    for (int r = first; r <= last && r < static_cast<int>(rows.size()); ++r) {
        GameBase* root = GameBase::FindInstance();
        GameObject* parent = root ? root->popupRoot.get() : nullptr;
        const NextAlbumOpenAlertPop* templ = nextAlbumOpenAlertPop.get();
        // Stops before anything is written for this row, so the next showing starts again from it.
        if (!parent || !templ) {
            Log::Warning("DecoSlider: no announcement popup");
            co_return;
        }
        auto* pop = PlaceCopy(*templ->gameObject(), parent)->GetComponent<NextAlbumOpenAlertPop>();
        // The album's own bar offers no way to the album: the player is there.
        const Scene* scene = gameObject()->scene();
        // Must be set before InitObj, which picks the button from it.
        pop->offerGoAlbum = !scene || scene->name() != EnumName(CommonDefine::eScene::Scene_Album);
        StepHandle shown = pop->StartStep(pop->InitObj(r == last, rows[static_cast<size_t>(r)], r + 1));
        // Its key is paid: the row is passed.
        if (DataManager* data = DataManager::Find())
            data->Write(UIData::kNextAlbumOpenIndex, r == last ? finalIndex : std::to_string(r + 1));
        // Holds the next popup back until this one is closed.
        co_await WaitStep{shown};
    }
}

void DecoSlider::OnDecoInfoBtn() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager && decoInfoPop) root->popupManager->OpenPopupForce(decoInfoPop.get(), false);
}

// ======== the announcement

NextAlbumOpenAlertPop::NextAlbumOpenAlertPop() {
    RegisterMethod("OnClosePopup", &NextAlbumOpenAlertPop::OnClosePopup);
    RegisterMethod("OnGoAlbumPageBtn", &NextAlbumOpenAlertPop::OnGoAlbumPageBtn);
}

// The fields are filled before SetObject reads them. isClose is never set back to false, so each
// copy serves a single showing.
Step NextAlbumOpenAlertPop::InitObj(bool isLast, AlbumChapterInfo row, int num) {
    isLastOpenPop = isLast;
    chapterInfo = std::move(row);
    chapterNum = num;
    SetObject();
    GameBase* root = GameBase::FindInstance();
    if (root && root->goodsManager) root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::AlbumKey, "1");
    while (!isClose) co_await NextFrame{};
}

void NextAlbumOpenAlertPop::SetObject() {
    // An album name that matches no enum value becomes Undefine.
    m_CurAlbumType = ParseEnumOr(chapterInfo.AlbumType, eAlbumType::Undefine);
    const bool openFromStart = SaveText::ToInt(chapterInfo.DecoRequire) <= 0;
    if (Label* title = titleLabel.get()) title->SetText(LocalizeText(openFromStart ? REACHED_TITLE_KEY : NEW_TITLE_KEY));
    // The chapter shown is the table's ChapterNum text, not the chapterNum field, which is the row
    // index plus one.
    if (Label* desc = descLabel.get())
        desc->SetText(SaveText::Format(LocalizeText(openFromStart ? REACHED_DESC_KEY : DESC_KEY),
                                       {AlbumHead(chapterInfo.AlbumType), chapterInfo.ChapterNum}));
    SetBtnActive(isLastOpenPop && offerGoAlbum ? eBtnType::GoAlbum : eBtnType::OK);
}

void NextAlbumOpenAlertPop::SetBtnActive(eBtnType type) {
    // All groups are hidden first so that one at most remains. Undefine is 2, past the end of the
    // two-element array, and leaves both hidden.
    for (auto& group : bottomBtnArr) SetShown(group, false);
    const auto at = static_cast<size_t>(type);
    if (at < bottomBtnArr.size()) SetShown(bottomBtnArr[at], true);
}

void NextAlbumOpenAlertPop::OnClosePopup() {
    // A second close is ignored, so the base class closes the popup once.
    if (isClose) return;
    RPopupController::OnClosePopup();
    isClose = true;
}

void NextAlbumOpenAlertPop::OnGoAlbumPageBtn() {
    // Taken before closing, so that nothing after it depends on this popup's fields.
    const eAlbumType album = m_CurAlbumType;
    OnClosePopup();
    if (DataManager* data = DataManager::Find(); data && data->UIdata) {
        // The album choice is stored before the scene change is requested.
        data->UIdata->prevAlbumInfo.reset();
        data->UIdata->curAlbumType = album;
    }
    GameBase* root = GameBase::FindInstance();
    if (root && root->sceneManager) root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_Album, false);
}

// ======== the info popup

void DecoInfoConditionUnit::SetConditionUnit(const AlbumChapterInfo& row, int num) {
    if (Label* value = conditionValueLabel.get())
        value->SetText(SaveText::Format(LocalizeText("DECO_INFO_DESC_DECO_VALUE"), {row.DecoRequire}));
    if (Label* title = openTitleLabel.get()) {
        // The chapter phrase is formatted first and then inserted into the title as its second
        // argument.
        const std::string chapter = SaveText::Format(LocalizeText("COMMON_CHAPTER"), {std::to_string(num)});
        title->SetText(SaveText::Format(LocalizeText("ALBUM_OPEN_TITLE"), {AlbumHead(row.AlbumType), chapter}));
    }
}

DecoInfoPop::DecoInfoPop() {
    RegisterMethod("OnOkBtn", &DecoInfoPop::OnOkBtn);
    RegisterMethod("OnClosePopup", &DecoInfoPop::OnClosePopup);
}

void DecoInfoPop::InitObject() {
    albumChapterInfoList = AlbumChapterInfo::ReadTable();
    for (const AlbumChapterInfo& row : albumChapterInfoList) DoCreateConditionUnit(row, SaveText::ToInt(row.ChapterNum));
    // The lines must exist before the grid lays them out and the view returns to its top.
    if (Grid* grid = conditionUnitGrid.get()) grid->Reposition();
    if (ScrollView* view = scrollView.get()) view->ResetPosition();
    // The lines' panel sits one above the popup's own: depth 10 gives 11, and without a popup
    // panel it is 1.
    if (Panel* panel = infoUnitPanel.get()) panel->depth = (popupPanel ? popupPanel->depth : 0) + 1;
}

void DecoInfoPop::DoCreateConditionUnit(const AlbumChapterInfo& row, int num) {
    const DecoInfoConditionUnit* templ = conditionUnit.get();
    // Copies are placed beside the template, under its parent; if either is missing, no line is
    // made.
    GameObject* parent = templ ? templ->gameObject()->parent() : nullptr;
    if (!templ || !parent) return;
    if (auto* unit = PlaceCopy(*templ->gameObject(), parent)->GetComponent<DecoInfoConditionUnit>())
        unit->SetConditionUnit(row, num);
}

}  // namespace hl
