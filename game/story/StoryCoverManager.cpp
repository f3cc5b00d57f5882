// StoryCoverManager and SkipBtnManager.
#include "game/story/StoryCoverManager.h"

#include "engine/core/Log.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/NPCObjectUnit.h"
#include "game/playerdata/StoryData.h"
#include "game/story/ScriptData.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace {
using eCharacterType = CommonDefine::eCharacterType;

// The enum's value is the index. A list too short for it gives null, which the callers test before
// writing.
Label* LabelAt(const std::vector<Ref<Label>>& labels, StoryCoverManager::eLabelType type) {
    const size_t at = static_cast<size_t>(type);
    return at < labels.size() ? labels[at].get() : nullptr;
}
}  // namespace

// Reads the type of the running story from the saved data, not from the StoryInfo given to
// SetCover.
StoryCoverManager::eScriptType StoryCoverManager::GetCurScriptType() const {
    StoryData* story = StoryModel();
    return story ? story->storyResourceData().scriptType : eScriptType::Undefine;
}

// Null means the running type has no cover record. The pointer leads into the map's own entry and
// is no copy.
const CoverUIInfo* StoryCoverManager::CurInfo() const {
    auto it = m_UIInfoList.find(GetCurScriptType());
    return it == m_UIInfoList.end() ? nullptr : &it->second;
}

// Two records are at work: the one for the StoryInfo's type gives frames, music and figures, while
// the one for the running type decides whether a cover is shown. This has to run before InitObj,
// which looks in the map filled here.
void StoryCoverManager::SetCover(const StoryInfo& storyInfo) {
    for (const CoverUIInfo& info : inputUIInfo)
        if (!m_UIInfoList.emplace(info.scriptType, info).second)
            Log::Warning("Second cover record for " + std::string(EnumName(info.scriptType)) + " ignored");
    if (Label* title = LabelAt(m_CoverLabelArr, eLabelType::StoryTitle)) title->SetText(storyInfo.Title);
    const std::string kind = LocalizeText(storyInfo.StoryType);
    if (Label* type = LabelAt(m_CoverLabelArr, eLabelType::StoryType)) type->SetText(kind);
    const auto rowType = ParseMember<eScriptType>(storyInfo.StoryType);
    auto row = rowType ? m_UIInfoList.find(*rowType) : m_UIInfoList.end();
    const CoverUIInfo* settings = row == m_UIInfoList.end() ? nullptr : &row->second;
    // The numbered form uses the raw type text, not its translation: type Main with number 3 reads
    // Main.3. Without the setting, or without a record, the translated type stands alone.
    if (Label* num = LabelAt(m_CoverLabelArr, eLabelType::StoryTypeNum))
        num->SetText(settings && settings->isShowNumInTitle ? storyInfo.StoryType + "." + storyInfo.StoryNum : kind);
    if (settings) {
        const std::string* names[] = {&settings->frameBGName, &settings->titleBGName};
        // Stops at the shorter of the sprite list and the two names. An empty name keeps the
        // sprite already there.
        for (size_t i = 0; i < m_CoverSpriteArr.size() && i < 2; ++i)
            if (Sprite* s = m_CoverSpriteArr[i].get(); s && !names[i]->empty()) s->SetSpriteName(*names[i]);
    }
    const CoverUIInfo* current = CurInfo();
    // The texts and frames are set by now, but illustration, music and figures are left out.
    // InitObj finds no record either and goes straight on to the story.
    if (!current) {
        Log::Warning("No cover for " + std::string(EnumName(GetCurScriptType())) + "; the story starts at once");
        return;
    }
    if (current->isShowCover) {
        const auto parts = SplitParts(storyInfo.IllustFileName);
        const auto bundle = ParseEnum<BundleTypes::BundleName>(parts[0]);
        GameBase* root = GameBase::FindInstance();
        // The first part names the bundle and the second the sprite in it, so both are needed
        // before anything is loaded.
        if (bundle && parts.size() > 1 && root && root->bundleManager && coverIllustBG)
            root->bundleManager->SetSpriteAsset(coverIllustBG.get(), parts[1], *bundle, false);
        if (StorySceneManager* scene = CurStoryScene())
            scene->stage.objects["Cover"] = storyInfo.IllustFileName;
    }
    if (settings) {
        GameBase* root = GameBase::FindInstance();
        if (root && root->soundManager) root->soundManager->PlayBGM(settings->coverBGMName);
        // Kept so that OnClose can tell the cover's music from any other track.
        m_CurCoverBGM = settings->coverBGMName;
        if (settings->isShowPrefab) {
            for (const std::string& name : SplitParts(storyInfo.ShowCharacterType))
                if (auto who = ParseMember<eCharacterType>(name)) ShowCharacter(*who);
            if (Grid* grid = characterGrid.get()) grid->Reposition();
        }
    }
}

