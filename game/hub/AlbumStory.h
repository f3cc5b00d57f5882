// The album's story page: one chapter's title, its illustration under a puzzle piece per boy
// (AlbumPuzzleController, AlbumPuzzleUnit) and a story button per boy (AlbumStoryUnits); and
// the album guide popup (AlbumInducePop) that a finished story asks the heroine's room for.
//
// Rules: a boy named in the chapter's DefaultShowCharacter plays free; any other story costs
// one album key a play, first play and replays alike. The first purchase of a story saves
// "ISBuyAlbumStory_{album}_{chapter}_{boy}" = "true", raises EVENT_OPEN_PUZZLE (the boy's
// piece fades, the key label refreshes), blocks the back key and launches 1.5 s later. A story
// without its row in "AlbumChapterStoryInfoData" offers nothing and costs nothing. With five
// stories bought the full illustration opens.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/Step.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/root/AlbumChapterInfo.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/RowMembers.h"
#include "game/framework/vocabulary/SaveKey.h"

namespace hl {

class FullIllustController;

// One row of "Datas/{0}/AlbumInduceData".
struct AlbumInduceInfo {
    static constexpr const char* DATA_FILE_PATH = "Datas/{0}/AlbumInduceData";

    std::string InduceIndex;
    std::string ShowCharacterType;  // an eCharacterType member name
    std::string MentKey;            // a localization key

    static const RowMembers<AlbumInduceInfo>& RecordMembers() {
        static const auto type = RowMembers<AlbumInduceInfo>("AlbumInduceInfo")
                                     .Field("InduceIndex", &AlbumInduceInfo::InduceIndex)
                                     .Field("ShowCharacterType", &AlbumInduceInfo::ShowCharacterType)
                                     .Field("MentKey", &AlbumInduceInfo::MentKey);
        return type;
    }
};

// Whether the comma-joined list names the boy exactly.
bool IsContainShowCharacter(const std::string& list, CommonDefine::eCharacterType boy);
// The story's save key: album member name, chapter number, boy member name.
SaveKey<bool> AlbumStoryKey(CommonDefine::eAlbumType album, int chapterNum, CommonDefine::eCharacterType boy);
bool IsBoughtAlbumStory(CommonDefine::eAlbumType album, int chapterNum, CommonDefine::eCharacterType boy);

class AlbumStoryUnits : public ComponentT<AlbumStoryUnits> {
public:
    static constexpr const char* LOCK_BTN_SPRITE = "tap_p13_1lock";
    static constexpr const char* UNLOCK_BTN_SPRITE = "tap_p13_1off";
    // The wait between the piece's fade and the story.
    static constexpr float kOpenEffectSeconds = 1.5f;

    std::array<Color, 2> btnColor{Color{0.45f, 0.45f, 0.45f, 1}, Color{1, 1, 1, 1}};
    Ref<GameObject> lockObject;
    Ref<Sprite> btnSprite;
    Ref<Label> nameLabel;
    int m_CurChapterPage = 0;
    CommonDefine::eCharacterType m_CharType = CommonDefine::eCharacterType::Undefine;
    bool m_IsLock = true;
    std::string m_CharacterName;
    bool m_IsDefaultStory = false;

    AlbumStoryUnits();

    void SetBtn(bool bought, int chapterNum, CommonDefine::eCharacterType boy, bool free);
    void OnGoStoryBtn();
    void OnBuyAlbumStoryOK();
    Step ShowStoryOpenEffect();
};

class AlbumPuzzleUnit : public ComponentT<AlbumPuzzleUnit> {
public:
    CommonDefine::eCharacterType _puzzleCharacterType = CommonDefine::eCharacterType::Undefine;
    Ref<Tweener> diableTweener;

    void SetPuzzle(int chapterNum);
    bool IsContainShowCharacter(const std::string& list) const;
    void OnBuyStoryEvent(CommonDefine::eCharacterType boy);
    void ShowDisablePuzzleEffect();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class AlbumPuzzleController : public ComponentT<AlbumPuzzleController> {
public:
    std::vector<Ref<AlbumPuzzleUnit>> puzzleUnit;

    void SetPuzzle(int chapterNum);
};

class AlbumStoryController : public ComponentT<AlbumStoryController, RLayerController> {
public:
    Ref<Grid> storyBtnGrid;
    Ref<AlbumStoryUnits> storyBtnUnit;  // button template
    Ref<Label> titleLabel;
    Ref<GameObject> btnRoot;
    std::array<Ref<AlbumPuzzleController>, 2> puzzleCtrl;  // by eAlbumType
    int m_curChapterNum = 0;
    Ref<FullIllustController> fullIllustObj;
    Ref<Sprite> puzzleIllustSprite;
    Ref<Label> descLabel;
    // The full-view button's face: greyed ([0]) until the whole illustration opens ([1]).
    Ref<Sprite> fullIllustBtnBg;
    std::array<Color, 2> fullIllustBtnColor;
    bool m_IsAllStoryOpen = false;
    int m_CurOpenStoryValue = 0;
    std::vector<Ref<AlbumStoryUnits>> albumStoryUnitList;
    CommonDefine::eAlbumType m_AlbumType = CommonDefine::eAlbumType::Undefine;

    // Stories bought from which the whole illustration opens.
    static constexpr int kOpenAllCount = 5;

    AlbumStoryController();

    void InitStorySelectPage(const AlbumChapterInfo& row, int chapterNum);
    void InitBtnUnits();
    void SetPuzzleUnits();
    void SetStoryBtns(const AlbumChapterInfo& row);
    void CheckAllPuzzleOpen();
    void OnGoGotyaPage();
    void OnShowFullIllust();
};

class AlbumInducePop : public ComponentT<AlbumInducePop, RPopupController> {
public:
    // Where the heroine's room looks its album guide up.
    static constexpr const char* kTemplatePath = "Prefab/Popup/AlbumInducePop";

    Ref<GameObject> boyRoot;
    Ref<Label> induceInfoLabel;
    std::vector<AlbumInduceInfo> induceInfoList;

    AlbumInducePop();

    void OnOpenPopup() override;
    // False (logged, the popup closed) when the index is no row of the table.
    bool SetInduceInfo();
    void OnGoAlbum();

protected:
    void DoStart() override;

private:
    bool m_NoRow = false;
};

}  // namespace hl
