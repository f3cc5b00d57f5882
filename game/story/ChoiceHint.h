// ChoiceHint: what the story's hint popup, the choice overlay and the hint shop's rows share:
// a boy's hint icon, the localized name of his hint and the retention report of a purchase.
#pragma once
#include <string>

#include "game/framework/vocabulary/CommonDefine.h"

namespace hl::ChoiceHint {

// "item_p9_" followed by the boy's number (boy_1 is 1).
std::string IconName(CommonDefine::eCharacterType boy);
// The localized "BOY_HINT" with the boy's display name.
std::string BoyHintName(CommonDefine::eCharacterType boy);
// The boy's character-info record names a retention report for his hint.
bool HasHintAdjust(CommonDefine::eCharacterType boy);
// A retention report to the analytics service, which this platform does not have: the name is
// only logged.
void SendRetention(const std::string& eventName);

}  // namespace hl::ChoiceHint
