// StorySelectionManager: opening a choice, paying the gold line, handling the pick.
#include "game/story/StorySelectionManager.h"

#include "engine/core/Log.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/furniture/TopBarManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/CharacterData.h"
#include "game/story/ChoiceHint.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StorySelectionBuyPop.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace {
using eGoodsType = CommonDefine::eGoodsType;
using eScriptType = CommonDefine::eScriptType;


// The running story's type and key, which every per-story mark of a choice is saved under.
struct StoryMark {
    eScriptType type = eScriptType::Undefine;
    std::string key;
};
// Reads the story in progress at the moment of the call, so a mark checked and then saved within
// one handler goes under the same type and key.
StoryMark Running() {
    const RunningStory story = CurRunningStory();
    return {story.type, story.row.StoryKey};
}

void SetTopBar(bool visible) {
    TopBarManager::SetRootTopBarGroup(visible, true);
}

// The text colour comes from the line's own two colours and the background from the story bundle.
// Without a root or bundle manager the colour still changes and the sprite stays as it was.
void SetLineLook(StorySelectionContents& line, bool hint) {
    if (Label* label = line.m_SelectionScript.get())
        label->color = hint ? line.m_HintSelectionScriptColor : line.m_NormalSelectionScriptColor;
    GameBase* root = GameBase::FindInstance();
    if (Sprite* bg = line.m_SelectionBG.get(); bg && root && root->bundleManager)
        root->bundleManager->SetSpriteAsset(bg,
                                            hint ? StorySelectionContents::HINTSELECTIONSPRITENAME
                                                 : StorySelectionContents::NORMALSELECTIONSPRITENAME,
                                            BundleTypes::BundleName::story_object, false);
}
}  // namespace

// ---- the gain effect

void LikePointContents::OnEnable() {
    if (GameObject* group = tweenGroup.get()) group->SetActive(false);
}

