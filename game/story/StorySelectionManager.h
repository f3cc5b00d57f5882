// StorySelectionManager: the choice overlay. Shows up to three lines over the story; a pick
// adds the line's like points to the page's boy for this story, records the picked index,
// and for a date choice switches the story to the line's branch file. Line 0 may cost gold,
// paid once per story; the first purchase also gives the story's gacha ticket.
//
// Rules: while a choice is open the page tap area is off. The hint button stays hidden and
// every line keeps its normal look: the hint shop is a screen of its own.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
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

class StorySelectionContents : public ComponentT<StorySelectionContents> {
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
};

class StorySelectionManager : public ComponentT<StorySelectionManager, ObjectManager> {
public:
    using eStoryObjectType = CommonDefine::eStoryObjectType;

    Ref<GameObject> m_SelectionRoot;
    Ref<StorySelectionContents> m_SelectionObj;
    Ref<Grid> m_SelectionGrid;
    Ref<GameObject> m_HintGroup;
    Ref<Sprite> m_CharacterHintSprite;
    Ref<LikePointContents> m_LikePoint;
    Ref<GameObject> m_BuySelectionPop;
    Ref<GameObject> m_GoldGroup;
    std::vector<Ref<StorySelectionContents>> m_SelectionObjList;
    int m_BestSelectionIndex = 0;
    std::string m_CharacterType;
    bool m_IsUseBuyHint = true;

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

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EventBuyHint(bool) {}
};

}  // namespace hl
