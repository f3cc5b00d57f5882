// DatePreviewController: the layer that shows a date's excerpt after a watched video: the tip
// box's illustration and title and the lines of "Datas/{2}/DateData/DatePreview/
// DatePreview_{0}_{1}" as speaker and line cells in a scroll view.
//
// Rules: each opening rebuilds the list from the file (a missing or empty file gives an empty
// list). In both members "UserName" becomes the heroine's given name and "FullName" her full
// name, escaped so a typed name shows as typed. The top bar hides while the layer is up and
// comes back when it goes back. Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/RowMembers.h"

namespace hl {

struct DatePreviewInfo {
    std::string Name;
    std::string Script;

    static const RowMembers<DatePreviewInfo>& RecordMembers();
};

// One line cell; dragging it scrolls the list.
class DateScriptUnit : public ComponentT<DateScriptUnit> {
public:
    Ref<Label> nameLabel;
    Ref<Label> scriptLabel;
    Ref<ScrollView> dragScrollView;
    // Where the speaker's name sits on a line's cell (600 wide).
    static constexpr float kNameHomeX = -200;
    static constexpr float kNameLeftEdge = -280;

    void InitScriptUnit(const DatePreviewInfo& info, ScrollView* scrollView);
    // The heroine's names put into a preview text.
    static std::string ReplaceNames(const std::string& text);
};

class DatePreviewController : public ComponentT<DatePreviewController, RLayerController> {
public:
    static constexpr const char* DATE_PREVIEW_SCRIPT_PATH_HEADER = "Datas/{2}/DateData/DatePreview/DatePreview_{0}_{1}";

    DatePreviewController();

    Ref<Sprite> illustSprite;
    Ref<Label> storyTitle;
    Ref<GameObject> ScriptRoot;
    Ref<DateScriptUnit> dateScriptUnit;
    Ref<Grid> scriptGrid;
    Ref<ScrollView> scriptScrollView;
    CommonDefine::eDateType m_CurDateType = CommonDefine::eDateType::Undefine;
    CommonDefine::eCharacterType m_CurBoyType = CommonDefine::eCharacterType::Undefine;
    std::vector<DatePreviewInfo> m_PreviewScriptList;

    void InitObject(CommonDefine::eCharacterType boy, CommonDefine::eDateType kind, const Sprite* tipIllust,
                    const std::string& title);
    void ResetScript();
    void LoadPreviewScript(CommonDefine::eCharacterType boy, CommonDefine::eDateType kind);
    void CreateScriptUnit();

    void DoEnable() override;
    void GoBackPrevLayer() override;
    void OnCloseLayer() { GoBackPrevLayer(); }
};

}  // namespace hl
