// GameLanguage: the game's language (GameBase.m_Lang, a language name) as a SystemLanguage,
// for the helpers of Global_Base. English when no root object is there or the name is unknown.
#pragma once
#include "engine/platform/SystemLanguage.h"

namespace hl {

SystemLanguage GameLanguage();

}  // namespace hl
