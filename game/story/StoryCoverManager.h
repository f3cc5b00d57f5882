// StoryCoverManager, CoverUIInfo and SkipBtnManager: the cover shown before a story's first
// page, set per script type (its frame, title, picture, music, figures), and the skip button.
//
// Rules: one CoverUIInfo per script type; a second record of a type is ignored with a
// warning, and a type without one gets no cover (the story starts at once). The cover
// component must switch on after the story scene's switch-on has called SetCover.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/StoryInfo.h"

namespace hl {

class BoyObjectUnit;

struct CoverUIInfo {
    CommonDefine::eScriptType scriptType = CommonDefine::eScriptType::Undefine;
    std::string titleBGName;
    std::string frameBGName;
    bool isShowPrefab = false;
    bool isShowCover = true;
    CommonDefine::eBoyPoseType boyPoseType = CommonDefine::eBoyPoseType::Pose_0;
    std::string coverBGMName = "cover_originalepisode";
    bool isShowNumInTitle = false;
};

class StoryCoverManager : public ComponentT<StoryCoverManager> {
public:
    using eScriptType = CommonDefine::eScriptType;
    enum class eLabelType { StoryTypeNum = 0, StoryTitle = 1, StoryType = 2 };
    enum class eSpriteType { frameBG = 0, titleBG = 1 };

    StoryCoverManager() { RegisterMethod("OnClose", &StoryCoverManager::OnClose); }

    Ref<GameObject> m_CoverObj;
    std::vector<Ref<Label>> m_CoverLabelArr;    // by eLabelType
    std::vector<Ref<Sprite>> m_CoverSpriteArr;  // by eSpriteType
    Ref<GameObject> m_PrefabRoot;
    Ref<Sprite> coverIllustBG;
    Ref<Grid> characterGrid;
    std::map<eScriptType, CoverUIInfo> m_UIInfoList;
    std::vector<CoverUIInfo> inputUIInfo;  // scene data
    std::string m_CurCoverBGM;             // the cover music while it plays

    void SetCover(const StoryInfo& storyInfo);
    void InitObj();
    void OnClose();
    eScriptType GetCurScriptType() const;
    void ShowCharacter(CommonDefine::eCharacterType characterType);
    // The running type's settings; nullptr when it has none.
    const CoverUIInfo* CurInfo() const;

protected:
    void OnEnable() override { InitObj(); }

private:
    void PoseBoy(BoyObjectUnit& boy) const;
};

class SkipBtnManager : public ComponentT<SkipBtnManager> {
public:
    Ref<GameObject> btnObj;
    void UseSkipBtn(bool isUse);
    void CheckUseSkip();
    bool IsShown() const;
};

}  // namespace hl
