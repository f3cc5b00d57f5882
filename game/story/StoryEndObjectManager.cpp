// StoryEndObjectManager: the queue and its panels; the panels' labels, figures and buttons.
#include "game/story/StoryEndObjectManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"
#include "game/playerdata/DataManager.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eGoodsType = CommonDefine::eGoodsType;
using eScene = CommonDefine::eScene;
using S = CommonDefine::eScriptType;

// One shared flag, not a counter: a single false lifts the block however many panels have set it.
// That is why StoryEndObjectController::OnDisable checks for other panels before clearing it.
void BlockBackKey(bool isBlocked) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->backManager) root->backManager->isDontUseESC = isBlocked;
}

void PlayEffect(const std::string& name) {
    if (AudioSystem* audio = AudioSystem::Find(); audio && !name.empty()) audio->PlaySound(name);
}

void SetLabel(Label* label, const std::string& text) {
    if (label) label->SetText(text);
}
void ShowObject(Component* c, bool isShown) {
    if (c) c->gameObject()->SetActive(isShown);
}
// An index past the scene's list gives nullptr, which SetLabel and ShowObject both ignore, so a
// panel with fewer labels shows less instead of failing.
Label* LabelAt(const std::vector<Ref<Label>>& labels, size_t i) { return i < labels.size() ? labels[i].get() : nullptr; }

RunningStory Running() { return CurRunningStory(); }

std::string BoyNumber(eCharacterType boy) { return std::to_string(EnumValue(boy)); }

bool IsEnglish() { return GameLanguage() == SystemLanguage::English; }

// Leaves the story for another scene: the file is marked seen first.
void LeaveStoryFor(eScene scene) {
    BlockBackKey(false);
    if (StorySceneManager* story = CurStoryScene()) story->EndStory(false);
    // Raising a real scene makes EventCloseEndObject drop the panels still queued, settle the
    // story and change to that scene.
    EventManager::EVENT_STORY_END_OBJECT_CLOSE.Raise(scene);
}
}  // namespace

// ---- panels

void StoryEndObjectController::OnOkBtn() { EventManager::EVENT_STORY_END_OBJECT_CLOSE.Raise(eScene::Undefine); }

void StoryEndObjectController::OnEnable() { BlockBackKey(true); }

// Lifts the back-key block only when no other end panel is up. As one panel replaces another, the
// new one may set the block before the old one is disabled; without the search, the old one's exit
// would unblock the key under the new panel.
void StoryEndObjectController::OnDisable() {
    // The next panel may already be up beside this one, which is being destroyed (and no
    // longer knows its parent).
    StorySceneManager* scene = CurStoryScene();
    StoryEndObjectManager* mng = scene ? scene->storyEndObjMng.get() : nullptr;
    if (GameObject* parent = mng ? mng->endObjRoot.get() : nullptr) {
        for (const auto& child : parent->children()) {
            // Panels that are being destroyed or are inactive don't count, or they would hold the
            // block after the last visible panel has closed.
            if (child.get() == gameObject() || child->IsPendingDestroy() || !child->activeInHierarchy()) continue;
            if (child->GetComponent<StoryEndObjectController>()) return;
        }
    }
    BlockBackKey(false);
}

// The base call must stay: it sets the back-key block, which this override would otherwise lose.
void StoryEndGetGoldPop::OnEnable() {
    StoryEndObjectController::OnEnable();
    PlayEffect("effect_gold");
}

void StoryEndGetGoldPop::SetGetGold(const std::string& gold) {
    SetBundleImage(goldIconSprite.get(), GOLD_ICON, BundleTypes::BundleName::Global_Image, true);
    SetLabel(goldCountLabel.get(), gold);
    SetLabel(goldDescLabel.get(), SaveText::Format(LocalizeText("GET_GOLD_VALUE_ALERT"), {gold}));
}

void StoryEndGotyaTicketPop::Start() { PlayEffect("effect_openmarble"); }

// Listed types give false, and SetTicketPop negates the answer, so a listed type shows the button
// and an unlisted one hides it. Change the two together or the button flips for every type.
bool StoryEndGotyaTicketPop::isUseChangeSceneBtn(CommonDefine::eScriptType scriptType) const {
    for (S listed : notUseSceneBtnScriptType)
        if (listed == scriptType) return false;
    return true;
}

