// The caption steps of the prologue's caption players.
#include "game/story/PrologueStoryData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/story/ObjectManager.h"

namespace hl::PrologueCaptions {

// The pattern's {0} takes the language folder, so each language reads its own table.
std::vector<PrologueStoryData> ReadRows(const char* pattern) {
    return XmlParser::Read<PrologueStoryData>(SaveText::Format(pattern, {GameLanguageFolder()}));
}

bool IsTrue(const std::string& text) { return SaveText::ToBool(text); }

// Refs that hold nothing are skipped. Only the objects are switched off; a duration lengthened by
// Show stays as it is.
void HideAll(const std::vector<Ref<Tweener>>& tweens) {
    for (const auto& t : tweens)
        if (Tweener* tween = t.get()) tween->gameObject()->SetActive(false);
}

Tweener* Show(const std::vector<Ref<Label>>& labels, const std::vector<Ref<Tweener>>& tweens,
              const PrologueStoryData& row, std::optional<int> fontSize) {
    if (row.Ment.empty()) return nullptr;
    const int at = row.MentPosIndex;
    // With three labels, 0 to 2 find one, while -1 and 3 give nullptr. The tweens are checked
    // apart, since the two arrays may differ in length.
    Label* label = at >= 0 && static_cast<size_t>(at) < labels.size() ? labels[static_cast<size_t>(at)].get() : nullptr;
    Tweener* tween = at >= 0 && static_cast<size_t>(at) < tweens.size() ? tweens[static_cast<size_t>(at)].get() : nullptr;
    if (!label || !tween) {
        Log::Error("Prologue caption position " + std::to_string(at) + " is not in the template");
        return nullptr;
    }
    label->SetText(row.Ment);
    if (fontSize) label->SetFontSize(*fontSize);
    tween->gameObject()->SetActive(true);
    // Added to the current value: a duration of 1 with a delayTime of 0.5 becomes 1.5, then 2 on
    // the next use. It comes before the restart, so the new run starts with it.
    tween->duration += row.delayTime;
    RestartTween(tween);
    return tween;
}

}  // namespace hl::PrologueCaptions
