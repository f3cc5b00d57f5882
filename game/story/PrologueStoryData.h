// PrologueStoryData: one caption row of the prologue's caption tables, and the caption steps
// the three caption players share (start captions, end captions, the nineteen captions).
//
// Rules: a caption is a label and a tween at the same position of two template arrays; showing
// one lengthens its tween by the row's delayTime for as long as the tween lives, so a position
// used again lasts longer again. A position the arrays do not hold is a data error: logged,
// nothing shown.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/framework/vocabulary/RowMembers.h"

namespace hl {

struct PrologueStoryData {
    std::string Ment;
    int MentPosIndex = 0;
    std::string ObjectType;
    std::string EffectPlay = "true";
    std::string isResetMent = "false";
    float delayTime = 0;
    std::string bgType = "basicBG";
    int FontSize = 40;

    static const RowMembers<PrologueStoryData>& RecordMembers() {
        static const auto type = RowMembers<PrologueStoryData>("PrologueStoryData")
                                     .Field("Ment", &PrologueStoryData::Ment)
                                     .Field("MentPosIndex", &PrologueStoryData::MentPosIndex)
                                     .Field("ObjectType", &PrologueStoryData::ObjectType)
                                     .Field("EffectPlay", &PrologueStoryData::EffectPlay)
                                     .Field("isResetMent", &PrologueStoryData::isResetMent)
                                     .Field("delayTime", &PrologueStoryData::delayTime)
                                     .Field("bgType", &PrologueStoryData::bgType)
                                     .Field("FontSize", &PrologueStoryData::FontSize);
        return type;
    }
};

namespace PrologueCaptions {

inline constexpr const char* START_STORY = "Datas/{0}/PrologueData/PrologueStartStory";
inline constexpr const char* END_STORY = "Datas/{0}/PrologueData/PrologueEndStory";
inline constexpr const char* NINETEEN_STORY = "Datas/{0}/PrologueData/PrologueNineteenStory";

// The rows of a caption table in the game's language folder.
std::vector<PrologueStoryData> ReadRows(const char* pattern);
// "true" in any letter case.
bool IsTrue(const std::string& text);
// Hides the object of every caption tween.
void HideAll(const std::vector<Ref<Tweener>>& tweens);
// Shows the row's caption at its position (with its font size when given) and returns the
// tween now playing; nothing when the row has no text or the position is not in the arrays.
Tweener* Show(const std::vector<Ref<Label>>& labels, const std::vector<Ref<Tweener>>& tweens,
              const PrologueStoryData& row, std::optional<int> fontSize = std::nullopt);
}  // namespace PrologueCaptions

}  // namespace hl