void StoryEndGotyaTicketPop::SetTicketPop(const std::string& count, CommonDefine::eScriptType scriptType) {
    SetBundleImage(ticketIconSprite.get(), TICKET_ICON, BundleTypes::BundleName::Global_Image, true);
    SetLabel(ticketCountLabel.get(), "+" + count);
    SetLabel(ticketInfoLabel.get(), LocalizeCount("GET_GOTYA_TICKET_DESC", SaveText::ToInt(count)));
    // The listed types are the ones that offer the way to the gacha.
    if (GameObject* btn = changeSceneBtn.get()) btn->SetActive(!isUseChangeSceneBtn(scriptType));
    // Laid out after the button is switched on or off, because that changes how many buttons there
    // are to place.
    if (Grid* grid = btnGrid.get()) grid->Reposition();
}

void StoryEndGotyaTicketPop::OnGoToGotyaPage() { EventManager::EVENT_STORY_END_OBJECT_CLOSE.Raise(eScene::Scene_Gotya); }

void StorySpinOffObject::OpenBoySpinOff(CommonDefine::eCharacterType boy, int index) {
    if (CharacterData* looks = CharacterModel()) looks->SaveSpinOffOpenStory(boy, index);
}

// Relies on the boys having the enum values 0 to 5. A further boy needs this bound raised, since
// the loop doesn't use kBoys.
void StorySpinOffObject::AllBoySpinOffStory(int index) {
    for (int b = 0; b < 6; ++b) OpenBoySpinOff(static_cast<eCharacterType>(b), index);
}

void StorySpinOffObject::DoRewardSpinOffCloth(CommonDefine::eCharacterType boy) {
    if (CharacterData* looks = CharacterModel()) looks->SetBoyHaveItem(boy, CommonDefine::eBoyLookType::SpinOffLook, 1);
}

// Opening the spin-off happens as the panel is filled, not when its button is pressed, so a player
// who just closes the panel has it too.
void StorySpinOffObject::SetSpinOffObj(CommonDefine::eCharacterType boy, CommonDefine::eScriptType scriptType) {
    m_CurDateBoyType = boy;
    // An episode or competition opens index 0 for this one boy; a happy ending opens index 1 for
    // all six and gives this boy the spin-off look. Other types open nothing, though the panel
    // still shows its text.
    if (scriptType == S::Episode || scriptType == S::Competition) {
        OpenBoySpinOff(boy, 0);
    } else if (scriptType == S::HappyEnding) {
        AllBoySpinOffStory(1);
        DoRewardSpinOffCloth(boy);
    }
    // Picks the wording and is one behind the number in the item key: a happy ending uses
    // SPINOFF_OPEN_MENT_1 with SPINOFF_ITEM_2, any other type SPINOFF_OPEN_MENT_0 with
    // SPINOFF_ITEM_1.
    const int f = scriptType == S::HappyEnding ? 1 : 0;
    if (CharacterData* looks = CharacterModel())
        looks->spinoffMent = LocalizeText(SaveText::Format("SPINOFF_OPEN_MENT_{0}", {std::to_string(f)}));
    const std::string name = LocalizeText(SaveText::Format("BOY_NAME_{0}", {BoyNumber(boy)}));
    // "Ren's Spin-off Story 1": the story is his, in the words of each language.
    const std::string item = SaveText::Format(LocalizeText("SPINOFF_ITEM_OF"),
                                              {name, LocalizeText(SaveText::Format("SPINOFF_ITEM_{0}", {std::to_string(f + 1)}))});
    SetLabel(LabelAt(labelArr, 1), SaveText::Format(LocalizeText("SPIN_OFF_POP_DESC"), {item}));
    // English has its own name and title labels, and exactly one of the two sets is visible. The
    // description, labelArr[1], belongs to both and is not switched.
    const bool english = IsEnglish();
    SetLabel(english ? LabelAt(labelArr_En, 0) : LabelAt(labelArr, 0), name);
    ShowObject(LabelAt(labelArr, 0), !english);
    ShowObject(m_TitleLabel.get(), !english);
    ShowObject(LabelAt(labelArr_En, 0), english);
    ShowObject(LabelAt(labelArr_En, 1), english);
    CreateBoy(boy);
}

void StorySpinOffObject::CreateBoy(CommonDefine::eCharacterType boy) {
    if (BoyObjectUnit* unit = PlaceBoyFigure(boyRoot.get(), boy)) unit->SetEmotion(0);
}

void StorySpinOffObject::OnGoSpinOffPage() {
    // The boy travels to the next scene through CharacterData, because the close event carries
    // only the scene.
    if (CharacterData* looks = CharacterModel()) looks->hisRoomCharacter(m_CurDateBoyType);
    LeaveStoryFor(eScene::Scene_HisRoom);
}

