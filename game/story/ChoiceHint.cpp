// ChoiceHint: icon, name and retention report of a boy's hint.
#include "game/story/ChoiceHint.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/CharacterData.h"
#include "game/story/ScriptData.h"

namespace hl::ChoiceHint {

std::string IconName(CommonDefine::eCharacterType boy) { return "item_p9_" + std::to_string(EnumValue(boy) + 1); }

std::string BoyHintName(CommonDefine::eCharacterType boy) {
    CharacterData* looks = CharacterModel();
    return SaveText::Format(LocalizeText("BOY_HINT"), {looks ? looks->GetBoyName(boy) : ""});
}

bool HasHintAdjust(CommonDefine::eCharacterType boy) {
    CharacterData* looks = CharacterModel();
    if (!looks) return false;
    // The record holds the member's JSON text: an empty string is two quotes.
    std::string text = looks->GetCharacterInfo(boy).HintAdjust;
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return !text.empty();
}

void SendRetention(const std::string& eventName) { Log::Info("SendRetention : " + eventName); }

}  // namespace hl::ChoiceHint