// Called when a figure is made and again from InitObj once the cover is on. Without a record the
// boy takes Pose_0.
void StoryCoverManager::PoseBoy(BoyObjectUnit& boy) const {
    const CoverUIInfo* info = CurInfo();
    boy.SetPose(info ? info->boyPoseType : CommonDefine::eBoyPoseType::Pose_0, false);
    boy.SetEmotion(0);
}

// The component found on the figure, not the type asked for, decides how it is set up. Figures go
// under m_PrefabRoot, where InitObj later looks for the boys.
void StoryCoverManager::ShowCharacter(eCharacterType characterType) {
    GameObject* copy = MakeFigure(characterType, m_PrefabRoot.get());
    if (!copy) return;
    if (auto* boy = copy->GetComponent<BoyObjectUnit>()) {
        PoseBoy(*boy);
    } else if (auto* girl = copy->GetComponent<GirlObjectUnit>()) {
        girl->SetChangeGirlPose(CommonDefine::eGirlLookType::NowLook, CommonDefine::eCouplePoseType::Normal,
                                CommonDefine::eOldType::Default);
        girl->SetEmotion(0);
    } else if (auto* npc = copy->GetComponent<NPCObjectUnit>()) {
        npc->SetNPC(0, CommonDefine::eOldType::Default);
    }
}

// A story without a cover goes through OnClose too, so it starts by the same path as one whose
// cover was closed.
void StoryCoverManager::InitObj() {
    const CoverUIInfo* info = CurInfo();
    if (info && info->isShowCover) {
        if (GameObject* cover = m_CoverObj.get()) cover->SetActive(true);
        // A boy takes a pose only once he has been switched on, and the cover's figures were
        // made while the cover was still off: now they are live, the boys take theirs.
        if (GameObject* figures = m_PrefabRoot.get())
            for (auto& figure : figures->children())
                if (auto* boy = figure->GetComponent<BoyObjectUnit>(); boy && figure->IsLive()) PoseBoy(*boy);
        return;
    }
    OnClose();
}

// The music is stopped only while the cover's own track is still playing; a different one is left
// alone.
void StoryCoverManager::OnClose() {
    GameBase* root = GameBase::FindInstance();
    SoundManager* sound = root ? root->soundManager.get() : nullptr;
    // The cover music ends with the cover; the first page starts the story's own.
    if (sound && !m_CurCoverBGM.empty() && sound->IsPlayingBGM(m_CurCoverBGM)) sound->StopBGM();
    m_CurCoverBGM.clear();
    if (GameObject* cover = m_CoverObj.get()) cover->SetActive(false);
    StorySceneManager* scene = CurStoryScene();
    if (!scene) return;
    // The cover's flag and its stage entry are cleared before SetStoryStart, so the first page no
    // longer finds a cover standing.
    scene->isOnCoverPage = false;
    scene->stage.objects.erase("Cover");
    if (root && root->pageEffectManager) root->pageEffectManager->StartEffect(RPageEffectManager::eEffectType::FadeIn);
    scene->SetStoryStart();
}

void SkipBtnManager::UseSkipBtn(bool isUse) {
    if (GameObject* btn = btnObj.get()) btn->SetActive(isUse);
}

// The button shows only if the story data reports an end state for the running file; without story
// data it is hidden.
void SkipBtnManager::CheckUseSkip() {
    StoryData* story = StoryModel();
    UseSkipBtn(story && story->GetStoryEndState(story->storyResourceData().fileName));
}

bool SkipBtnManager::IsShown() const {
    const GameObject* btn = btnObj.get();
    return btn && btn->activeSelf();
}

}  // namespace hl