// The date boy is stored as soon as the panel is filled, so OnGoDatePage has only to name the
// scene.
void StoryDateObject::SetDateObj(CommonDefine::eCharacterType boy) {
    if (CharacterData* looks = CharacterModel()) looks->selectDateBoy(boy);
    m_CurDateBoyType = boy;
    const std::string name = LocalizeText(SaveText::Format("BOY_NAME_{0}", {BoyNumber(boy)}));
    Label* nameLabel = LabelAt(labelArr, static_cast<size_t>(eLabel::Name));
    SetLabel(m_NameLabel_En.get(), name);
    SetLabel(nameLabel, name);
    const bool english = IsEnglish();
    ShowObject(nameLabel, !english);
    ShowObject(m_NameLabel_En.get(), english);
    SetLabel(LabelAt(labelArr, static_cast<size_t>(eLabel::dateMent)),
             LocalizeText(SaveText::Format("DATE_TEXT_BOY_{0}", {BoyNumber(boy)})));
    CreateBoy(boy);
}

void StoryDateObject::CreateBoy(CommonDefine::eCharacterType boy) { PlaceBoyFigure(boyRoot.get(), boy); }

void StoryDateObject::OnGoDatePage() { LeaveStoryFor(eScene::Scene_SelectDate); }

// ---- like-point panel

void LikePointUpUnit::SetUnit(CommonDefine::eCharacterType boyType, int pointValue) {
    // A gain recorded without a character is shown under the boy of the current story. Without a
    // story model the type stays Undefine and goes into the picture name as it is.
    if (boyType == eCharacterType::Undefine)
        if (StoryData* story = StoryModel()) boyType = story->curStoryBoy();
    SetGlobalImage(boySprite.get(), SaveText::Format(PROFILE_SPRITE_HEADER, {EnumName(boyType)}));
    SetLabel(pointLabel.get(), std::to_string(pointValue));
}

// Caps the number shown for normal dates at 30 on a first reading and at 20 once the reward was
// granted. A NormalDate_1 gain of 50 shows as 30, then 20, and a gain of 10 shows as 10 both
// times; a SpecialDate_1 gain of 50 shows as 50.
int LikePointUpObject::ShownPoint(CommonDefine::eScriptType scriptType, bool isGrantedBefore, int gain) {
    if (scriptType != S::NormalDate_1 && scriptType != S::NormalDate_2) return gain;
    return std::min(gain, isGrantedBefore ? 20 : 30);
}

// Taps are refused until ColliderTimerCheck has waited colliderFalseSec, so a tap left over from
// reading the story can't close the panel at once.
void LikePointUpObject::OnEnable() {
    StoryEndObjectController::OnEnable();
    isColliderEnable = false;
    StartStep(ColliderTimerCheck());
}

Step LikePointUpObject::ColliderTimerCheck() {
    co_await WaitSeconds{colliderFalseSec};
    isColliderEnable = true;
}

void LikePointUpObject::ResetUnitRoot() { DestroyChildren(unitRoot.get()); }

// Rebuilds the panel from the gains recorded for the running story. Old units are destroyed first,
// so a second call doesn't double the rows.
void LikePointUpObject::InitObj() {
    if (Collider* tap = nextCollider.get()) tap->SetEnabled(true);
    ResetUnitRoot();
    if (GameObject* active = activeRoot.get()) active->SetActive(true);
    StoryData* story = StoryModel();
    GameObject* root = unitRoot.get();
    const LikePointUpUnit* templ = pointUpUnit.get();
    if (story && root && templ) {
        const RunningStory running = Running();
        // Read while the panel is up, before UpdateLikePointValue raises the flag for this
        // reading, so it tells whether an earlier reading was granted.
        const bool granted = story->IsAlreadyGetRewardItem(running.type, running.row.StoryKey, eGoodsType::LikePoint);
        for (const LikePointInfo& gain : story->GetStoryLikePointList(running.type, running.row.StoryKey)) {
            GameObject* copy = PlaceCopy(*templ->gameObject(), root);
            if (gain.likePoint <= 0) continue;
            if (auto* unit = copy->GetComponent<LikePointUpUnit>())
                unit->SetUnit(gain.characterType, ShownPoint(running.type, granted, gain.likePoint));
        }
    }
    // The grid is arranged once all the copies are in place; doing it earlier would leave the
    // later ones out.
    if (Grid* grid = unitGrid.get()) grid->Reposition();
    PlayEffect(soundEffectName);
}

