// LocalizeText: captions by key, until the localization table answers them.
#include "game/framework/LocalizeText.h"

namespace hl {

std::string LocalizeText(const std::string& key) { return key; }

}  // namespace hl
