// The story stage's components: background, sound, figure, dialogue line, top bar, camera.
#include "game/story/StoryStage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameLanguage.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/NPCObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace {
using BundleName = BundleTypes::BundleName;


// Puts a story page on screen: background, music and effects, figure, dialogue line, top bar and
// camera shake. The managers draw from the stage data handed to them, except that a background is
// read from the scene's current stage when it is drawn, since a fade can outlast its page. A
// changed background runs the tween at index 1, is swapped in OnEndBGOFF and then runs the tween
// at index 0. Figures go through one request type, and their emotion and pose also depend on the
// last picked choice.
bool SetStoryBGSprite(Sprite* sprite, const std::string& name) {
    GameBase* root = GameBase::FindInstance();
    if (!sprite || !root || !root->bundleManager) return false;
    return root->bundleManager->SetSpriteAsset(sprite, name, BundleName::story_bg, false);
}

int LastSelection() {
    StorySceneManager* scene = CurStoryScene();
    StoryDataManager* data = scene ? scene->storyDataMng.get() : nullptr;
    // Without a scene or story data this gives 0, the same value as a pick of the first line.
    return data ? data->LastSelection() : 0;
}
}  // namespace

// ---- background

void StoryBGManager::OnEnable() {
    // Keeps the fades from running on their own when the stage appears; TweenPlay enables one when
    // a background changes.
    for (auto& t : m_BGTweener)
        if (Tweener* tween = t.get()) tween->SetEnabled(false);
    if (Tweener* side = sideBGTweener.get()) side->SetEnabled(false);
    if (GameObject* side = sideBGRoot.get()) side->SetActive(false);
}

void StoryBGManager::SetStoryBG(const StageModel& stage, bool isSkip) {
    if (isSkip) return;
    const Sprite* shown = m_BGSprite.get();
    // The sprite's name carries the extension and the page's file name does not, so "room" on the
    // page matches a shown "room.png".
    const bool same = shown && shown->spriteName() == stage.backgroundFile + ".png";
    // With nothing new to fade to, the picture is refreshed at once and no tween is started.
    if (same || !stage.backgroundOwn) {
        LoadBG();
        return;
    }
    TweenPlay(m_BGTweener.size() > 1 ? m_BGTweener[1].get() : nullptr);
    // The side picture changes as the fade starts. When LoadBG comes here again for the same page,
    // the part count is already stored and the call returns early.
    ShowSideBG(stage);
    // Without a fade-out tween there is nothing to wait for.
    if (m_BGTweener.size() < 2 || !m_BGTweener[1]) OnEndBGOFF();
}

void StoryBGManager::LoadBG() {
    // Read when drawn: a fade ends after the page that started it, maybe on a later one.
    StorySceneManager* scene = CurStoryScene();
    if (!scene) return;
    if (Sprite* main = m_BGSprite.get()) {
        SetStoryBGSprite(main, scene->stage.background);
        // Full white and opaque again, undoing any tint or transparency left on the sprite.
        main->color = {1, 1, 1, 1};
    }
    ShowSideBG(scene->stage);
}