// Closes once only: the flag drops before the event is raised, so a second quick tap does nothing.
// A repeated close event would skip the next panel in the queue.
void LikePointUpObject::OnClosePointUpObj() {
    if (!isColliderEnable) return;
    isColliderEnable = false;
    if (Collider* tap = nextCollider.get()) tap->SetEnabled(false);
    if (GameObject* active = activeRoot.get()) active->SetActive(false);
    OnOkBtn();
}

// ---- the manager

StoryEndObjectManager::StoryEndObjectManager() {
    // OpenEndObjByList calls these by name through SendMessage, so each string must match the one
    // queued in CheckAndCreateLastObject letter for letter, including the small "o" in
    // "CreateDateobj".
    RegisterMethod("CreateLikePointObj", &StoryEndObjectManager::CreateLikePointObj);
    RegisterMethod("CreateGoldObj", &StoryEndObjectManager::CreateGoldObj);
    RegisterMethod("CreateGotyaObj", &StoryEndObjectManager::CreateGotyaObj);
    RegisterMethod("CreateSpinOffObj", &StoryEndObjectManager::CreateSpinOffObj);
    RegisterMethod("CreateDateobj", &StoryEndObjectManager::CreateDateobj);
}

// Paired with OnDisable: the panels' close event reaches the queue only while this component is
// enabled.
void StoryEndObjectManager::OnEnable() {
    EventManager::EVENT_STORY_END_OBJECT_CLOSE.Subscribe(this, &StoryEndObjectManager::EventCloseEndObject);
}

void StoryEndObjectManager::OnDisable() {
    EventManager::EVENT_STORY_END_OBJECT_CLOSE.Unsubscribe(this, &StoryEndObjectManager::EventCloseEndObject);
}

StoryEndObjectManager::eCharacterType StoryEndObjectManager::StringToCharacterType(const std::string& text) {
    return text.empty() ? eCharacterType::Undefine : ParseEnumOr(text, eCharacterType::Undefine);
}

// One missing look is enough for false, and so is missing character data. CheckAndCreateLastObject
// then still offers the date panel.
bool StoryEndObjectManager::IsHaveAllCoupleLook(eCharacterType boy) {
    CharacterData* looks = CharacterModel();
    if (!looks) return false;
    for (int i = 0; i < COUPLE_LOOK_COUNT; ++i)
        if (!looks->IsHaveBoyItem(boy, CommonDefine::eBoyLookType::CoupleLook, i)) return false;
    return true;
}

// Fills the queue in the order the panels appear: like points, gold, tickets, spin-off, date. A
// story with 100 gold, no like points or tickets and a SpinOffBoy shows the gold panel, then the
// spin-off panel. A forced ending showing queues none of them.
void StoryEndObjectManager::CheckAndCreateLastObject() {
    m_EndObjCallFuncList.clear();
    StoryData* story = StoryModel();
    const RunningStory running = Running();
    const std::string& key = running.row.StoryKey;
    if (story && !story->isShowEndingStoryForce()) {
        if (!story->GetStoryLikePointList(running.type, key).empty()) m_EndObjCallFuncList.push_back("CreateLikePointObj");
        if (story->GetScriptGold(running.type, key) > 0) m_EndObjCallFuncList.push_back("CreateGoldObj");
        // The flag is raised when tickets are paid, so a story whose tickets were already granted
        // doesn't announce them again.
        if (!story->IsAlreadyGetRewardItem(running.type, key, eGoodsType::GotyaTicket) &&
            story->GetScriptGotyaTicket(running.type, key) > 0)
            m_EndObjCallFuncList.push_back("CreateGotyaObj");
        if (!running.row.SpinOffBoy.empty()) m_EndObjCallFuncList.push_back("CreateSpinOffObj");
        if (!running.row.DateBoy.empty() && !IsHaveAllCoupleLook(StringToCharacterType(running.row.DateBoy)))
            m_EndObjCallFuncList.push_back("CreateDateobj");
    }
    // Stands outside the check for a forced showing, so the album hint and the waiting place are
    // set in that case too.
    if (!running.row.AlbumInduceIndex.empty()) {
        DataManager* data = DataManager::Find();
        if (UIData* ui = data ? data->UIdata.get() : nullptr) {
            ui->lastWaitRoomType(UIData::eWaitPlaceType::MyRoom);
            ui->albumInduceIndex = SaveText::ToInt(running.row.AlbumInduceIndex);
        }
    }
    OpenEndObjByList();
}

