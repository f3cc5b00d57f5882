// The album scene (Scene_Album): its controller AlbumSceneManager, the chapter list
// (AlbumChapterSelectController with one AlbumChapterUnit per chapter of the album shown),
// the buttons to the other album and the album choice popup the heroine's room opens.
//
// Rules: a chapter is open while the room's decoration share (AlbumDecoShare, 0 without one)
// has reached its DecoRequire. The list is built once per entry of the scene, from the share
// at that moment. The scene starts on the chapter list, except when UIData::prevAlbumInfo
// names a chapter: then it reopens that chapter's story page (the way back from an album story).
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "game/framework/root/Singleton.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/root/AlbumChapterInfo.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/StoryInfo.h"

namespace hl {

class AlbumStoryController;

class AlbumSceneManager : public Singleton<AlbumSceneManager, RSceneController> {
public:
    enum class eGroupType { chapterSelect = 0, storySelect = 1, Undefine = 2 };
    static constexpr const char* ALBUM_BG_NAME = "bookcover_p13_{0}";

    Ref<Sprite> albumBG;
    Ref<Label> storyKeyCountLabel;
    std::array<Ref<GameObject>, 2> ObjGroup;  // by eGroupType
    AlbumChapterInfo curSelectAlbumInfo;
    Ref<Panel> decoSliderPanel;
    Ref<GameObject> m_ChapterSelectPage;
    Ref<AlbumStoryController> m_StorySelectPage;
    Ref<GameObject> colliderBG;
    Ref<GameObject> decoSlider;  // the room's decoration bar, when its template is registered

    AlbumSceneManager();

    void SceneEnable() override;
    void SceneDisable() override;

    void SetKeyCount();
    void SetAlbumInfo();
    void SetChapterSelectPage();
    void SetGroupVisible(eGroupType type);
    void SetGroupVisibleAll(bool visible);
    // A page button's handler (the eGroupType number).
    void DoPageChange(int type);
    void DoChangeToStoryPage(const AlbumChapterInfo& row, int chapterNum);
    void OpenStory(CommonDefine::eCharacterType boy);
    // Any grant or spending of keys while the scene shows (an announcement, a purchase).
    void OnKeysChanged(const std::string& change, const std::string& total);

    // The story's row in "AlbumChapterStoryInfoData"; none when the table has no such row.
    static std::optional<StoryInfo> GetCurAlbumStoryInfo(CommonDefine::eScriptType scriptType, int chapterNum,
                                                         CommonDefine::eCharacterType boy);
    // Launches the album story of the chapter shown; false (logged) without its row.
    bool GoStoryPage(int chapterNum, CommonDefine::eCharacterType boy);
    // The decoration share the chapters open by.
    static double CurDecoPercent();
};

class AlbumChapterUnit : public ComponentT<AlbumChapterUnit> {
public:
    enum class eColorType { lockTitle = 0, unlockTitle = 1 };
    static constexpr const char* CHAPTER_SPRITE_NAME = "btn_p13_{0}_{1}";

    Ref<Label> chapterLabel;
    Ref<Label> requireDecoLabel;
    Ref<Label> titleLabel;
    Ref<GameObject> lockObj;
    Ref<Sprite> chapterSprite;
    std::array<Color, 2> UIColor{Color{0.55f, 0.55f, 0.55f, 1}, Color{0.24f, 0.24f, 0.24f, 1}};
    AlbumChapterInfo m_ChapterInfo;
    int m_CrChapter = 0;
    bool m_isLock = true;

    AlbumChapterUnit();

    void SetChapterInfo(const AlbumChapterInfo& row, int position, double share);
    void OnGoStoryPage();
    void OnGoToWaitRoom();
};

class AlbumChapterSelectController : public ComponentT<AlbumChapterSelectController, RLayerController> {
public:
    static constexpr const char* TITLE_KEY_HEAD = "ALBUM_PAGE_NAME_{0}";

    std::vector<AlbumChapterInfo> chapterInfoList;
    Ref<GameObject> scrollView;
    Ref<AlbumChapterUnit> chapterUnit;  // entry template
    Ref<GameObject> unitRoot;
    Ref<Label> albumTitle;

    void DoEnable() override;
    void LoadChapterInfoData();
    // The entries made, in list order.
    std::vector<AlbumChapterUnit*> Units() const;
};

class OtherAlbumController;

class OtherAlbumUnit : public ComponentT<OtherAlbumUnit> {
public:
    CommonDefine::eAlbumType thisAlbumType = CommonDefine::eAlbumType::Undefine;
    Ref<OtherAlbumController> controller;

    OtherAlbumUnit();
    void SetThisAlbumVisible(bool visible);
    void OnTap();
};

class OtherAlbumController : public ComponentT<OtherAlbumController> {
public:
    Ref<Grid> albumUnitGrid;
    std::vector<Ref<OtherAlbumUnit>> albumUnitArr;

    void SetUnit();
    void OnGoOtherAlbumBtn(OtherAlbumUnit& unit);

protected:
    void OnEnable() override { SetUnit(); }
};

class MemoryAlbumSelectPop : public ComponentT<MemoryAlbumSelectPop, RPopupController> {
public:
    // Where the heroine's room looks its album button's popup up.
    static constexpr const char* kTemplatePath = "Prefab/Popup/MemoryAlbumSelectPop";

    Ref<Sprite> m_Album1_Sprite;
    Ref<Sprite> m_Album2_Sprite;

    MemoryAlbumSelectPop();

    void Localize();
    void OnNineteenBtn();
    void OnTwentyBtn();
    void SetAndGoAlbumScene(CommonDefine::eAlbumType type);
    void OnClosePopup() override { RPopupController::OnClosePopup(); }

protected:
    void OnEnable() override {
        RPopupController::OnEnable();
        Localize();
    }
};

}  // namespace hl
