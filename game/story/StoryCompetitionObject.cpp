// StoryCompetitionObject and StoryCompetitionDissuadePop: set-up, the win rule and payment,
// the hurdle, the dissuade popup and the way to the wardrobe.
#include "game/story/StoryCompetitionObject.h"

#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/NPCObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"
#include "game/story/ScriptData.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eOldType = CommonDefine::eOldType;

// Held means the tap area is off, hence the negation.
void HoldPage(bool isHeld) {
    if (StorySceneManager* scene = CurStoryScene()) scene->SetNextPageColliderEnable(!isHeld);
}

// Records the branch before giving the tap area back, so the tap that turns the page finds the new
// file in place. It does not turn the page itself.
void SwitchStoryTo(const std::string& file) {
    if (StorySceneManager* scene = CurStoryScene()) scene->SaveConnectingStory(file);
    HoldPage(false);
}
}  // namespace

// The boys' names, points, poses and emotions are lists kept in text and matched by position. They
// are split only when a win is paid or the popup is opened.
const RowMembers<CompetitionInfo>& CompetitionInfo::RecordMembers() {
    using R = CompetitionInfo;
    static const auto type = RowMembers<R>("CompetitionInfo")
                                 .Field("npcAttractionValue", &R::npcAttractionValue)
                                 .Field("npcEmotionNum", &R::npcEmotionNum)
                                 .Field("actorBoys", &R::actorBoys)
                                 .Field("actorBoysPoint", &R::actorBoysPoint)
                                 .Field("rewardGoldValue", &R::rewardGoldValue)
                                 .Field("dissuadeBoyPose", &R::dissuadeBoyPose)
                                 .Field("dissuadeBoyEmotion", &R::dissuadeBoyEmotion)
                                 .Field("dissuadeMent", &R::dissuadeMent);
    return type;
}

// ---- the competition page

StoryCompetitionObject::StoryCompetitionObject() {
    RegisterMethod("OnStoryContinue", &StoryCompetitionObject::OnStoryContinue);
    RegisterMethod("OnCheckMyStyle", &StoryCompetitionObject::OnCheckMyStyle);
}

// The row has to be chosen before the figures and labels are made: CreateNPC takes the emotion
// from it, and InitUI and CheckHudle take the value to beat.
void StoryCompetitionObject::InitCompetition(const std::string& competitionStoryNum, const std::string& competitionNPC,
                                             const std::string& winStoryFilePath, const std::string& loseStoryFilePath) {
    m_WinStoryFilePath = winStoryFilePath;
    m_LoseStoryFilePath = loseStoryFilePath;
    const auto rows = XmlParser::Read<CompetitionInfo>(SaveText::Format(CompetitionInfo::FILE_PATH, {GameLanguageFolder()}));
    const int number = SaveText::ToInt(competitionStoryNum);
    // Competitions count from 1 and rows from 0, so competition 3 reads rows[2]. Zero or a number
    // past the last row logs an error and leaves the info as it was, which in a new object means a
    // value of 0 and empty texts.
    if (number >= 1 && static_cast<size_t>(number) <= rows.size())
        m_CurCompetitionInfo = rows[static_cast<size_t>(number - 1)];
    else
        Log::Error("InitCompetition: no CompetitionInfo row for competition " + competitionStoryNum);
    HoldPage(true);
    // A name that is no character type leaves the side character's figure out; the rest of the
    // page is still set up.
    if (const auto npc = ParseMember<eCharacterType>(competitionNPC)) CreateNPC(*npc);
    CreateGirl();
    InitUI(competitionStoryNum);
    CharacterData* looks = CharacterModel();
    CheckHudle(competitionStoryNum, m_CurCompetitionInfo.npcAttractionValue, looks ? looks->GetCurGrilAttractionPercent() : 0);
}

// The emotion comes from the chosen row. Without a root, or when no figure is made, nothing is
// shown and the page carries on.
void StoryCompetitionObject::CreateNPC(eCharacterType npc) {
    GameObject* copy = npcRoot ? MakeFigure(npc, npcRoot.get()) : nullptr;
    if (NPCObjectUnit* unit = copy ? copy->GetComponent<NPCObjectUnit>() : nullptr)
        unit->SetNPC(m_CurCompetitionInfo.npcEmotionNum, eOldType::Default);
}

void StoryCompetitionObject::CreateGirl() {
    GameObject* copy = girlRoot ? MakeFigure(eCharacterType::girl, girlRoot.get()) : nullptr;
    GirlObjectUnit* girl = copy ? copy->GetComponent<GirlObjectUnit>() : nullptr;
    if (!girl) return;
    girl->SetEmotion(0);
    girl->SetChangeGirlPose(CommonDefine::eGirlLookType::NowLook, CommonDefine::eCouplePoseType::Normal, eOldType::Default);
}