void StoryBGManager::ShowSideBG(const StageModel& stage) {
    // The side picture reacts only to a change in the number of background parts: going from 1 to
    // 2 shows it and plays its tween, while two pages with 2 parts each leave it as it is.
    if (stage.backgroundParts == m_PrevBGCount) return;
    const bool show = m_PrevBGCount < stage.backgroundParts;
    if (GameObject* root = sideBGRoot.get()) root->SetActive(show);
    if (show) {
        SetStoryBGSprite(m_SideBGSprite.get(), stage.sideBackground);
        if (Tweener* tween = sideBGTweener.get()) {
            tween->SetEnabled(true);
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    } else if (Tweener* tween = sideBGTweener.get()) {
        tween->PlayReverse();
    }
    m_PrevBGCount = stage.backgroundParts;
}

void StoryBGManager::TweenPlay(Tweener* tween) {
    if (!tween) return;
    // Rewound before it is enabled, so a tween that has already run does not start from its end
    // state.
    tween->ResetToBeginning();
    tween->SetEnabled(true);
    tween->PlayForward();
}

void StoryBGManager::OnEndBGOFF() {
    // The swap comes between the two fades: the new picture is in place before the tween at index
    // 0 begins.
    LoadBG();
    TweenPlay(m_BGTweener.empty() ? nullptr : m_BGTweener[0].get());
}

// ---- sound

void StorySoundManager::SetBGM(const StageModel& stage, bool isSkip) {
    if (isSkip) return;
    GameBase* root = GameBase::FindInstance();
    if (root && root->soundManager) root->soundManager->PlayBGM(stage.music);
}

void StorySoundManager::SetFX(const std::string& list) {
    GameBase* root = GameBase::FindInstance();
    if (!root || !root->soundManager) return;
    // One field can name several effects, which are all started together; empty parts are passed
    // over.
    for (const std::string& name : SplitParts(list))
        if (!name.empty()) root->soundManager->PlaySFX(name);
}

// ---- figure

int StoryCharacterManager::GetCurEmotionIndex(const std::string& text) const {
    // The last picked line takes part in the lookup, so the same page text can give a different
    // emotion after a different choice. The pose works the same way.
    return FigureEmotion(text, LastSelection());
}

StoryCharacterManager::eBoyPoseType StoryCharacterManager::GetCurPoseType(const std::string& text) const {
    return FigurePose(text, LastSelection());
}

void StoryCharacterManager::SetCharacter(const StageModel& stage, int showEffectType) {
    GameObject* root = characterRoot.get();
    if (!root) return;
    // The old figure is removed before the empty check, so a page without figures clears the
    // stage.
    for (auto& child : root->children()) Destroy(child.get());
    if (stage.figures.empty()) return;
    // Only the first figure of the page is drawn.
    const StageFigure& figure = stage.figures.front();
    GameObject* copy = BuildFigure(AskedOf(figure), root);
    curActorType = ActorOf(figure.character);
    // Only the reference for the current kind of actor is renewed, so curActorType must be checked
    // before either one is used, as SetBoyScar does.
    if (curActorType == eActorType::boy) boyObject = copy ? copy->GetComponent<BoyObjectUnit>() : nullptr;
    if (curActorType == eActorType::girl) m_GirlUnit = copy ? copy->GetComponent<GirlObjectUnit>() : nullptr;
    DoPlayShowTween(showEffectType);
}

FigureAsked StoryCharacterManager::AskedOf(const StageFigure& figure) const {
    FigureAsked asked;
    asked.character = figure.character;
    asked.emotion = figure.emotion;
    // An age or pose text that names no known value falls back to Default or Pose_0, so the figure
    // is still drawn.
    asked.age = ParseEnum<eOldType>(figure.age).value_or(eOldType::Default);
    asked.pose = ParseEnum<eBoyPoseType>(figure.pose).value_or(eBoyPoseType::Pose_0);
    asked.forcedLook = figure.forcedLook;
    asked.accessory = figure.accessory;
    asked.scar = figure.scar;
    asked.band = figure.band;
    asked.girlTemplate = girlUnitData.get();
    return asked;
}

StoryCharacterManager::eActorType StoryCharacterManager::ActorOf(eCharacterType character) {
    const int value = EnumValue(character);
    // Relies on the enum keeping boy_1 to boy_6 in one unbroken run; any value placed between them
    // would be built as a boy. Whatever is neither in that run nor the girl is built as an NPC.
    if (value >= EnumValue(eCharacterType::boy_1) && value <= EnumValue(eCharacterType::boy_6)) return eActorType::boy;
    return character == eCharacterType::girl ? eActorType::girl : eActorType::npc;
}

GameObject* StoryCharacterManager::BuildFigure(const FigureAsked& asked, GameObject* parent) const {
    switch (ActorOf(asked.character)) {
    case eActorType::boy:
        return BuildBoy(asked, parent);
    case eActorType::girl:
        return BuildGirl(asked, parent);
    default:
        return BuildNPC(asked, parent);
    }
}

GameObject* StoryCharacterManager::BuildBoy(const FigureAsked& asked, GameObject* parent) {
    GameObject* copy = MakeFigure(asked.character, parent);
    BoyObjectUnit* unit = copy ? copy->GetComponent<BoyObjectUnit>() : nullptr;
    // A figure without the boy component is still returned, just without pose, emotion or extras.
    if (!unit) return copy;
    unit->SetOldGroup(asked.age);
    // A forced look takes emotion and pose in its one call and returns, so the accessory, scar and
    // band of the request are not applied to it.
    if (asked.forcedLook) {
        unit->SetChangeLookForce(asked.character, 0, false, asked.emotion, asked.pose);
        return copy;
    }
    // The school look sets pose and emotion together and takes no accessory; scar and band are
    // applied after either branch.
    if (asked.age == eOldType::SchoolLook) {
        unit->SetHighSchool(asked.pose, asked.emotion);
    } else {
        unit->SetPose(asked.pose, false);
        unit->SetBoyDefaultAcc(asked.accessory);
        unit->SetEmotion(asked.emotion);
    }
    unit->SetScarObject(asked.scar, asked.band);
    return copy;
}

GameObject* StoryCharacterManager::BuildGirl(const FigureAsked& asked, GameObject* parent) const {
    GameObject* copy = nullptr;
    // The stage's own girl template is preferred, and the general figure is made only when there
    // is none. The copy is switched on and its position and scale are reset, so it does not depend
    // on how the template was left.
    if (const GameObject* own = asked.girlTemplate) {
        copy = Instantiate(*own, parent);
        copy->SetActive(true);
        copy->localPosition = {0, 0};
        copy->localScale = {1, 1};
    } else {
        copy = MakeFigure(eCharacterType::girl, parent);
    }
    GirlObjectUnit* girl = copy ? copy->GetComponent<GirlObjectUnit>() : nullptr;
    if (!girl) return copy;
    if (asked.age == eOldType::SchoolLook) {
        girl->SetHischoolPose(asked.emotion);
    } else {
        girl->SetChangeGirlPose(CommonDefine::eGirlLookType::NowLook, CommonDefine::eCouplePoseType::Normal,
                                eOldType::Default);
        girl->SetEmotion(asked.emotion);
    }
    return copy;
}

GameObject* StoryCharacterManager::BuildNPC(const FigureAsked& asked, GameObject* parent) {
    GameObject* copy = MakeFigure(asked.character, parent);
    if (NPCObjectUnit* npc = copy ? copy->GetComponent<NPCObjectUnit>() : nullptr) npc->SetNPC(asked.emotion, asked.age);
    return copy;
}

void StoryCharacterManager::DoPlayShowTween(int effect) {
    // All the entrance tweens are rewound and stopped first, so the effect of the previous page
    // cannot run on beside the new one.
    for (auto& t : showTweener) {
        if (Tweener* tween = t.get()) {
            tween->ResetToBeginning();
            tween->SetEnabled(false);
        }
    }
    // An effect outside the list, such as -1, plays nothing, and the figure simply appears.
    if (effect >= 0 && static_cast<size_t>(effect) < showTweener.size()) {
        if (Tweener* tween = showTweener[static_cast<size_t>(effect)].get()) {
            tween->SetEnabled(true);
            tween->PlayForward();
        }
    }
    GameObject* root = characterRoot.get();
    if (!root) return;
    bool reset = false;
    // The effects listed in resetPosIndex put the root back at the origin; with the others its
    // position is left alone and only its scale is restored.
    for (int i : resetPosIndex) reset = reset || i == effect;
    if (reset) root->localPosition = {0, 0};
    else root->localScale = {1, 1};
}

void StoryCharacterManager::SetCharacterVisible(bool isVisible) {
    if (GameObject* root = characterRoot.get()) root->SetActive(isVisible);
}

void StoryCharacterManager::SetBoyScar(bool isOnScar, bool isOnBand) {
    // boyObject can still refer to an earlier boy after a girl or an NPC takes the stage, so the
    // actor type is checked first.
    if (curActorType != eActorType::boy) return;
    if (BoyObjectUnit* boy = boyObject.get()) boy->SetScarObject(isOnScar, isOnBand);
}

// ---- dialogue line

std::string StoryScriptManager::ScriptTagToUserName(const std::string& text) { return FillUserNames(text); }

StageLine StoryScriptManager::LineOf(const std::string& script, const std::string& name) {
    // StageLine takes the speaker first and the text second, the reverse of this method's
    // parameters. User name tags are filled in both.
    return {ScriptTagToUserName(name), ScriptTagToUserName(script)};
}

void StoryScriptManager::SetScript(const StageLine& line) {
    // English uses a name label and an underline of its own. Both sets are switched on each call,
    // so a change of language takes effect with the next line.
    const bool english = GameLanguageFolder() == "EN";
    if (GameObject* underline = m_Line.get()) underline->SetActive(!english);
    if (Dynamic_Line* dynamic = m_DynamicLine.get()) dynamic->gameObject()->SetActive(english);
    Label* nameLabel = english ? m_NameLabel_en.get() : m_NameLabel.get();
    if (Label* other = english ? m_NameLabel.get() : m_NameLabel_en.get()) other->gameObject()->SetActive(false);
    if (nameLabel) nameLabel->gameObject()->SetActive(true);
    if (GameObject* root = m_ObjRoot.get(); root && !root->activeSelf()) root->SetActive(true);
    if (Label* label = m_ScriptLabel.get()) label->SetText(line.text);
    if (nameLabel) nameLabel->SetText(line.speaker);
    Dynamic_Line* dynamic = m_DynamicLine.get();
    // Called after the new name is set, so the underline is sized for this speaker and not the
    // previous one.
    if (english && dynamic) dynamic->Check_LineSize();
    GameObject* underline = english ? (dynamic ? dynamic->gameObject() : nullptr) : m_Line.get();
    if (!english && underline) {
        // A narration underlines no one; a name wider than the fixed line gets a line as wide
        // as it, as the English name's does.
        underline->SetActive(!line.speaker.empty());
        // Never narrower than kLineWidth: it grows only when the name plus kLinePadding is wider.
        // The width is read after SetText, so it belongs to the new name.
        if (Sprite* fixed = underline->GetComponent<Sprite>(); fixed && nameLabel)
            fixed->SetWidth(std::max(kLineWidth, nameLabel->width() + kLinePadding));
    }
    // Comes last because it places the name together with the underline, whose visibility and
    // width are settled above.
    if (nameLabel) art::PlaceNameOnPlate(*nameLabel, kNameHomeX, kNameLeftEdge, underline);
}

// ---- top bar and camera

void StoryTopBarManager::SetTopBar(const std::string& storyName) {
    if (Label* label = storyNameLabel.get()) label->SetText(storyName);
}

void StoryCameraController::DoCameraShake() {
    Tweener* tween = cameraTweener.get();
    if (!tween) return;
    tween->SetEnabled(true);
    // Rewinding lets each shake run in full, even when one is asked for before the last has
    // finished.
    tween->ResetToBeginning();
    tween->PlayForward();
}

// Puts the camera back at the origin, so no offset from the shake stays on the following pages.
void StoryCameraController::OnCameraShkeEnd() { gameObject()->localPosition = {0, 0}; }

}  // namespace hl
