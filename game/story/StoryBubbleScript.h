// StoryBubbleScript: a prologue page of speech bubbles at fixed screen slots, one step a tap,
// read from "Datas/{1}/PrologueData/BubbleStory/{0}" (one StoryBubbleInfo a step). A step fills
// one slot (the others keep what they show), shows an extra object, shakes the camera, or
// clears every bubble with a fade before the next step. After the last step the story goes on.
//
// Rules: the script holds the page (the story's page tap area is off) from its first step and
// lets it go again at its end or when it is removed, so the page after it can always be tapped.
// A tap while the bubbles fade out waits for the fade: the fade's end applies the next step. A
// script without steps passes the page on in the next frame.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/RowMembers.h"
#include "game/story/ObjectManager.h"

namespace hl {

struct StoryBubbleInfo {
    std::string BubbleType;
    std::string Script;
    std::string SFX;
    std::string BubblePosType;
    std::string isClearBubbles = "false";
    std::string FontSize = "30";
    std::string BubbleScale = "1";
    std::string ObjectType;
    std::string isUseCamEffect = "false";

    static const RowMembers<StoryBubbleInfo>& RecordMembers();
};

class StoryBubbleScript;

class BubbleScriptUnit : public ComponentT<BubbleScriptUnit> {
public:
    static constexpr const char* BUBBLE_SPRITE = "prologue_txtbox_{0}";

    Ref<Label> scriptLabel;
    Ref<Sprite> bubbleSprite;
    std::vector<Ref<Tweener>> tweenerArr;  // the slot's own tweens; nothing drives them

    // The type is an eBubbleType member name.
    void SetBubble(const std::string& script, const std::string& bubbleType, float scale, int fontSize);
};

class StoryBubbleScript : public ComponentT<StoryBubbleScript, StoryObjectUnit> {
public:
#define HL_ENUM_BubblePosType(X) \
    X(Pos_0, 0) X(Pos_1, 1) X(Pos_2, 2) X(Pos_3, 3) X(Pos_4, 4) X(Pos_5, 5) X(Pos_6, 6) X(Pos_7, 7) X(MAXCOUNT, 8) X(Undefine, 9)
#define HL_ENUM_BubbleType(X) X(Orange, 0) X(Green, 1) X(White, 2) X(MAXCOUNT, 3) X(Undefine, 4)
#define HL_ENUM_BubbleObjectType(X) X(Obj_1, 0) X(Obj_2, 1) X(Obj_3, 2) X(Obj_4, 3) X(MAXCOUNT, 4) X(Undefine, 5)
    HL_DEFINE_ENUM(eBubblePosType, HL_ENUM_BubblePosType)
    HL_DEFINE_ENUM(eBubbleType, HL_ENUM_BubbleType)
    HL_DEFINE_ENUM(eObjectType, HL_ENUM_BubbleObjectType)

    static constexpr const char* BUBBLE_STORY_PATH = "Datas/{1}/PrologueData/BubbleStory/{0}";

    StoryBubbleScript();

    std::vector<Ref<GameObject>> ObjArr;                // by eObjectType
    std::vector<Ref<BubbleScriptUnit>> bubbleUnitArr;  // by eBubblePosType
    Ref<GameObject> bubbleRoot;
    Ref<Tweener> bubbleClearTweener;
    std::vector<StoryBubbleInfo> m_BubbleInfoList;
    int m_CurIndex = 0;
    bool isEnd = false;

    void SetBubbleScript(const std::string& fileName);
    void OnNextBtn();
    void OnEndVisibleTweener();
    void SetData();
    // Shows the slot, or with hideAll hides every slot.
    void SetUnitVisible(int slot, bool hideAll);
    void InitObj();
    void InitObjArr();

protected:
    void OnDisable() override;

private:
    void EndScript();
    void HoldPage(bool hold);
    Step HoldAgainNextFrame();
    Step PassEmptyScript();
};

HL_ENUM_INFO(StoryBubbleScript::eBubblePosType, HL_ENUM_BubblePosType)
HL_ENUM_INFO(StoryBubbleScript::eBubbleType, HL_ENUM_BubbleType)
HL_ENUM_INFO(StoryBubbleScript::eObjectType, HL_ENUM_BubbleObjectType)

}  // namespace hl
