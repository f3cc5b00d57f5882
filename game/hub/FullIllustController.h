// FullIllustController: an album chapter's illustration full screen, with a toggle that hides
// the interface around it and a share that pays gold once per chapter.
//
// Rules: the share button shows while "AlbumTW_{album number}_{chapter}" is not "true". Only
// the result of the post this layer sent, while it is open, pays: gold + shareValue, the
// "GET_GOLD" popup, the key saved and uploaded, the button hidden; a failed post changes
// nothing. A paid share of chapter 2 or 4 shows the house mid ad when the layer closes.
// Opening chapter 2 or 4 reports a first-time-experience event.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/render/Picture.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/SaveKey.h"

namespace hl {

class FullIllustController : public ComponentT<FullIllustController, RLayerController> {
public:
    static constexpr const char* SHARE_SAVE_HEAD = "AlbumTW_{0}_{1}";
    // {album number}, {chapter}: the chapter's picture was shared and its gold paid.
    static inline const SaveKeyPattern<bool> kShareSave{SHARE_SAVE_HEAD, false, BoolSpelling::Lower};

    std::vector<Ref<Tweener>> toggleTweener;
    bool m_IsShowToggleObj = false;
    Ref<Sprite> illustSprite;
    Ref<Tweener> showIllustTweenAni;
    Ref<GameObject> twitterBtn;
    Ref<Grid> btnGrid;
    std::string shareValue = "50";
    CommonDefine::eAlbumType m_AlbumType = CommonDefine::eAlbumType::Undefine;
    int m_ChapterNum = 0;

    FullIllustController();

    void InitObject(const Sprite* sprite, CommonDefine::eAlbumType album, int chapterNum);
    void DoEnable() override;
    void DoDisable() override;
    void GoBackPrevLayer() override;

    void OnShareTwitter();
    void OnToggleBtn();
    void OnBack();
    // Posts the text and picture kept at the share tap (also the permission popup's answer).
    void OnShareTwitterOK();
    void OnShareSuccess(int postId, bool ok);

    void CheckTwitterBtn();
    void CheckMid();
    void CheckAD();
    void SendFirstEx();
    void SetToggleTweener();

    static SaveKey<bool> ShareKey(CommonDefine::eAlbumType album, int chapterNum);
    // "share_memoryalbum19_3_en": the share picture of a chapter in the Global_Sns bundle.
    static std::string SharePictureName(CommonDefine::eAlbumType album, int chapterNum);
    static std::string ShareText(CommonDefine::eAlbumType album);
    int postId() const { return m_PostId; }

private:
    std::string m_ShareText;
    PicturePtr m_SharePicture;
    int m_PostId = 0;
};

}  // namespace hl
