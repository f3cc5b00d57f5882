// StorySelectionManager: the choice overlay. Shows up to three lines over the story; a pick
// adds the line's like points to the page's boy for this story, records the picked index,
// and for a date choice switches the story to the line's branch file. Line 0 may cost gold,
// paid once per story; the first purchase also gives the story's gacha ticket.
//
// Hints: the best line (most like points) takes the hint look when the boy's hint is owned, or
// for one choice after a video; else the hint button of a plain choice offers the hint popup
// (StorySelectionBuyPop). A branch choice has no hint button and, with the hint not owned, no
// marked line: the look is the hint's answer and shows nowhere unasked.
//
// Rules: while a choice is open the page tap area is off. Every line hears EVENT_BUYHINT while
// it exists and takes its own look from it.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

class LikePointContents : public ComponentT<LikePointContents> {
public:
    LikePointContents() { RegisterMethod("OnEndEffect", &LikePointContents::OnEndEffect); }
    std::vector<Ref<Tweener>> tweeners;
    Ref<Label> pointLabel;
    Ref<GameObject> tweenGroup;
    void StartLikePointEffect(int likePoint);
    void OnEndEffect();

protected:
    void OnEnable() override;
};

class StorySelectionBuyPop;

// Each line a box of its own, so the lines of the next choice are new to the taps though the
// last tap picked from the same list.
class StorySelectionContents : public ComponentT<StorySelectionContents>, public ITapBox {
public:
    static constexpr const char* NORMALSELECTIONSPRITENAME = "btn_p15_1";
    static constexpr const char* HINTSELECTIONSPRITENAME = "btn_p15_2";

    StorySelectionContents() { RegisterMethod("OnSelectSelection", &StorySelectionContents::OnSelectSelection); }

    Ref<Label> m_SelectionScript;
    Ref<Sprite> m_SelectionBG;
    Color m_HintSelectionScriptColor{1, 1, 1, 1};
    Color m_NormalSelectionScriptColor{0.24f, 0.24f, 0.24f, 1};
    Ref<GameObject> goldGroup;
    Ref<Label> goldLabel;
    int m_CurSelectionIndex = 0;
    std::string m_SelectionGold = "0";
    std::string m_SelectionLikePoint = "0";
    bool m_IsPerfectAnswerSelection = false;
    std::string m_ConnectingStoryPath;

    void SetSelection(const std::string& selectionScript, int selectionIndex, const std::string& likePoint,
                      const std::string& gold, bool isBestPointIndex, const std::string& connectingStoryPath);
    void OnSelectSelection();
    void SetHintSelection(bool isBestPoint);
    // EVENT_BUYHINT: the hint look for the best line, the normal look for the others.
    void EventSelectHint(bool isSaveData);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A box to the taps: a choice list that comes up under a burst of page taps takes none of it.
class StorySelectionManager : public ComponentT<StorySelectionManager, ObjectManager>, public ITapBox {
public:
    using eStoryObjectType = CommonDefine::eStoryObjectType;
    using eCharacterType = CommonDefine::eCharacterType;

    StorySelectionManager();

    Ref<GameObject> m_SelectionRoot;
    Ref<StorySelectionContents> m_SelectionObj;
    Ref<Grid> m_SelectionGrid;
    Ref<GameObject> m_HintGroup;
    Ref<Sprite> m_CharacterHintSprite;
    Ref<LikePointContents> m_LikePoint;
    Ref<StorySelectionBuyPop> m_BuySelectionPop;
    Ref<GameObject> m_GoldGroup;
    std::vector<Ref<StorySelectionContents>> m_SelectionObjList;
    int m_BestSelectionIndex = 0;
    std::string m_CharacterType;

    void SetSelections(const ScriptData& page, eStoryObjectType type, bool isHaveConnectingStory);
    void SetSelection(int selectionGold, const std::vector<std::string>& scriptList,
                      const std::vector<std::string>& likePoint, eStoryObjectType type, const std::string& characterType,
                      bool isHaveConnectingStory);
    void EventSelectionPick(int selectionIndex, bool isUseOnNext, int point);
    static int GetBestPointSelectionIndex(const std::vector<std::string>& likePoint);
    static std::string RemoveCommaZeroData(const std::string& data);
    bool IsAlreadyGetLikePoint() const;
    void SaveLikePoint();
    // Whether the running story's gold line was bought.
    static bool IsGoldLineBought();
    bool IsOpen() const { return !m_SelectionObjList.empty(); }

    // --- hints
    void SetHintGroup(const std::string& characterType);
    // The hint rule when a choice opens: true when the best line is marked at once.
    bool SetHintContentsActive(eStoryObjectType type);
    // The choice's boy owns his hint for good.
    bool CheckBuyNormalHintSelection() const;
    void OnBuyHint();
    void OnBuyHintOK();
    void EventBuyHintSelection(bool isSaveData);
    void DoAdjust();
    // The boy of the open choice (m_CharacterType), Undefine when it names none.
    eCharacterType ChoiceBoy() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetHintButton(bool isShown);
    void MarkBestLine();
};

}  // namespace hl
