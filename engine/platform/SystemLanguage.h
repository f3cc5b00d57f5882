// SystemLanguage: the device's system language as the game sees it, read from a language code
// ("en", "zh-TW", "zh-Hant-HK", "ko_KR"). Chinese without a script or region stays Chinese;
// the game decides what that means.
#pragma once
#include <string_view>

namespace hl {

enum class SystemLanguage {
    Arabic, Chinese, ChineseSimplified, ChineseTraditional, Czech, Danish, Dutch, English, Finnish, French,
    German, Greek, Hebrew, Hungarian, Indonesian, Italian, Japanese, Korean, Norwegian, Polish, Portuguese,
    Romanian, Russian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, Unknown
};

// The language of a code: its first part (any letter case), and for Chinese its script
// (Hant, Hans) or else its region (TW, HK, MO: traditional; CN, SG: simplified).
SystemLanguage SystemLanguageFromCode(std::string_view code);
// The member name, as the log lines show it ("ChineseTraditional").
const char* SystemLanguageName(SystemLanguage language);
// The language of a member name (exact spelling); Unknown for any other text.
SystemLanguage SystemLanguageFromName(std::string_view name);

}  // namespace hl
