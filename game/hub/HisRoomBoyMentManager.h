// HisRoomBoyMentManager and HisRoomTip: the boy's speech bubble in his room and the room's tip
// toast.
//
// Rules: the lines are the boy's member of "JsonDatas/{0}/HisRoom_MentData", each "text/emotion/
// pose" ("\n" in the text is a line break); a line without its three fields, or with an
// emotion that is no number or a pose that is no eBoyPoseType member, is logged and skipped
// when the lines are read. A boy without lines shows no bubble. The loop shows a line at once,
// then one after each wait drawn from the engine's random between minWaitSeconds and
// maxWaitSeconds, until the bubble is closed (it ends at its next wake-up). The room makes the
// figure before its objects are live, so a bubble set up then poses the figure (Pose_0) and
// starts the loop when it comes alive itself, after the figure. The toast shows
// CharacterData.spinoffMent once when it is switched on, else "HIS_ROOM_TIP_2".
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Label.h"
#include "game/framework/effects/RTypeWriterEffect.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/looks/BoyObjectUnit.h"

namespace hl {


// One line of the table, read.
struct HisRoomMent {
    std::string text;  // with its line breaks
    int emotion = 0;
    CommonDefine::eBoyPoseType pose = CommonDefine::eBoyPoseType::Pose_0;
};

class HisRoomBoyMentManager : public ComponentT<HisRoomBoyMentManager> {
public:
    static constexpr const char* BUBBLE_SOUND = "effect_textballon";
    static constexpr const char* kMentDataPath = "JsonDatas/{0}/HisRoom_MentData";
    static constexpr float minWaitSeconds = 5.5f;
    static constexpr float maxWaitSeconds = 10.5f;

    HisRoomBoyMentManager();

    Ref<Label> mentLabel;
    Ref<RTypeWriterEffect> m_TypeWriterEffect;
    std::vector<HisRoomMent> m_MentList;
    Ref<BoyObjectUnit> m_BoyUnit;
    Ref<GameObject> activeRoot;  // the bubble
    bool isPlayChangeMent = true;

    void SetBoyMent(CommonDefine::eCharacterType boy, BoyObjectUnit* figure);
    static std::vector<HisRoomMent> GetMentList(CommonDefine::eCharacterType boy);
    // A line of the table; nothing (with a log line) for a malformed one.
    static std::optional<HisRoomMent> ParseMent(const std::string& line);
    Step WaitChangeInterior();
    void SetRandomMent();
    void OnCloseBubble();

    // The line shown last (its index in m_MentList), -1 before the first.
    int shownIndex() const { return m_ShownIndex; }

protected:
    void OnEnable() override;

private:
    Step TypeLine(std::string text);
    void StartLines();
    StepHandle m_Loop;
    bool m_PendingStart = false;
    StepHandle m_Typing;
    int m_ShownIndex = -1;
};

class HisRoomTip : public ComponentT<HisRoomTip> {
public:
    HisRoomTip();

    Ref<Tweener> showTweener;
    Ref<GameObject> activeRoot;
    std::string showTipSound;  // may be empty
    Ref<Label> tipMentLabel;
    Ref<Sprite> tipPill;  // scene data: the toast's pill, which grows with the lines it holds
    static constexpr float kPillMinHeight = 76, kPillPadding = 16;

    void DoShowTipToast(const std::string& text);
    void OnCloseToast();

protected:
    void OnEnable() override;
};

}  // namespace hl