// The label order is the reverse of the reading order here: index 1 takes the side character's
// value and index 0 the heroine's percentage. The alert shows whenever the win rule fails, a tie
// included.
void StoryCompetitionObject::InitUI(const std::string& /*competitionStoryNum*/) {
    CharacterData* looks = CharacterModel();
    const int percent = looks ? looks->GetCurGrilAttractionPercent() : 0;
    const std::string format = LocalizeText("ATTRACTION_VALUE");
    if (Label* npc = labelArr[1].get()) npc->SetText(SaveText::Format(format, {std::to_string(m_CurCompetitionInfo.npcAttractionValue)}));
    if (Label* girl = labelArr[0].get()) girl->SetText(SaveText::Format(format, {std::to_string(percent)}));
    if (GameObject* alert = attractionAlertObj.get()) alert->SetActive(!isWinAttractionValue());
}

// The heroine must be strictly higher: against 50 she loses with 50 and wins with 51. Without
// character data the answer is a loss.
bool StoryCompetitionObject::isWinAttractionValue() {
    CharacterData* looks = CharacterModel();
    return looks && m_CurCompetitionInfo.npcAttractionValue < looks->GetCurGrilAttractionPercent();
}

// Uses the same strict comparison as isWinAttractionValue, but on the values passed in. A loss in
// competition 3 keeps both buttons; in competition 4 a tie at 60 already hides the continue
// button. A win changes nothing at any number.
void StoryCompetitionObject::CheckHudle(const std::string& competitionStoryNum, int iNpcApeal, int iGirlApeal) {
    const bool lost = !(iNpcApeal < iGirlApeal);
    if (!lost || SaveText::ToInt(competitionStoryNum) < HURDLE_COMPETITION_NUM) return;
    if (GameObject* go = m_StoryContinueButton.get()) go->SetActive(false);
    // The remaining button is moved to this place once the continue button beside it is gone.
    if (GameObject* check = checkStyleButton.get()) check->localPosition = {0, 36};
}

// The rule is asked again at the press, not taken from the set-up. On a win the payment is saved
// before the story is switched; on a loss the page stays held while the popup asks.
void StoryCompetitionObject::OnStoryContinue() {
    if (isWinAttractionValue()) {
        SaveWinPoint();
        SwitchStoryTo(m_WinStoryFilePath);
        return;
    }
    CreateDissuadePop();
}

// Gold and like points are both saved under the running story's type and key. Without story data
// nothing is paid.
void StoryCompetitionObject::SaveWinPoint() {
    StoryData* story = StoryModel();
    if (!story) return;
    const RunningStory running = CurRunningStory();
    // The key refers into the running story held above, so that object has to live until the last
    // save below.
    const std::string& key = running.row.StoryKey;
    story->SaveScriptGold(running.type, key, SaveText::ToInt(m_CurCompetitionInfo.rewardGoldValue));
    const auto boys = SplitParts(m_CurCompetitionInfo.actorBoys);
    const auto points = SplitParts(m_CurCompetitionInfo.actorBoysPoint);
    // Names and points pair up by index. Three boys with two points give the third boy 0, and an
    // unknown name is skipped without shifting the pairs after it.
    for (size_t i = 0; i < boys.size(); ++i) {
        const auto boy = ParseMember<eCharacterType>(boys[i]);
        if (!boy) continue;
        story->SaveStoryLikePoint(*boy, i < points.size() ? SaveText::ToInt(points[i]) : 0, running.type, key, false);
    }
}

// The popup's lists are filled before it is opened because OnOpenPopup builds the text and the
// figures from them.
void StoryCompetitionObject::CreateDissuadePop() {
    StoryCompetitionDissuadePop* pop = competitionDissuadePop.get();
    GameBase* root = GameBase::FindInstance();
    if (!pop || !root || !root->popupManager) {
        Log::Warning("CreateDissuadePop: no popup");
        return;
    }
    pop->boyTypeArr = SplitParts(m_CurCompetitionInfo.actorBoys);
    pop->poseTypeArr = SplitParts(m_CurCompetitionInfo.dissuadeBoyPose);
    pop->emotionTypeArr = SplitParts(m_CurCompetitionInfo.dissuadeBoyEmotion);
    pop->dissuadeMent = m_CurCompetitionInfo.dissuadeMent;
    // The way back for the popup's buttons, which call GoLoseStory or OnCheckMyStyle on this page.
    pop->competitionObj = this;
    root->popupManager->OpenPopupForce(pop, false);
}

