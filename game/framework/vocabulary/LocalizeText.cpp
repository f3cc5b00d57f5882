// LocalizeText: captions by key from the localization table of the game language.
#include "game/framework/vocabulary/LocalizeText.h"

#include "engine/core/Engine.h"
#include "engine/text/Localization.h"

namespace hl {

std::string LocalizeText(const std::string& key) {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? Localization::Of(*engine).Get(key) : key;
}

}  // namespace hl
