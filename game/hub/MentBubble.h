// MentBubble: the heroine and the invited boy talk in the outside place: a conversation picked
// at random for the invited boy (or "girl" for the heroine alone) from "JsonDatas/{0}/
// WaitRoom_MentData", played line by line, each typed out in the speaker's bubble while the
// speaker's face shows the line's emotion.
//
// Rules:
// - A line is "speaker/text/emotion"; the speaker "Girl" (exactly) is the heroine, any other
//   the boy; a backslash-n pair in the text is a line break. A line of fewer than three parts
//   or whose emotion is no integer stops its conversation with a log line.
// - The next line comes 0.3 s after the typing of the line before ends.
// - Every switch-on and every EVENT_CHANGE_INVITEBOY hides both bubbles and starts a new
//   conversation; one already running goes on into the same bubbles.
// - The table is read anew for each conversation. Picks use the engine's Random (seedable).
// - Fields are scene data (InviteBoyScreens.cpp). Main thread only.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Label.h"
#include "game/framework/effects/RTypeWriterEffect.h"

namespace hl {

class InviteBoyManager;

struct ConversationSet {
    std::string mentCharacter;
    std::string ment;
    std::string emotionNum;
};

class MentBubbleContents : public ComponentT<MentBubbleContents> {
public:
    static constexpr const char* BUBBLE_SOUND = "effect_textballon";

    Ref<Label> m_MentLabel;
    Ref<RTypeWriterEffect> m_TypeWriterEffect;
    std::vector<Ref<Tweener>> m_BubbleTween;
    Ref<GameObject> m_CurObjRoot;
    bool m_IsSendEvent = false;  // a line is being typed

    MentBubbleContents();

    void SetBubbleActive(bool active);
    void SetTextEffect(const std::string& text);
    void ResetTweener();
    void ReverseTweener();
    void OnEndTypeWritterEffect();
    // Shows a line and ends once it is typed out.
    Step SetMent(std::string text);

protected:
    void OnDisable() override;

private:
    Step TypeLine(std::string text);
    StepHandle m_Typing;
};

class MentBubbleManager : public ComponentT<MentBubbleManager> {
public:
    static constexpr const char* MENT_GIRL = "Girl";
    static constexpr const char* MENT_BOY = "Boy";
    static constexpr float CONVERSATION_TERM_TIME = 0.3f;
    static constexpr const char* kMentDataPath = "JsonDatas/{0}/WaitRoom_MentData";

    Ref<InviteBoyManager> inviteBoyMng;
    Ref<MentBubbleContents> m_GirlBubbleContents;
    Ref<MentBubbleContents> m_BoyBubbleContents;

    MentBubbleManager();

    void EventInviteBoy(bool);
    void InitBubble();
    void SetBubbleMentType();
    void SetMent(bool isInvited);
    nlohmann::json GetJsonData() const;
    // The key's conversation at a random index; empty when it has none.
    std::vector<std::string> GetRandomMent(const std::string& key) const;
    static ConversationSet GetConversationSet(const std::string& line);
    void OnGirlBubbleClose();
    void OnBoyBubbleClose();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Step PlayConversation(std::vector<std::string> lines);
};

}  // namespace hl
