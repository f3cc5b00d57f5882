// The end captions and the language logo.
#include "game/story/PrologueMentUnit.h"

#include "engine/core/Log.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/story/ObjectManager.h"

namespace hl {

namespace Captions = PrologueCaptions;

// The tap area's Button finds the handler by this string, so it must stay the same as the name
// that the scene passes to TapArea.
PrologueMentUnit::PrologueMentUnit() { RegisterMethod("OnNextForce", &PrologueMentUnit::OnNextForce); }

void PrologueMentUnit::OnEnable() {
    m_StoryDataList = Captions::ReadRows(Captions::END_STORY);
    Captions::HideAll(mentTweener);
    for (auto& obj : Objs)
        if (GameObject* o = obj.get()) o->SetActive(false);
    StartStep(StartAfterDelay());
}

Step PrologueMentUnit::StartAfterDelay() {
    co_await WaitSeconds{startDelayTime};
    SetCurData();
}

// Plays the row at m_CurStoryIndex. A reset row goes through OnFinishCurData straight back into
// this method, so a run of reset rows is used up in one call, nested one level deeper per row,
// until a row without the flag or the table's end.
void PrologueMentUnit::SetCurData() {
    const size_t at = static_cast<size_t>(m_CurStoryIndex);
    if (m_CurStoryIndex < 0 || at >= m_StoryDataList.size()) {
        Finish();
        return;
    }
    const PrologueStoryData& row = m_StoryDataList[at];
    if (!row.ObjectType.empty()) {
        const auto type = ParseEnum<eObjType>(row.ObjectType);
        // A name that does not parse becomes Objs.size(), which fails the range test below; the
        // error is logged and the rest of the row still plays.
        const size_t index = type ? static_cast<size_t>(*type) : Objs.size();
        if (GameObject* o = index < Objs.size() ? Objs[index].get() : nullptr)
            o->SetActive(true);
        else
            Log::Error("End caption object " + row.ObjectType + " is not in the template");
    }
    if (Captions::IsTrue(row.isResetMent)) {
        Captions::HideAll(mentTweener);
        OnFinishCurData();
        return;
    }
    if (Tweener* shown = Captions::Show(mentLabel, mentTweener, row)) m_CurTweener = shown;
}

void PrologueMentUnit::OnNextForce() {
    // No tweener is set until a caption has been shown, so a tap during the first start delay
    // skips nothing.
    if (m_CurTweener) OnFinishCurData();
}

void PrologueMentUnit::OnFinishCurData() {
    ++m_CurStoryIndex;
    SetCurData();
}

void PrologueMentUnit::Finish() {
    Captions::HideAll(mentTweener);
    // Without a target or a message the captions just hide.
    if (GameObject* target = endCallObj.get(); target && !endCallMessage.empty()) target->SendMessage(endCallMessage);
    gameObject()->SetActive(false);
}

void PrologueLogo_Global::OnEnable() {
    SetBundleImage(m_Sprite.get(), SaveText::Format(LOGO_NAME, {Global_Base::GetLanguageFileString()}),
                   BundleTypes::BundleName::prologue);
}

}  // namespace hl
