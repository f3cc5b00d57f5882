// The record scene's pictures: a boy's end illustrations (RecordDateBoyAlbumManager with one
// RecordDateBoyAlbumUnit each), the minicut grid (RecordMinicutController, cells
// RecordEpiMinicutUnit, rows of "Datas/{0}/RecordData/MiniCutRecordData") and the viewer
// RecordShowIllustObj that both open.
//
// Rules: an illustration is open once its story's end illustration was seen
// ("OpenIllust_{type}_{boy}"), a minicut once its number's text is listed in "RecordMinicutArr"
// exactly as the table writes it; test mode opens every one. Locked ones ignore taps. The grid
// is built once, at its first switch-on; a row whose BoyType names no boy or whose MiniCutNum is
// no number is logged and makes no cell. The viewer is a layer: its close leaves it switched
// off, so the back key after it leaves the scene; a tap on a full illustration hides and shows
// its controls instead.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/vocabulary/BundleNames.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/RowMembers.h"

namespace hl {

class RecordShowIllustObj : public ComponentT<RecordShowIllustObj, RLayerController> {
public:
    RecordShowIllustObj();

    Ref<GameObject> illustRoot;
    Ref<Sprite> illust;
    Ref<GameObject> illustShowGroup;
    std::vector<Ref<Tweener>> illustTweener;
    Ref<GameObject> illustTipGroup;
    std::vector<Ref<Tweener>> illustUITweener;
    bool m_IsUIShow = true;
    bool m_isFullIllust = false;
    Ref<GameObject> showEndingBtn;
    Ref<Grid> btnGrid;

    void SetIllust(BundleTypes::BundleName bundle, const std::string& name, bool isFull, bool isShowEndingBtn);
    void SetIllust(const Sprite& picture, bool isFull);
    void OnCloseIllust();
    void OnCloseFullIllust();
    void VisibleUI();
    void ShowAni();
    void SetIllustType(bool isFull);
    // The back key closes the viewer as its close button does.
    void GoBackPrevLayer() override;

private:
    void Close();
};

class RecordDateBoyAlbumUnit : public ComponentT<RecordDateBoyAlbumUnit> {
public:
    static constexpr const char* BUNDLE_HEADER = "illust_{0}";

    RecordDateBoyAlbumUnit();

    std::vector<Ref<Sprite>> illustArr;       // locked, open
    std::vector<std::string> illustFileName;  // locked, open
    CommonDefine::eScriptType illustType = CommonDefine::eScriptType::Undefine;
    std::string fullIllustFileNameHeader;  // {0}: the boy's number, 1 to 6
    bool isShowEndingBtn = false;
    Ref<RecordShowIllustObj> showIllustObj;
    bool m_IsOpenStory = false;
    CommonDefine::eCharacterType m_CurCharacterBoy = CommonDefine::eCharacterType::Undefine;
    BundleTypes::BundleName m_CurBundleType = BundleTypes::BundleName::illust_boy_1;

    void SetAlbumUnit(CommonDefine::eCharacterType boy);
    void OnSelectIllust();
};

class RecordDateBoyAlbumManager : public ComponentT<RecordDateBoyAlbumManager> {
public:
    std::vector<Ref<RecordDateBoyAlbumUnit>> albumUnit;

    void SetAlbum(CommonDefine::eCharacterType boy);
};

struct MiniCutRecordInfo {
    std::string BoyType;
    std::string MiniCutNum;

    static const RowMembers<MiniCutRecordInfo>& RecordMembers();
};

class RecordEpiMinicutUnit : public ComponentT<RecordEpiMinicutUnit> {
public:
    static constexpr const char* BUNDLE_HEADER = "illust_{0}";
    static constexpr const char* MINICUT_HEADER = "minicut_{0}";
    static constexpr const char* LOCK_HEADER = "minicut_p14_lock_{0}";
    // The one minicut drawn with words, a picture per language.
    static constexpr int kWordedMinicut = 29;

    RecordEpiMinicutUnit();

    Ref<Sprite> lockSprite;
    Ref<Sprite> minicutSprite;
    Ref<RecordShowIllustObj> showIllustObj;
    bool m_IsOpenedMiniCut = false;

    void SetMiniCutObj(CommonDefine::eCharacterType boy, int number, bool isSeen);
    void OnMinicutBtn();
};

class RecordMinicutController : public ComponentT<RecordMinicutController> {
public:
    static constexpr const char* DATA_FILE_PATH = "Datas/{0}/RecordData/MiniCutRecordData";

    Ref<RecordEpiMinicutUnit> minicutUnit;
    Ref<GameObject> minicutRoot;
    Ref<Grid> unitGrid;
    std::vector<Ref<RecordEpiMinicutUnit>> m_Units;

    void SetMinicutUnit();

protected:
    void OnEnable() override;
};

}  // namespace hl
