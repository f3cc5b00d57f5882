// spinoff: the words of his spin-off items and stories.
#include "game/hub/SpinOffStatus.h"

#include <algorithm>

#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/StoryInfo.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/CharacterData.h"
#include "game/story/ScriptData.h"

namespace hl {

using namespace wardrobe;

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eBoyLookType = CommonDefine::eBoyLookType;

// Composes the localized sentences that tell the player how a spin-off story stands. StoryStatus
// joins two questions, whether the story is opened and whether its item is owned, and the helpers
// word the answers; RoomTip picks which story to speak of. Nothing is cached, so each call
// reflects the current save and language. Stories count from 0 in code and from 1 in the texts.
std::string SpinOffStoryNumber(int index) { return std::to_string(index + 1); }

// "Episode 8 “The Last Day of Term”", on one line.
std::string SpinOffEpisodeName(const StoryInfo& row) {
    std::string title = WithLineBreaks(row.Title);
    // The title's line breaks become spaces so that the name fits into a sentence.
    std::replace(title.begin(), title.end(), '\n', ' ');
    const std::string kind = SaveText::Format(LocalizeText("STORY_" + row.StoryType), {row.StoryNum});
    return SaveText::Format(LocalizeText("SPINOFF_EPISODE_NAME"), {kind, title});
}

// When story `index` of `boy` opens; empty when no episode opens it.
std::string SpinOffOpensWhen(eCharacterType boy, int index) {
    // Only story 0 is tied to an episode row; any other index gets the ending text without reading
    // the list.
    if (index != 0) return SaveText::Format(LocalizeText("SPINOFF_OPENS_AT_ENDING"), {SpinOffStoryNumber(index)});
    const auto rows = XmlParser::Read<StoryInfo>(SaveText::Format(StoryPaths::EPISODE_LIST, {GameLanguageFolder()}));
    for (const StoryInfo& row : rows)
        if (row.SpinOffBoy == EnumName(boy))
            return SaveText::Format(LocalizeText("SPINOFF_OPENS_AFTER"), {SpinOffStoryNumber(index), SpinOffEpisodeName(row)});
    // StoryStatus replaces this empty answer with a general tip.
    return {};
}
}  // namespace

namespace spinoff {

// Index 1 gives the key ITEM_, the boy's enum name, then _SpinOffLook_1; the accessory uses the
// same pattern with its own index.
std::string ItemName(eCharacterType boy, int index) {
    return LocalizeText(SaveText::Format("ITEM_{0}_SpinOffLook_{1}", {EnumName(boy), std::to_string(index)}));
}

bool HasStoryItem(eCharacterType boy, int index) {
    const CharacterData* looks = Looks();
    if (!looks) return false;
    return index == 0 ? looks->IsHaveSpinOffAcc(boy) : looks->IsHaveBoyItem(boy, eBoyLookType::SpinOffLook, index);
}

std::string StoryStatus(eCharacterType boy, int index) {
    const CharacterData* looks = Looks();
    const bool open = looks && looks->IsHaveSpinOffStory(boy, index);
    const bool have = HasStoryItem(boy, index);
    const std::string needs = SaveText::Format(LocalizeText("SPINOFF_NEEDS_ITEM"), {SpinOffStoryNumber(index), ItemName(boy, index)});
    // Once opened, the story is either ready or lacks only its item. While closed, the opening
    // condition comes first and the missing item, if any, follows on a second line.
    if (open) return have ? SaveText::Format(LocalizeText("SPINOFF_READY"), {SpinOffStoryNumber(index)}) : needs;
    std::string when = SpinOffOpensWhen(boy, index);
    if (when.empty()) when = LocalizeText("HIS_ROOM_TIP_3");
    return have ? when : when + "\n" + needs;
}

std::string RoomTip(eCharacterType boy) {
    const CharacterData* looks = Looks();
    for (int i = 0; i < kStoryCount; ++i)
        if (!(looks && looks->IsHaveSpinOffStory(boy, i) && HasStoryItem(boy, i))) return StoryStatus(boy, i);
    return LocalizeText("SPINOFF_ALL_READY");
}

}  // namespace spinoff

}  // namespace hl
