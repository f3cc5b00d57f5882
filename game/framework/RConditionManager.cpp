#include "game/framework/RConditionManager.h"

#include "engine/core/Engine.h"
#include "game/framework/DateText.h"

namespace hl {

std::string RConditionManager::curServerTime() const { return FormatDateText(Engine::Current().wallClock().Now()); }

}  // namespace hl