// Takes the lose branch without any payment, and lets the page go.
void StoryCompetitionObject::GoLoseStory() { SwitchStoryTo(m_LoseStoryFilePath); }

void StoryCompetitionObject::OnCheckMyStyle() {
    // The flag is set before the scene change, so it is already there when the wait room starts.
    if (UIData* ui = DataManager::Get().UIdata.get()) ui->isOpenCloth = true;
    GameBase* root = GameBase::FindInstance();
    if (root && root->sceneManager) root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true);
}

// ---- the dissuade popup

StoryCompetitionDissuadePop::StoryCompetitionDissuadePop() {
    RegisterMethod("OnContinueStoryBtn", &StoryCompetitionDissuadePop::OnContinueStoryBtn);
    RegisterMethod("OnCheckGirlStyle", &StoryCompetitionDissuadePop::OnCheckGirlStyle);
    RegisterMethod("OnClosePopup", &StoryCompetitionDissuadePop::OnClosePopup);
}

void StoryCompetitionDissuadePop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    InitObject();
}

// The base call comes first, so the figures' depth is worked out from the popup's new one: a popup
// at 20 puts them at 25.
void StoryCompetitionDissuadePop::SetPanelDepth(int depth) {
    RPopupController::SetPanelDepth(depth);
    // The figures draw above the popup's own widgets.
    if (Panel* figures = characterRootPanel.get(); figures && popupPanel) figures->depth = popupPanel->depth + 5;
}

// The figures' depth is set here as well, so it is right whether the popup gets its depth before
// or after it opens.
void StoryCompetitionDissuadePop::InitObject() {
    if (Label* ment = dissuadeMentLabel.get()) ment->SetText(dissuadeMent);
    if (Panel* figures = characterRootPanel.get(); figures && popupPanel) figures->depth = popupPanel->depth + 5;
    SetBoyObject();
}

// One or two boys are shown as separate figures; from three on, the single picture of all of them
// stands in and no figures are made.
void StoryCompetitionDissuadePop::SetBoyObject() {
    const size_t count = boyTypeArr.size();
    if (count >= 3) {
        if (GameObject* all = allTexture.get()) all->SetActive(true);
        return;
    }
    if (GameObject* all = allTexture.get()) all->SetActive(false);
    for (size_t i = 0; i < count; ++i) {
        const auto boy = ParseMember<CommonDefine::eCharacterType>(boyTypeArr[i]);
        if (!boy) continue;
        // A missing or unknown pose falls back to Pose_WholeBody and a missing emotion to 0, so
        // short lists still give every known boy a figure.
        const auto pose = i < poseTypeArr.size() ? ParseEnum<CommonDefine::eBoyPoseType>(poseTypeArr[i]) : std::nullopt;
        CreateBoy(*boy, pose.value_or(CommonDefine::eBoyPoseType::Pose_WholeBody),
                  i < emotionTypeArr.size() ? SaveText::ToInt(emotionTypeArr[i]) : 0);
    }
    if (Grid* grid = boyGrid.get()) {
        // The grid is laid out only after the last figure has been added, so that all of them are
        // counted.
        grid->Reposition();
        // Places are stored by number of boys, starting at one: two boys use boyGridTrans[1]. With
        // no boys, or no place for that number, the grid keeps its position and scale. Names that
        // were skipped above still count.
        if (count >= 1 && count <= boyGridTrans.size()) {
            const GridPlace& place = boyGridTrans[count - 1];
            grid->gameObject()->localPosition = place.localPosition;
            grid->gameObject()->localScale = place.localScale;
        }
    }
}

void StoryCompetitionDissuadePop::CreateBoy(CommonDefine::eCharacterType boyType, CommonDefine::eBoyPoseType poseType,
                                            int emotionNum) {
    if (BoyObjectUnit* boy = PlaceBoyFigure(boyRoot.get(), boyType, poseType)) boy->SetEmotion(emotionNum);
}

// The popup closes even when the competition page is gone; only the branch to the lose story is
// then left out.
void StoryCompetitionDissuadePop::OnContinueStoryBtn() {
    if (StoryCompetitionObject* competition = competitionObj.get()) competition->GoLoseStory();
    OnClosePopup();
}

void StoryCompetitionDissuadePop::OnCheckGirlStyle() {
    if (StoryCompetitionObject* competition = competitionObj.get()) competition->OnCheckMyStyle();
    OnClosePopup();
}

}  // namespace hl
