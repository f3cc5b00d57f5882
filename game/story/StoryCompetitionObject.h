// StoryCompetitionObject: a competition page: the heroine's attraction against a side
// character's. A win branches to the win file and pays gold and like points; a loss opens the
// dissuade popup (StoryCompetitionDissuadePop) with the boys concerned, offering the lose file
// or the way to the wardrobe in the wait room. From the fourth competition on a losing heroine
// has only the way to the wardrobe.
//
// Rules: the page is held (page tap area off) from the set-up until a win, the popup's
// continue, or leaving for the wait room; leaving pays and marks nothing. The heroine's
// percentage is read anew each time the win rule is asked. Competition n uses row n - 1 of
// "Datas/{0}/StoryData/CompetitionInfoData".
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/RowMembers.h"
#include "game/story/ObjectManager.h"

namespace hl {

struct CompetitionInfo {
    int npcAttractionValue = 0;
    int npcEmotionNum = 0;
    std::string actorBoys, actorBoysPoint, rewardGoldValue, dissuadeBoyPose, dissuadeBoyEmotion, dissuadeMent;
    static constexpr const char* FILE_PATH = "Datas/{0}/StoryData/CompetitionInfoData";
    static const RowMembers<CompetitionInfo>& RecordMembers();
};

class StoryCompetitionObject;

class StoryCompetitionDissuadePop : public ComponentT<StoryCompetitionDissuadePop, RPopupController> {
public:
    // A place of the boy grid: one per number of boys shown as figures.
    struct GridPlace {
        Vec2 localPosition;
        Vec2 localScale{1, 1};
    };

    StoryCompetitionDissuadePop();

    Ref<Label> dissuadeMentLabel;
    Ref<GameObject> boyRoot;
    Ref<Grid> boyGrid;
    std::vector<GridPlace> boyGridTrans;
    Ref<Panel> characterRootPanel;
    Ref<GameObject> allTexture;  // all the boys in one picture
    // Handed over by the competition before the popup opens.
    std::vector<std::string> boyTypeArr, poseTypeArr, emotionTypeArr;
    std::string dissuadeMent;
    Ref<StoryCompetitionObject> competitionObj;

    void OnOpenPopup() override;
    void SetPanelDepth(int depth) override;
    void InitObject();
    void SetBoyObject();
    void CreateBoy(CommonDefine::eCharacterType boyType, CommonDefine::eBoyPoseType poseType, int emotionNum);
    void OnContinueStoryBtn();
    void OnCheckGirlStyle();
};

// A box to the taps: it asks the player to check her style or go on.
class StoryCompetitionObject : public ComponentT<StoryCompetitionObject, StoryObjectUnit>, public ITapBox {
public:
    static constexpr int HURDLE_COMPETITION_NUM = 4;

    StoryCompetitionObject();

    Ref<GameObject> checkStyleButton, m_StoryContinueButton;
    std::array<Ref<Label>, 2> labelArr;  // 0 the heroine's value, 1 the side character's
    Ref<GameObject> girlRoot, npcRoot, attractionAlertObj;
    Ref<StoryCompetitionDissuadePop> competitionDissuadePop;  // the popup's template
    CompetitionInfo m_CurCompetitionInfo;
    std::string m_WinStoryFilePath, m_LoseStoryFilePath;

    void InitCompetition(const std::string& competitionStoryNum, const std::string& competitionNPC,
                         const std::string& winStoryFilePath, const std::string& loseStoryFilePath);
    void InitUI(const std::string& competitionStoryNum);
    bool isWinAttractionValue();
    void CheckHudle(const std::string& competitionStoryNum, int iNpcApeal, int iGirlApeal);
    void CreateNPC(CommonDefine::eCharacterType npc);
    void CreateGirl();
    void OnStoryContinue();
    void SaveWinPoint();
    void CreateDissuadePop();
    void GoLoseStory();
    void OnCheckMyStyle();
};

}  // namespace hl
