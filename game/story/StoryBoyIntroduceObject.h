// StoryBoyIntroduceObject: the prologue page that presents the boys one after another: his
// school-age figure, a backdrop and stars in his colours, and groups of lines typed in one after
// another (StoryBoyIntroduceMentManager, one group per kind of text). A tap while the card types
// shows all of its text at once, as a tap on a story page completes its line (one tap per typed
// piece read as taps doing nothing); after the last group a tap shows the next boy, and after
// the last boy the story goes on.
//
// Rules: while switched on the object holds the page (the story's page tap area is off) and
// takes the taps itself. The boys' lines are "JsonDatas/{0}/PrologueData/PrologueBoyIntroduceData":
// one member per boy, with "EmotionType", "PoseType" and one line array per group key. Line
// labels are copies of the group's label template, laid out left to right from their left edge
// and down a line by the line's largest size less fontPaddingY.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/effects/MovingStarUnit.h"
#include "game/framework/effects/RTypeWriterEffect.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/Event.h"
#include "game/story/ObjectManager.h"

namespace hl {

// Keeps a line label's left edge where the layout put it: labels are centred on their object,
// so the object sits half the label's width to the right of that edge.
class IntroduceLineLabel : public ComponentT<IntroduceLineLabel> {
public:
    Ref<Label> label;
    Vec2 leftEdge;  // the line position of the label, local to its parent

    void Place();

protected:
    void LateUpdate() override { Place(); }
};

class StoryBoyIntroduceMentManager : public ComponentT<StoryBoyIntroduceMentManager> {
public:
#define HL_ENUM_IntroduceColorType(X)                                                                            \
    X(introduce_boy_1, 0) X(introduce_boy_2, 1) X(introduce_boy_3, 2) X(introduce_boy_4, 3) X(introduce_boy_5, 4) \
    X(introduce_Common, 5) X(normal, 6) X(Undefine, 7)
    HL_DEFINE_ENUM(eColorType, HL_ENUM_IntroduceColorType)

    std::vector<Color> colorArr;  // by eColorType
    Ref<Label> targetLabel;       // the template of every line label (carries IntroduceLineLabel)
    Ref<GameObject> mentLabelRoot;
    float fontPaddingY = 5;
    Ref<RTypeWriterEffect> writerEffect;
    std::string jsonKey;
    bool isUseTypingEffectChar = true;
    int m_MentIndex = 0;
    int m_CurEffectIndex = 0;
    int m_CurLineBigFontSize = 0;
    float m_CurLineY = 0;
    float m_CurLineX = 0;
    Ref<Label> m_CurLabel;
    nlohmann::json m_MentGroupJson;
    std::function<void()> m_EndCallAction;
    bool m_IsShowAtOnce = false;  // the lines left are written whole, untyped

    // Starts the group's lines of a boy's member; the action runs once the last is typed.
    void SetMainMent(const nlohmann::json& boy, std::function<void()> endAction);
    // True once every line is typed; otherwise the line being typed shows whole at once.
    bool OnNext();
    // The line being typed shows whole, and so does every line after it.
    void ShowAtOnce();
    void SetMent();
    void SetLabelPos(Label* label, bool isChangeLine, int posX, int posY);
    void InitLine();
    void OnEndWriterEffect();
    void ResetMent();
    int LineCount() const { return m_MentGroupJson.is_array() ? static_cast<int>(m_MentGroupJson.size()) : 0; }

private:
    Step TypeLine(Ref<Label> label, nlohmann::json line);
};

HL_ENUM_INFO(StoryBoyIntroduceMentManager::eColorType, HL_ENUM_IntroduceColorType)

// The two kinds of line group of the templates (the boy's name, his introduction).
class StoryBoyIntroduceObjMainMent : public ComponentT<StoryBoyIntroduceObjMainMent, StoryBoyIntroduceMentManager> {};
class StoryBoyIntroduceObjIntroduceMent
    : public ComponentT<StoryBoyIntroduceObjIntroduceMent, StoryBoyIntroduceMentManager> {};

class StoryBoyIntroduceObject : public ComponentT<StoryBoyIntroduceObject, StoryObjectUnit> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    static constexpr const char* INTRODUCE_DATA_PATH = "JsonDatas/{0}/PrologueData/PrologueBoyIntroduceData";

    StoryBoyIntroduceObject();

    // Kept from the screen's first form: nothing raises or hears it.
    static inline Event<Color> EVENT_CHANGE_STAR_COLOR;
    std::vector<eCharacterType> boyTypeArr;
    std::vector<Ref<StoryBoyIntroduceMentManager>> mentManager;  // played in this order for each boy
    Ref<GameObject> boyObjRoot;
    Ref<Sprite> BGSprite;
    std::vector<Color> BGColor;    // by boy position
    std::vector<Color> starColor;  // by boy position
    int m_CurBoyIndex = 0;
    int m_CurStoryEffectIndex = 0;
    std::vector<Ref<MovingStarUnit>> starUnit;
    nlohmann::json m_CurBoyJson;
    bool m_IsShowWhole = false;  // the current boy's card was tapped while it typed
    std::function<void()> EVENT_END_CUR_EFFECT;  // holds EventEndCurEffect while switched on

    void SetObj();
    void OnNextClick();
    void InitObj();
    void SetMent();
    void SetColor();
    void SetBoyObj(int emotionIndex, const std::string& poseType);
    void EventEndCurEffect();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