void LikePointContents::StartLikePointEffect(int likePoint) {
    // A pick that gains nothing gives no sound and no animation.
    if (likePoint <= 0) return;
    PlayStorySound("effect_changeroom2");
    if (Label* label = pointLabel.get()) label->SetText(std::to_string(likePoint));
    if (GameObject* group = tweenGroup.get()) group->SetActive(true);
    for (auto& t : tweeners) {
        if (Tweener* tween = t.get()) {
            // Rewinding lets the effect play in full again after an earlier pick has run the tween
            // to its end.
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
}

void LikePointContents::OnEndEffect() {
    if (GameObject* group = tweenGroup.get()) group->SetActive(false);
}

// ---- one line

void StorySelectionContents::SetSelection(const std::string& selectionScript, int selectionIndex,
                                          const std::string& likePoint, const std::string& gold,
                                          bool isBestPointIndex, const std::string& connectingStoryPath) {
    if (Label* label = m_SelectionScript.get()) label->SetText(selectionScript);
    m_CurSelectionIndex = selectionIndex;
    m_SelectionLikePoint = likePoint;
    if (selectionIndex == 0) m_SelectionGold = gold;
    const int price = SaveText::ToInt(m_SelectionGold);
    // The tag goes away once the story's gold line is bought, although m_SelectionGold still holds
    // the price.
    const bool priced = price > 0 && !StorySelectionManager::IsGoldLineBought();
    if (GameObject* tag = goldGroup.get()) tag->SetActive(priced);
    if (Label* label = goldLabel.get()) label->SetText(GoldPriceText(m_SelectionGold));
    m_IsPerfectAnswerSelection = isBestPointIndex;
    m_ConnectingStoryPath = connectingStoryPath;
    // Each line starts in the normal look; the overlay marks the best one only after all the lines
    // exist.
    SetHintSelection(false);
}

void StorySelectionContents::SetHintSelection(bool isBestPoint) { SetLineLook(*this, isBestPoint); }

// Paired with OnDisable, so a line hears the event only while it is enabled.
void StorySelectionContents::OnEnable() { EventManager::EVENT_BUYHINT.Subscribe(this, &StorySelectionContents::EventSelectHint); }

void StorySelectionContents::OnDisable() {
    EventManager::EVENT_BUYHINT.Unsubscribe(this, &StorySelectionContents::EventSelectHint);
}

// The flag is ignored because a bought hint and a watched one look the same. Each line decides
// from its own best-line mark, so the lines need not know each other.
void StorySelectionContents::EventSelectHint(bool /*isSaveData*/) { SetHintSelection(m_IsPerfectAnswerSelection); }

void StorySelectionContents::OnSelectSelection() {
    const int price = SaveText::ToInt(m_SelectionGold);
    const StoryMark story = Running();
    StoryData* model = StoryModel();
    if (price > 0 && model) {
        // A line bought on an earlier run through the story skips the payment and the ticket.
        if (!StorySelectionManager::IsGoldLineBought()) {
            // Short of gold: the shop is offered and the choice stays open.
            if (!PayGold(m_SelectionGold)) return;
            // Saved straight after the payment, since this mark is what keeps a replay of the
            // story from charging again.
            model->SaveBuyGoldSelectionInfo(story.type, story.key);
            // The ticket has a mark of its own, separate from the purchase, and is given only
            // while that mark is absent. Without a scene the amount falls back to 1.
            if (!model->IsAlreadyGetRewardItem(story.type, story.key, eGoodsType::GotyaTicket)) {
                StorySceneManager* scene = CurStoryScene();
                model->SaveScriptGotyaTicket(story.type, story.key,
                                             SaveText::ToInt(scene ? scene->m_RewardGotyaTicket : "1"));
            }
        }
        DataManager::Get().SaveCloud();
    }
    const bool branch = !m_ConnectingStoryPath.empty();
    const int index = m_CurSelectionIndex;
    const int point = SaveText::ToInt(m_SelectionLikePoint);
    // The branch path is handed over before the pick is announced. A branch pick also sends false
    // as the second argument, so the overlay does not turn the page itself.
    if (branch)
        if (StorySceneManager* scene = CurStoryScene()) scene->SaveConnectingStory(m_ConnectingStoryPath);
    // Must stay the last step: the overlay destroys its lines while handling this event, this one
    // included.
    EventManager::EVENT_SELECTION_PICK.Raise(index, !branch, point);
}

// ---- the overlay

StorySelectionManager::StorySelectionManager() {
    RegisterMethod("OnBuyHint", &StorySelectionManager::OnBuyHint);
    RegisterMethod("OnBuyHintOK", &StorySelectionManager::OnBuyHintOK);
}

void StorySelectionManager::OnEnable() {
    EventManager::EVENT_SELECTION_PICK.Subscribe(this, &StorySelectionManager::EventSelectionPick);
    EventManager::EVENT_BUYHINT.Subscribe(this, &StorySelectionManager::EventBuyHintSelection);
    // The overlay starts with the gold group and the hint button hidden; the button's state is
    // settled each time a choice opens.
    if (GameObject* gold = m_GoldGroup.get()) gold->SetActive(false);
    SetHintButton(false);
}

void StorySelectionManager::OnDisable() {
    EventManager::EVENT_SELECTION_PICK.Unsubscribe(this, &StorySelectionManager::EventSelectionPick);
    EventManager::EVENT_BUYHINT.Unsubscribe(this, &StorySelectionManager::EventBuyHintSelection);
}

// Static, so the lines can ask without holding the overlay. Without story data the answer is
// false.
bool StorySelectionManager::IsGoldLineBought() {
    const StoryMark story = Running();
    StoryData* model = StoryModel();
    return model && model->IsBuyGoldSelectionInfo(story.type, story.key);
}

// Reduces a list of prices to the first positive one: parts 0, 300, 500 give "300", and a list
// with none above zero gives "0".
std::string StorySelectionManager::RemoveCommaZeroData(const std::string& data) {
    for (const std::string& part : SplitParts(data))
        if (SaveText::ToInt(part) > 0) return part;
    return "0";
}

int StorySelectionManager::GetBestPointSelectionIndex(const std::vector<std::string>& likePoint) {
    int best = 0, value = 0;
    for (size_t i = 0; i < likePoint.size(); ++i) {
        const int point = SaveText::ToInt(likePoint[i]);
        // The strict comparison keeps the earlier line on a tie: points 1, 3, 3 give index 1. An
        // empty list, or one with nothing above zero, gives index 0.
        if (point > value) {
            best = static_cast<int>(i);
            value = point;
        }
    }
    return best;
}

void StorySelectionManager::SetSelections(const ScriptData& page, eStoryObjectType type, bool isHaveConnectingStory) {
    SetTopBar(true);
    StorySceneManager* scene = CurStoryScene();
    if (scene) {
        scene->SetTopGroupVisible(false);
        // Switched off so that a tap cannot turn the page under an open choice; EventSelectionPick
        // switches it back on.
        scene->SetNextPageColliderEnable(false);
    }
    const int price = page.SelectionGold.empty() ? 0 : SaveText::ToInt(RemoveCommaZeroData(page.SelectionGold));
    std::vector<std::string> lines;
    for (const std::string* line : {&page.Script_1, &page.Script_2, &page.Script_3})
        if (!line->empty()) lines.push_back(*line);
    SetSelection(price, lines, SplitParts(page.LikePoint), type, page.CharacterType, isHaveConnectingStory);
}

void StorySelectionManager::SetSelection(int selectionGold, const std::vector<std::string>& scriptList,
                                         const std::vector<std::string>& likePoint, eStoryObjectType type,
                                         const std::string& characterType, bool isHaveConnectingStory) {
    // Worked out before the lines are built, because each one is told at creation whether it is
    // the best.
    m_BestSelectionIndex = GetBestPointSelectionIndex(likePoint);
    // ChoiceBoy parses this name later for the hint check, the popup and the saves, so it has to
    // be set before SetHintContentsActive runs.
    m_CharacterType = characterType;
    SetHintGroup(characterType);
    GameObject* root = m_SelectionRoot.get();
    const StorySelectionContents* templ = m_SelectionObj.get();
    StorySceneManager* scene = CurStoryScene();
    if (scene) {
        scene->stage.choices.clear();
        // The stage gets the price still to be paid, which is 0 for a free choice and for a gold
        // line already bought.
        scene->stage.choicePrice = selectionGold > 0 && !IsGoldLineBought() ? selectionGold : 0;
    }
    for (size_t i = 0; i < scriptList.size() && root && templ; ++i) {
        GameObject* copy = Instantiate(*templ->gameObject(), root);
        copy->name = "Selection_" + std::to_string(i);
        copy->SetActive(true);
        copy->localScale = {1, 1};
        auto* line = copy->GetComponent<StorySelectionContents>();
        std::string text = scriptList[i], branch;
        if (isHaveConnectingStory) {
            // With a connecting story, a line holds its text and then the path of its branch. A
            // line without a second part gets an empty path, which OnSelectSelection treats as a
            // plain pick.
            const auto parts = SplitParts(text);
            text = parts[0];
            branch = parts.size() > 1 ? parts[1] : "";
        }
        // A like-point list shorter than the lines gives the missing lines none.
        const std::string point = i < likePoint.size() ? likePoint[i] : "0";
        line->SetSelection(text, static_cast<int>(i), point, std::to_string(selectionGold),
                           static_cast<int>(i) == m_BestSelectionIndex, branch);
        // This list is what IsOpen tests, so the choice counts as open from its first line on.
        m_SelectionObjList.emplace_back(line);
        if (scene) scene->stage.choices.push_back(text);
    }
    // Runs once after the loop, when all the copies are under the root and can be laid out
    // together.
    if (Grid* grid = m_SelectionGrid.get()) grid->Reposition();
    // Comes last because marking the best line walks m_SelectionObjList, and the event it may
    // raise checks IsOpen.
    SetHintContentsActive(type);
}

bool StorySelectionManager::IsAlreadyGetLikePoint() const {
    const StoryMark story = Running();
    StoryData* model = StoryModel();
    // The like-point mark is kept under the story key plus "_gold". SaveLikePoint must use the
    // same suffix, or the points of a story could be gained again.
    return model && model->IsAlreadyGetRewardItem(story.type, story.key + "_gold", CommonDefine::eGoodsType::LikePoint);
}

void StorySelectionManager::SaveLikePoint() {
    const StoryMark story = Running();
    if (StoryData* model = StoryModel())
        model->SetStoryRewardItem(story.type, story.key + "_gold", CommonDefine::eGoodsType::LikePoint, true);
}

void StorySelectionManager::EventSelectionPick(int selectionIndex, bool isUseOnNext, int point) {
    const StoryMark story = Running();
    // Episode and Competition picks count each time, even with 0 points. In other story types a
    // pick counts only with at least 1 point and only until the like-point mark is saved: a first
    // pick worth 2 adds 2, a replay adds nothing.
    const bool counts = story.type == eScriptType::Episode || story.type == eScriptType::Competition ||
                        (point >= 1 && !IsAlreadyGetLikePoint());
    if (counts) {
        SaveLikePoint();
        if (StoryData* model = StoryModel()) {
            // A name that matches no character is passed on as Undefine.
            const auto boy = ParseMember<CommonDefine::eCharacterType>(m_CharacterType)
                                 .value_or(CommonDefine::eCharacterType::Undefine);
            model->SaveStoryLikePoint(boy, point, story.type, story.key, true);
        }
        if (LikePointContents* effect = m_LikePoint.get()) effect->StartLikePointEffect(point);
    }
    StorySceneManager* scene = CurStoryScene();
    // Recorded before the page turns, since the figures of later pages choose their emotion and
    // pose by this index.
    if (scene && scene->storyDataMng) scene->storyDataMng->SaveLastSelectionIndex(selectionIndex);
    SetTopBar(false);
    if (scene) {
        scene->SetTopGroupVisible(true);
        scene->stage.choices.clear();
        scene->stage.choicePrice = 0;
    }
    // The pick was raised from inside one of these lines, so its OnSelectSelection is still on the
    // call stack here.
    for (auto& line : m_SelectionObjList)
        if (StorySelectionContents* l = line.get()) Destroy(l->gameObject());
    // Emptying the list makes IsOpen false, which keeps a later hint event from marking a choice
    // that is gone.
    m_SelectionObjList.clear();
    if (GameObject* gold = m_GoldGroup.get()) gold->SetActive(false);
    SetHintButton(false);
    // -1 stands for no marked line, since 0 is a valid line index.
    if (scene) scene->stage.choiceHint = -1;
    if (scene) {
        scene->SetNextPageColliderEnable(true);
        // The page turn ends the cleanup, so the next page finds no old lines and may open a
        // choice of its own.
        if (isUseOnNext) scene->OnNextEpisodePageBtn(false, -1);
    }
}

// ---- hints

CommonDefine::eCharacterType StorySelectionManager::ChoiceBoy() const {
    return ParseMember<eCharacterType>(m_CharacterType).value_or(eCharacterType::Undefine);
}

void StorySelectionManager::SetHintGroup(const std::string& characterType) {
    const auto boy = ParseMember<eCharacterType>(characterType);
    // A name that cannot be parsed leaves the icon of the previous choice in place.
    if (boy) SetGlobalImage(m_CharacterHintSprite.get(), ChoiceHint::IconName(*boy));
}

void StorySelectionManager::SetHintButton(bool isShown) {
    if (GameObject* hint = m_HintGroup.get()) hint->SetActive(isShown);
    // The stage keeps a copy of the button's state, so changes to the button should go through
    // here and not straight to m_HintGroup.
    if (StorySceneManager* scene = CurStoryScene()) scene->stage.choiceHintButton = isShown;
}

void StorySelectionManager::MarkBestLine() {
    for (auto& l : m_SelectionObjList)
        if (StorySelectionContents* line = l.get()) line->SetHintSelection(line->m_IsPerfectAnswerSelection);
    if (StorySceneManager* scene = CurStoryScene()) scene->stage.choiceHint = m_BestSelectionIndex;
}

bool StorySelectionManager::CheckBuyNormalHintSelection() const {
    StoryData* model = StoryModel();
    const eCharacterType boy = ChoiceBoy();
    // A choice that names no boy never counts as owned, whatever the save holds.
    return model && boy != eCharacterType::Undefine && model->IsBuySelectionHint(boy);
}

bool StorySelectionManager::SetHintContentsActive(eStoryObjectType type) {
    // The hint look reads as the hint's answer, so it shows only where the boy's hint is owned
    // (or, through the button, bought or watched for this choice): never free on a branch choice
    // or on the choices after one. A branch choice offers no hint button.
    const bool owned = CheckBuyNormalHintSelection();
    SetHintButton(!owned && type == eStoryObjectType::Selection);
    if (!owned) return false;
    MarkBestLine();
    // False because the hint is already owned and needs no second save. The event also reaches
    // this overlay's own handler, which plays the sound and keeps the button hidden.
    EventManager::EVENT_BUYHINT.Raise(false);
    return true;
}

void StorySelectionManager::OnBuyHint() {
    StorySelectionBuyPop* templ = m_BuySelectionPop.get();
    GameBase* root = GameBase::FindInstance();
    if (!templ || !root || !root->popupManager) {
        Log::Warning("OnBuyHint: no hint popup");
        return;
    }
    // Set on the template before opening, because the popup shown is a copy of it and reads
    // boyType as soon as it opens.
    templ->boyType = ChoiceBoy();
    root->popupManager->OpenPopupForce(templ, false);
}

void StorySelectionManager::OnBuyHintOK() { EventManager::EVENT_BUYHINT.Raise(true); }

void StorySelectionManager::EventBuyHintSelection(bool isSaveData) {
    // Bought or watched, the hint is now shown, so the button has nothing left to offer for this
    // choice.
    SetHintButton(false);
    // The IsOpen test leaves the stage's hint index alone when the event arrives with no choice on
    // screen.
    if (StorySceneManager* scene = CurStoryScene(); scene && IsOpen()) scene->stage.choiceHint = m_BestSelectionIndex;
    if (isSaveData) {
        // Only a purchase reaches this save. After a video the flag is false, so the boy's next
        // choice offers the button again.
        if (StoryData* model = StoryModel(); model && ChoiceBoy() != eCharacterType::Undefine)
            model->SaveBuySelectionHint(ChoiceBoy(), "True");
        DoAdjust();
    }
    PlayStorySound("popup_lovemeter");
}

void StorySelectionManager::DoAdjust() {
    const eCharacterType boy = ChoiceBoy();
    if (boy != eCharacterType::Undefine && ChoiceHint::HasHintAdjust(boy))
        ChoiceHint::SendRetention(ChoiceHint::BoyHintName(boy));
}

}  // namespace hl
