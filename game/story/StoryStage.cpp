// The story stage's components: background, sound, figure, dialogue line, top bar, camera.
#include "game/story/StoryStage.h"

#include "engine/core/Log.h"
#include "engine/text/TextMarkup.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/vocabulary/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/NPCObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StoryObjectManager.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace {
using BundleName = BundleTypes::BundleName;


bool SetStoryBGSprite(Sprite* sprite, const std::string& name) {
    GameBase* root = GameBase::FindInstance();
    if (!sprite || !root || !root->bundleManager) return false;
    return root->bundleManager->SetSpriteAsset(sprite, name, BundleName::story_bg, false);
}

int LastSelection() {
    StorySceneManager* scene = CurStoryScene();
    StoryDataManager* data = scene ? scene->storyDataMng.get() : nullptr;
    return data ? data->LastSelection() : 0;
}
}  // namespace

// ---- background

void StoryBGManager::OnEnable() {
    for (auto& t : m_BGTweener)
        if (Tweener* tween = t.get()) tween->SetEnabled(false);
    if (Tweener* side = sideBGTweener.get()) side->SetEnabled(false);
    if (GameObject* side = sideBGRoot.get()) side->SetActive(false);
}

void StoryBGManager::SetStoryBG(const std::string& fileName, bool isSkip) {
    StorySceneManager* scene = CurStoryScene();
    if (!scene) return;
    const auto parts = SplitParts(fileName);
    const std::string wanted = scene->BGFile();
    scene->BGFile(fileName);
    if (isSkip) return;
    const Sprite* shown = m_BGSprite.get();
    const bool same = shown && shown->spriteName() == wanted + ".png";
    if (same || parts[0].empty()) {
        LoadBG();
        return;
    }
    TweenPlay(m_BGTweener.size() > 1 ? m_BGTweener[1].get() : nullptr);
    ShowSideBG(static_cast<int>(parts.size()), parts);
    // Without a fade-out tween there is nothing to wait for.
    if (m_BGTweener.size() < 2 || !m_BGTweener[1]) OnEndBGOFF();
}

void StoryBGManager::LoadBG() {
    StorySceneManager* scene = CurStoryScene();
    if (!scene) return;
    const auto parts = SplitParts(scene->BGFile());
    if (Sprite* main = m_BGSprite.get()) {
        SetStoryBGSprite(main, parts[0]);
        main->color = {1, 1, 1, 1};
    }
    scene->stage.background = parts[0];
    ShowSideBG(static_cast<int>(parts.size()), parts);
}

