// The bubble script's steps.
#include "game/story/StoryBubbleScript.h"

#include "engine/core/Log.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/TableText.h"
#include "game/story/StoryObjectManager.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace {
// The number texts may carry the double quotes of the table they were copied from.
std::string Unquoted(const std::string& text) { return TableText::TrimQuotes(text); }
}  // namespace

// Every field is text, so flags, numbers and enum names are converted only when SetData applies a
// step. The table is built on the first call and shared by later ones.
const RowMembers<StoryBubbleInfo>& StoryBubbleInfo::RecordMembers() {
    using R = StoryBubbleInfo;
    static const auto type = RowMembers<R>("StoryBubbleInfo")
                                 .Field("BubbleType", &R::BubbleType)
                                 .Field("Script", &R::Script)
                                 .Field("SFX", &R::SFX)
                                 .Field("BubblePosType", &R::BubblePosType)
                                 .Field("isClearBubbles", &R::isClearBubbles)
                                 .Field("FontSize", &R::FontSize)
                                 .Field("BubbleScale", &R::BubbleScale)
                                 .Field("ObjectType", &R::ObjectType)
                                 .Field("isUseCamEffect", &R::isUseCamEffect);
    return type;
}

// Fills the picture and the text separately, so a slot that lacks one of them still gets the
// other. The type goes straight into the sprite name, Orange giving prologue_txtbox_Orange, and is
// not checked against eBubbleType here.
void BubbleScriptUnit::SetBubble(const std::string& script, const std::string& bubbleType, float scale, int fontSize) {
    if (Sprite* bubble = bubbleSprite.get()) {
        SetBundleImage(bubble, SaveText::Format(BUBBLE_SPRITE, {bubbleType}), BundleTypes::BundleName::prologue);
        bubble->gameObject()->localScale = {scale, scale};
    }
    if (Label* label = scriptLabel.get()) {
        label->SetText(script);
        label->SetFontSize(fontSize);
    }
}

StoryBubbleScript::StoryBubbleScript() {
    RegisterMethod("SetBubbleScript", &StoryBubbleScript::SetBubbleScript);
    RegisterMethod("OnNextBtn", &StoryBubbleScript::OnNextBtn);
    RegisterMethod("OnEndVisibleTweener", &StoryBubbleScript::OnEndVisibleTweener);
}

// The sense is turned round: holding the page means switching its tap area off. Without a current
// story scene this does nothing.
void StoryBubbleScript::HoldPage(bool hold) {
    if (StorySceneManager* scene = CurStoryScene()) scene->SetNextPageColliderEnable(!hold);
}

// Everything left on screen is hidden before the first step is applied, and that step shows at
// once, without waiting for a tap.
void StoryBubbleScript::SetBubbleScript(const std::string& fileName) {
    m_BubbleInfoList =
        XmlParser::Read<StoryBubbleInfo>(SaveText::Format(BUBBLE_STORY_PATH, {fileName, GameLanguageFolder()}));
    m_CurIndex = 0;
    InitObj();
    InitObjArr();
    if (m_BubbleInfoList.empty()) {
        // Not from inside the page dispatch that made this object: from the next frame.
        StartStep(PassEmptyScript());
        return;
    }
    SetData();
    HoldPage(true);
    StartStep(HoldAgainNextFrame());
}

Step StoryBubbleScript::HoldAgainNextFrame() {
    // A page object of the page before lets the tap area go when it is removed, at the end of
    // the frame this script began in; the script holds the page again after that.
    co_await NextFrame{};
    // A script that has ended by now has already let the page go; holding it again would leave the
    // next page without its tap area.
    if (!isEnd) HoldPage(true);
}

Step StoryBubbleScript::PassEmptyScript() {
    co_await NextFrame{};
    EndScript();
}

// Covers removal before the last step. After the end the page may already be held by something
// else, so it must not be released a second time.
void StoryBubbleScript::OnDisable() {
    if (!isEnd) HoldPage(false);
}

void StoryBubbleScript::InitObj() {
    SetUnitVisible(0, true);
    if (Tweener* clear = bubbleClearTweener.get()) {
        clear->SetEnabled(false);
        clear->ResetToBeginning();
    }
}

void StoryBubbleScript::InitObjArr() {
    for (auto& obj : ObjArr)
        if (GameObject* o = obj.get()) o->SetActive(false);
}

