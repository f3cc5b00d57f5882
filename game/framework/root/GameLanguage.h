// GameLanguage: the game's language (GameBase.m_Lang, a language name) as a SystemLanguage,
// for the helpers of Global_Base. English when no root object is there or the name is unknown.
#pragma once
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace hl {

SystemLanguage GameLanguage();
// The folder of the language's tables and texts: "TW" for Traditional Chinese, else "EN" (the
// game speaks no other language).
std::string GameLanguageFolder();

}  // namespace hl