void StoryBGManager::ShowSideBG(int count, const std::vector<std::string>& parts) {
    if (count == m_PrevBGCount) return;
    const bool show = m_PrevBGCount < count;
    if (GameObject* root = sideBGRoot.get()) root->SetActive(show);
    StorySceneManager* scene = CurStoryScene();
    if (show) {
        if (parts.size() > 1) SetStoryBGSprite(m_SideBGSprite.get(), parts[1]);
        if (scene) scene->stage.sideBackground = parts.size() > 1 ? parts[1] : "";
        if (Tweener* tween = sideBGTweener.get()) {
            tween->SetEnabled(true);
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    } else {
        if (scene) scene->stage.sideBackground.clear();
        if (Tweener* tween = sideBGTweener.get()) tween->PlayReverse();
    }
    m_PrevBGCount = count;
}

void StoryBGManager::TweenPlay(Tweener* tween) {
    if (!tween) return;
    tween->ResetToBeginning();
    tween->SetEnabled(true);
    tween->PlayForward();
}

void StoryBGManager::OnEndBGOFF() {
    LoadBG();
    TweenPlay(m_BGTweener.empty() ? nullptr : m_BGTweener[0].get());
}

// ---- sound

void StorySoundManager::SetBGM(const std::string& filePath, bool isSkip) {
    StorySceneManager* scene = CurStoryScene();
    if (!scene) return;
    scene->BGMFile(filePath);
    if (isSkip) return;
    const std::string music = scene->BGMFile();
    GameBase* root = GameBase::FindInstance();
    if (root && root->soundManager) root->soundManager->PlayBGM(music);
    if (!music.empty()) scene->stage.music = music;
}

void StorySoundManager::SetFX(const std::string& list) {
    GameBase* root = GameBase::FindInstance();
    if (!root || !root->soundManager) return;
    for (const std::string& name : SplitParts(list))
        if (!name.empty()) root->soundManager->PlaySFX(name);
}

// ---- figure

int StoryCharacterManager::GetCurEmotionIndex(const std::string& text) const {
    return SaveText::ToInt(PartByLastSelection(text, LastSelection(), "EmotionType"));
}

StoryCharacterManager::eBoyPoseType StoryCharacterManager::GetCurPoseType(const std::string& text) const {
    const std::string part = PartByLastSelection(text, LastSelection(), "PoseType");
    return ParseMember<eBoyPoseType>(part).value_or(eBoyPoseType::Pose_0);
}

bool StoryCharacterManager::ReadDefaultAcc(const std::string& defaultAcc) {
    if (defaultAcc.empty()) return true;
    std::string text = defaultAcc;
    if (text == "ON") text = "true";
    else if (text == "OFF") text = "false";
    // Only a boolean word reads; any other text is off.
    return text == "true" || text == "True" || text == "TRUE";
}

void StoryCharacterManager::SetCharacter(const std::string& characterType, int showEffectType,
                                         const std::string& emotionType, const std::string& oldType,
                                         const std::string& poseType, const std::string& defaultAcc,
                                         bool isChangeLookForce) {
    GameObject* root = characterRoot.get();
    if (!root) return;
    for (auto& child : root->children()) Destroy(child.get());
    if (StorySceneManager* scene = CurStoryScene()) scene->stage.figures.clear();
    const auto character = ParseMember<eCharacterType>(characterType);
    if (!character) {
        Log::Warning("Story figure: no character " + characterType);
        return;
    }
    const int emotion = emotionType.empty() ? 0 : GetCurEmotionIndex(emotionType);
    const eOldType age = oldType.empty() ? eOldType::Default : ParseMember<eOldType>(oldType).value_or(eOldType::Default);
    const int value = EnumValue(*character);
    if (value >= EnumValue(eCharacterType::boy_1) && value <= EnumValue(eCharacterType::boy_6)) {
        curActorType = eActorType::boy;
        const eBoyPoseType pose = poseType.empty() ? eBoyPoseType::Pose_0 : GetCurPoseType(poseType);
        SetBoyObject(*character, emotion, age, pose, ReadDefaultAcc(defaultAcc), isChangeLookForce);
    } else if (*character == eCharacterType::girl) {
        curActorType = eActorType::girl;
        SetGirlObject(emotion, age);
    } else {
        curActorType = eActorType::npc;
        SetNPCObejct(*character, emotion, age);
    }
    if (StorySceneManager* scene = CurStoryScene(); scene && !scene->stage.figures.empty()) {
        StageFigure& f = scene->stage.figures.back();
        f.emotion = emotion;
        f.age = EnumName(age);
    }
    DoPlayShowTween(showEffectType);
}

void StoryCharacterManager::Record(eCharacterType character, const std::string& look) {
    StorySceneManager* scene = CurStoryScene();
    if (!scene) return;
    StageFigure f;
    f.character = character;
    f.look = look;
    f.position = "center";
    scene->stage.figures.push_back(f);
}

void StoryCharacterManager::SetBoyObject(eCharacterType boy, int emotion, eOldType age, eBoyPoseType pose,
                                         bool accessory, bool force) {
    GameObject* copy = MakeFigure(boy, characterRoot.get());
    BoyObjectUnit* unit = copy ? copy->GetComponent<BoyObjectUnit>() : nullptr;
    boyObject = unit;
    if (!unit) return;
    Record(boy, SaveText::Format(CharacterData::CHARACTER_PREFAB_PATH, {EnumName(boy)}));
    unit->SetOldGroup(age);
    StorySceneManager* scene = CurStoryScene();
    StageFigure* f = scene ? &scene->stage.figures.back() : nullptr;
    if (f) f->pose = EnumName(pose);
    if (force) {
        unit->SetChangeLookForce(boy, 0, false, emotion, pose);
        if (f) f->forcedLook = true;
        return;
    }
    if (age == eOldType::SchoolLook) {
        unit->SetHighSchool(pose, emotion);
    } else {
        unit->SetPose(pose, false);
        unit->SetBoyDefaultAcc(accessory);
        unit->SetEmotion(emotion);
    }
    StoryObjectManager* objects = scene ? scene->objectMng.get() : nullptr;
    const bool scar = objects && objects->isUseScarObject, band = objects && objects->isUseBandObject;
    unit->SetScarObject(scar, band);
    if (f) {
        f->scar = scar;
        f->band = band;
    }
}

void StoryCharacterManager::SetGirlObject(int emotion, eOldType age) {
    GameObject* copy = nullptr;
    if (const GameObject* own = girlUnitData.get()) {
        copy = Instantiate(*own, characterRoot.get());
        copy->SetActive(true);
        copy->localPosition = {0, 0};
        copy->localScale = {1, 1};
    } else {
        copy = MakeFigure(eCharacterType::girl, characterRoot.get());
    }
    GirlObjectUnit* girl = copy ? copy->GetComponent<GirlObjectUnit>() : nullptr;
    m_GirlUnit = girl;
    if (!girl) return;
    Record(eCharacterType::girl, SaveText::Format(CharacterData::CHARACTER_PREFAB_PATH, {"girl"}));
    if (age == eOldType::SchoolLook) {
        girl->SetHischoolPose(emotion);
    } else {
        girl->SetChangeGirlPose(CommonDefine::eGirlLookType::NowLook, CommonDefine::eCouplePoseType::Normal,
                                eOldType::Default);
        girl->SetEmotion(emotion);
    }
}

void StoryCharacterManager::SetNPCObejct(eCharacterType character, int emotion, eOldType age) {
    GameObject* copy = MakeFigure(character, characterRoot.get());
    NPCObjectUnit* npc = copy ? copy->GetComponent<NPCObjectUnit>() : nullptr;
    if (!npc) return;
    Record(character, SaveText::Format(CharacterData::CHARACTER_PREFAB_PATH, {EnumName(character)}));
    npc->SetNPC(emotion, age);
}

void StoryCharacterManager::DoPlayShowTween(int effect) {
    for (auto& t : showTweener) {
        if (Tweener* tween = t.get()) {
            tween->ResetToBeginning();
            tween->SetEnabled(false);
        }
    }
    if (effect >= 0 && static_cast<size_t>(effect) < showTweener.size()) {
        if (Tweener* tween = showTweener[static_cast<size_t>(effect)].get()) {
            tween->SetEnabled(true);
            tween->PlayForward();
        }
    }
    GameObject* root = characterRoot.get();
    if (!root) return;
    bool reset = false;
    for (int i : resetPosIndex) reset = reset || i == effect;
    if (reset) root->localPosition = {0, 0};
    else root->localScale = {1, 1};
}

void StoryCharacterManager::SetCharacterVisible(bool isVisible) {
    if (GameObject* root = characterRoot.get()) root->SetActive(isVisible);
    if (StorySceneManager* scene = CurStoryScene()) scene->stage.figureShown = isVisible;
}

void StoryCharacterManager::SetBoyScar(bool isOnScar, bool isOnBand) {
    if (curActorType != eActorType::boy) return;
    if (BoyObjectUnit* boy = boyObject.get()) boy->SetScarObject(isOnScar, isOnBand);
}

// ---- dialogue line

std::string StoryScriptManager::ScriptTagToUserName(const std::string& text) {
    CharacterData* looks = CharacterModel();
    if (!looks || text.empty()) return text;
    auto replaceAll = [](std::string s, const std::string& tag, const std::string& with) {
        for (size_t at = s.find(tag); at != std::string::npos; at = s.find(tag, at + with.size()))
            s.replace(at, tag.size(), with);
        return s;
    };
    std::string out = replaceAll(text, "UserName", EscapeMarkup(looks->GetUserName(false)));
    return replaceAll(out, "FullName", EscapeMarkup(looks->GetUserName(true)));
}

void StoryScriptManager::SetScript(const std::string& script, const std::string& name) {
    const bool english = GameLanguageFolder() == "EN";
    if (GameObject* line = m_Line.get()) line->SetActive(!english);
    if (Dynamic_Line* dynamic = m_DynamicLine.get()) dynamic->gameObject()->SetActive(english);
    Label* nameLabel = english ? m_NameLabel_en.get() : m_NameLabel.get();
    if (Label* other = english ? m_NameLabel.get() : m_NameLabel_en.get()) other->gameObject()->SetActive(false);
    if (nameLabel) nameLabel->gameObject()->SetActive(true);
    if (GameObject* root = m_ObjRoot.get(); root && !root->activeSelf()) root->SetActive(true);
    const std::string text = ScriptTagToUserName(script), speaker = ScriptTagToUserName(name);
    if (Label* label = m_ScriptLabel.get()) label->SetText(text);
    if (nameLabel) nameLabel->SetText(speaker);
    if (english)
        if (Dynamic_Line* dynamic = m_DynamicLine.get()) dynamic->Check_LineSize();
    if (StorySceneManager* scene = CurStoryScene()) scene->stage.line = {speaker, text};
}

// ---- top bar and camera

void StoryTopBarManager::SetTopBar(const std::string& storyName) {
    if (Label* label = storyNameLabel.get()) label->SetText(storyName);
}

void StoryCameraController::DoCameraShake() {
    Tweener* tween = cameraTweener.get();
    if (!tween) return;
    tween->SetEnabled(true);
    tween->ResetToBeginning();
    tween->PlayForward();
}

void StoryCameraController::OnCameraShkeEnd() { gameObject()->localPosition = {0, 0}; }

}  // namespace hl
