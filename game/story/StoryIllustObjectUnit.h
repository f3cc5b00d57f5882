// StoryIllustObjectUnit: a story illustration over the page: a script illustration, one
// without script, or the story's end illustration with its buttons and its share for gold.
//
// Rules: the template covers the page tap; a tap on the picture acts only once the show
// animation has ended. On the end illustration a tap shows or hides the buttons, and the
// button "go on" steps the story; past the story's last page the picture stays under the end
// panels, its buttons gone. The share button shows while the story's end illustration
// was not shared and its boy and script type have share data; the share pays its gold for the
// result of its own post only, once ("ShareSave_{0}_{1}"). The picture is posted from memory,
// so no storage permission is asked.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/render/Picture.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "game/story/ObjectManager.h"

namespace hl {

// One entry of "JsonDatas/{0}/ShareInfo/ShareInfoData": a boy's share for a script type.
struct ShareInfo {
    std::string BundleName;     // texture of the Global_Sns bundle
    std::string MajorMentKey;   // localization key of {1}
    std::string CommonMentKey;  // localization key of the message
    std::string SharePoint;     // gold, decimal text
    static constexpr const char* FILE_PATH = "JsonDatas/{0}/ShareInfo/ShareInfoData";
    static std::optional<ShareInfo> Find(CommonDefine::eCharacterType boy, CommonDefine::eScriptType scriptType);
};

class StoryIllustObjectUnit : public ComponentT<StoryIllustObjectUnit, StoryObjectUnit> {
public:
    static constexpr const char* SHARE_SAVE_HEAD = "ShareSave_{0}_{1}";
    static constexpr const char* ILLUST_FILE_HEADER = "illust_{0}";

    StoryIllustObjectUnit();

    Ref<Sprite> illustSprite;
    std::vector<Ref<Tweener>> illustUITweener;
    Ref<Tweener> tweener;  // its end allows taps
    Ref<GameObject> endIllustObj, twitterBtn;
    Ref<Grid> btnGrid;
    Ref<GameObject> btnBand;  // the band under the buttons, which goes with them (may be empty)
    bool m_IsEndIllust = false;
    bool m_IsUIShow = true;
    bool isCanNext = false;
    std::string shareRewardValue;

    // fileName: a bundle name and a picture name joined by ','.
    void SetIllust(const std::string& fileName, bool isShowTweener, bool isEndIllust);
    void OnIllustSelect();
    void OnGoWaitRoomBtn();
    void OnShareTwitteBtn();
    void OnEndTweener();
    // Posts the text and picture kept at the share button's tap.
    void OnShareTwitterOK();
    void OnShareSuccess(int postId, bool isSuccess);
    void CheckTwitterBtn();
    void VisibleUI();
    // The post this illustration waits for; 0 when none.
    int pendingPostId() const { return m_PostId; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_ShareMent;
    PicturePtr m_ShareTexture;
    int m_PostId = 0;
};

}  // namespace hl
