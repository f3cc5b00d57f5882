// DecoSlider: the decoration bar. It sets the value of the decoration owned against the value
// of all of it; the share in percent opens album chapters. Each time the bar is shown it
// announces the chapters whose requirement the share has passed since the last announcement,
// one popup each, paying one album key per chapter. NextAlbumOpenAlertPop is that popup,
// DecoInfoPop the list of every chapter's requirement.
//
// Rules:
// - The share is computed in single precision. A chapter is reached for the announcement when
//   the share is strictly above its requirement, or when the share is 100 or more (then the
//   first row not passed is included). The walk expects requirements that never decrease.
// - "NextAlbumOpenIndex" is the first row not yet announced ("-1" once the share reached 100
//   and the last row was announced). It moves only as each popup opens and pays its key, so a
//   sequence cut short (the bar switched off, the scene left) announces and pays the rest the
//   next time the bar is shown, and nothing is paid twice. It never moves back.
// - The fields are scene data (DecoSliderScene.cpp). Main thread only.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/root/AlbumChapterInfo.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/SaveKey.h"
#include "game/playerdata/UIData.h"

namespace hl {

class NextAlbumOpenAlertPop : public ComponentT<NextAlbumOpenAlertPop, RPopupController> {
public:
    enum class eBtnType { OK = 0, GoAlbum = 1, Undefine = 2 };
    static constexpr const char* DESC_KEY = "ALBUM_OPEN_LAERT_DESC";
    static constexpr const char* TITLE_KEY = "{0}_HEAD";
    // A chapter open from the start (no requirement) is announced with its key as reached,
    // never as a new chapter: the player may have read it long before.
    static constexpr const char* REACHED_TITLE_KEY = "ALBUM_REACHED_ALERT_TITLE";
    static constexpr const char* REACHED_DESC_KEY = "ALBUM_REACHED_ALERT_DESC";
    static constexpr const char* NEW_TITLE_KEY = "ALBUM_OPEN_ALERT_TITLE";

    AlbumChapterInfo chapterInfo;
    bool isLastOpenPop = false;
    int chapterNum = 0;  // row index + 1
    std::array<Ref<GameObject>, 2> bottomBtnArr;  // by eBtnType
    Ref<Label> titleLabel;
    Ref<Label> descLabel;
    bool offerGoAlbum = true;  // the last popup's way to the album; not from inside it
    bool isClose = false;
    CommonDefine::eAlbumType m_CurAlbumType = CommonDefine::eAlbumType::Undefine;

    NextAlbumOpenAlertPop();

    // Shows the row, pays one album key, and ends when the popup was closed.
    Step InitObj(bool isLast, AlbumChapterInfo row, int num);
    void SetObject();
    void SetBtnActive(eBtnType type);
    void OnGoAlbumPageBtn();
    void OnClosePopup() override;
    void OnOpenPopup() override { RPopupController::OnOpenPopup(); }
};

class DecoInfoConditionUnit : public ComponentT<DecoInfoConditionUnit> {
public:
    Ref<Label> conditionValueLabel;
    Ref<Label> openTitleLabel;
    void SetConditionUnit(const AlbumChapterInfo& row, int num);
};

class DecoInfoPop : public ComponentT<DecoInfoPop, RPopupController> {
public:
    Ref<DecoInfoConditionUnit> conditionUnit;  // line template
    Ref<Grid> conditionUnitGrid;
    std::vector<AlbumChapterInfo> albumChapterInfoList;
    Ref<Panel> infoUnitPanel;
    Ref<ScrollView> scrollView;  // the lines' view; at its top when the lines are built

    DecoInfoPop();

    void InitObject();
    void DoCreateConditionUnit(const AlbumChapterInfo& row, int num);
    void OnOkBtn() { OnClosePopup(); }

protected:
    void DoStart() override { InitObject(); }
};

class DecoSlider : public ComponentT<DecoSlider> {
public:
    enum class eSliderType { CurScore = 0, NextScore = 1 };
    static constexpr const char* kAllAnnounced = "-1";

    std::array<Ref<ProgressBar>, 2> decoSlider;  // by eSliderType
    Ref<Label> percentLabel;
    float maxDecoScore = 0;
    float curDecoScore = 0;
    std::vector<AlbumChapterInfo> albumChapterInfoList;
    Ref<DecoInfoPop> decoInfoPop;
    Ref<NextAlbumOpenAlertPop> nextAlbumOpenAlertPop;

    // What one showing of the bar announces: rows first..last (none when last < first), each
    // recording its successor as it opens; the last records finalIndex. nextRow is the row
    // the walk stopped at (-1 when it ran through).
    struct Announcement {
        int nextRow = -1;
        int first = 0;
        int last = -1;
        bool save = false;
        std::string finalIndex;
    };
    static Announcement PlanAnnouncement(const std::vector<AlbumChapterInfo>& rows, float percent,
                                         const std::string& savedIndex);
    // The share of owned in whole, in percent, single precision (NaN when both are 0).
    static float Share(float cur, float max);
    // The share of the current save, for screens without a bar.
    static float ComputeCurPercent();

    DecoSlider();

    void InitStaticValue();
    void SetMaxValue();
    void SetCurDecoValue();
    void RefreshValue();
    double GetCurDecoPercent();
    void OnDecoInfoBtn();
    int GetCurInteriorDecoValue(int design, int slot);
    int GetInteriorItemDecoValue(const std::string& entry);
    static std::vector<std::string> GetHaveItemDecoList(const SaveKey<std::string>& key);
    Step OpenNextAlbumAlertPop(int first, int last);

    bool isAnnouncing() const { return m_Sequence.IsRunning(); }

protected:
    void OnEnable() override;

private:
    void LoadTables();
    nlohmann::json m_InteriorTable;
    nlohmann::json m_ItemTable;
    float m_Percent = 0;
    std::string m_FinalIndex;
    StepHandle m_Sequence;
};

}  // namespace hl