void StoryEndObjectManager::OpenEndObjByList() {
    StorySceneManager* scene = CurStoryScene();
    // EventCloseEndObject comes here only with panels left, so on its route this branch isn't
    // taken. It serves a story that had nothing to show: the story is closed without
    // UpdateStoryPoint and nothing is paid.
    if (m_EndObjCallFuncList.empty()) {
        if (scene) {
            scene->InitForNexStory();
            scene->EndStory(true);
        }
        return;
    }
    ResetRoot();
    // Copied, not referenced, because pop_front destroys the string. The entry is removed before
    // the panel is made, so the queue holds only what is still to come.
    const std::string next = m_EndObjCallFuncList.front();
    m_EndObjCallFuncList.pop_front();
    gameObject()->SendMessage(next);
}

// A plain close with panels left just opens the next one. The last close, or any close that names
// a scene, settles the story: everything is paid in one go at that point, not panel by panel.
void StoryEndObjectManager::EventCloseEndObject(CommonDefine::eScene changeScene) {
    StorySceneManager* scene = CurStoryScene();
    if (changeScene == eScene::Undefine && !m_EndObjCallFuncList.empty()) {
        OpenEndObjByList();
        return;
    }
    // Leaving for another scene drops the unseen panels but not their contents, since
    // UpdateStoryPoint pays from the story's records and not from this queue.
    m_EndObjCallFuncList.clear();
    if (scene) {
        // Payment must come first, as InitForNexStory clears the amounts it reads.
        scene->UpdateStoryPoint();
        scene->InitForNexStory();
    }
    if (changeScene == eScene::Undefine) {
        if (scene) scene->EndStory(true);
        return;
    }
    GameBase* root = GameBase::FindInstance();
    if (root && root->sceneManager) root->sceneManager->OnChangeScene(changeScene, true);
}

void StoryEndObjectManager::ResetRoot() { DestroyChildren(endObjRoot.get()); }

// The enum value is the index into endObjArr, so the scene's list must keep the order of eEndObj.
// A short list, an empty slot or a missing root gives a warning and nullptr.
StoryEndObjectController* StoryEndObjectManager::GetCreateStoryEndObj(eEndObj type) {
    const auto at = static_cast<size_t>(type);
    const StoryEndObjectController* templ = at < endObjArr.size() ? endObjArr[at].get() : nullptr;
    GameObject* root = endObjRoot.get();
    if (!templ || !root) {
        Log::Warning("StoryEndObjectManager: no end panel template " + std::to_string(at));
        return nullptr;
    }
    return PlaceCopy(*templ->gameObject(), root)->GetComponent<StoryEndObjectController>();
}

void StoryEndObjectManager::CreateLikePointObj() {
    // dynamic_cast passes nullptr through, so this one test covers both a missing template and a
    // template of another panel type. The other Create methods rely on the same thing.
    if (auto* panel = dynamic_cast<LikePointUpObject*>(GetCreateStoryEndObj(eEndObj::likePointObj))) panel->InitObj();
}

void StoryEndObjectManager::CreateGoldObj() {
    StoryData* story = StoryModel();
    const RunningStory running = Running();
    auto* panel = dynamic_cast<StoryEndGetGoldPop*>(GetCreateStoryEndObj(eEndObj::getGoldObj));
    // The amount can still be read here because the records are reset only after the last panel
    // closes.
    if (panel && story) panel->SetGetGold(std::to_string(story->GetScriptGold(running.type, running.row.StoryKey)));
}

void StoryEndObjectManager::CreateGotyaObj() {
    // The story's ticket flag is set by the grant, so a reading left here keeps its ticket.
    StoryData* story = StoryModel();
    const RunningStory running = Running();
    auto* panel = dynamic_cast<StoryEndGotyaTicketPop*>(GetCreateStoryEndObj(eEndObj::getGotyaTicket));
    if (panel && story)
        panel->SetTicketPop(std::to_string(story->GetScriptGotyaTicket(running.type, running.row.StoryKey)), running.type);
}

void StoryEndObjectManager::CreateSpinOffObj() {
    const RunningStory running = Running();
    // An empty or unknown SpinOffBoy turns into Undefine in StringToCharacterType; the queue check
    // has already ruled out the empty one.
    if (auto* panel = dynamic_cast<StorySpinOffObject*>(GetCreateStoryEndObj(eEndObj::spinOff)))
        panel->SetSpinOffObj(StringToCharacterType(running.row.SpinOffBoy), running.type);
}

void StoryEndObjectManager::CreateDateobj() {
    const RunningStory running = Running();
    if (auto* panel = dynamic_cast<StoryDateObject*>(GetCreateStoryEndObj(eEndObj::date)))
        panel->SetDateObj(StringToCharacterType(running.row.DateBoy));
}

}  // namespace hl