// With hideAll the slot number is ignored. Without it the slot is only ever switched on and the
// others stay as they are; a number outside the array does nothing.
void StoryBubbleScript::SetUnitVisible(int slot, bool hideAll) {
    if (hideAll) {
        for (auto& unit : bubbleUnitArr)
            if (BubbleScriptUnit* u = unit.get()) u->gameObject()->SetActive(false);
        return;
    }
    if (slot < 0 || static_cast<size_t>(slot) >= bubbleUnitArr.size()) return;
    if (BubbleScriptUnit* u = bubbleUnitArr[static_cast<size_t>(slot)].get()) u->gameObject()->SetActive(true);
}

// Applies the step at m_CurIndex without moving the index; OnNextBtn does the moving.
void StoryBubbleScript::SetData() {
    if (m_CurIndex < 0 || static_cast<size_t>(m_CurIndex) >= m_BubbleInfoList.size()) return;
    const StoryBubbleInfo& step = m_BubbleInfoList[static_cast<size_t>(m_CurIndex)];
    if (SaveText::ToBool(step.isClearBubbles)) {
        if (Tweener* clear = bubbleClearTweener.get()) clear->PlayForward();
        // A clearing step ends here, so any sound, shake, bubble or object in the same row is not
        // used.
        return;
    }
    PlayEffectSound(step.SFX);
    if (SaveText::ToBool(step.isUseCamEffect))
        if (StorySceneManager* scene = CurStoryScene(); scene && scene->objectMng) scene->objectMng->DoCameraShake();
    // A row without a bubble type leaves every slot as it is, but its sound, shake and object
    // still take effect.
    if (!step.BubbleType.empty()) {
        const auto slot = ParseEnum<eBubblePosType>(step.BubblePosType);
        // A name that does not parse becomes the array's size, which is out of range, so it ends
        // in the same error as a slot the template lacks. Pos_3 gives 3 and needs at least four
        // units.
        const size_t at = slot ? static_cast<size_t>(*slot) : bubbleUnitArr.size();
        if (BubbleScriptUnit* unit = at < bubbleUnitArr.size() ? bubbleUnitArr[at].get() : nullptr) {
            unit->SetBubble(step.Script, step.BubbleType, SaveText::ToFloat(Unquoted(step.BubbleScale)),
                            SaveText::ToInt(Unquoted(step.FontSize)));
            SetUnitVisible(static_cast<int>(at), false);
        } else {
            Log::Error("Bubble slot " + step.BubblePosType + " is not in the template");
        }
    }
    // The quotes are taken off before the empty test, so a cell holding nothing but a pair of
    // quotes counts as no object. Objects shown here stay on through later steps, clearing ones
    // included; only InitObjArr hides them.
    if (const std::string name = Unquoted(step.ObjectType); !name.empty()) {
        const auto type = ParseEnum<eObjectType>(name);
        const size_t at = type ? static_cast<size_t>(*type) : ObjArr.size();
        if (GameObject* o = at < ObjArr.size() ? ObjArr[at].get() : nullptr)
            o->SetActive(true);
        else
            Log::Error("Bubble object " + name + " is not in the template");
    }
}

// With three steps, step 0 is already showing, two calls show steps 1 and 2, and the third brings
// the index to 3, the list's size, and ends the script. After that isEnd turns further taps away.
void StoryBubbleScript::OnNextBtn() {
    if (isEnd) return;
    // The fade's end applies the next step; a tap meanwhile would pass one over.
    if (const Tweener* clear = bubbleClearTweener.get(); clear && clear->IsRunning()) return;
    ++m_CurIndex;
    if (static_cast<size_t>(m_CurIndex) < m_BubbleInfoList.size()) {
        SetData();
        return;
    }
    EndScript();
}

// The bubbles are hidden before the fade is rewound, so the old ones do not come back into view.
// OnNextBtn then moves from the clearing step to the one after it.
void StoryBubbleScript::OnEndVisibleTweener() {
    SetUnitVisible(0, true);
    if (Tweener* clear = bubbleClearTweener.get()) clear->ResetToBeginning();
    OnNextBtn();
}

// isEnd is set first because turning the page can disable this object, and OnDisable must then
// find the script ended.
void StoryBubbleScript::EndScript() {
    isEnd = true;
    HoldPage(false);
    if (StorySceneManager* scene = CurStoryScene()) scene->OnNextEpisodePageBtn(false, -1);
}

}  // namespace hl
