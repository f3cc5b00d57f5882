// Language codes to system languages.
#include "engine/platform/SystemLanguage.h"

#include <array>
#include <string>
#include <utility>

namespace hl {

namespace {

// Maps locale codes to languages, and languages to their names and back. A code is lowercased, its
// separators made hyphens and its encoding cut off; then Chinese is decided by its later parts and
// other languages by the kPrimary table. Lower changes ASCII letters only, so the result does not
// depend on the C locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Keys must be lower case, since they are compared with the lowered code. Chinese is absent
// because SystemLanguageFromCode settles it before searching here. Several codes may share a
// language: "iw" and "in" are older codes for Hebrew and Indonesian.
constexpr std::pair<const char*, SystemLanguage> kPrimary[] = {
    {"ar", SystemLanguage::Arabic},     {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},
    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
};

// Indexed by the enum's value, so the order must match the enumerators and Unknown must stay last.
// A surplus name does not compile, but a forgotten one leaves a null pointer at the end.
constexpr std::array<const char*, static_cast<size_t>(SystemLanguage::Unknown) + 1> kNames = {
    "Arabic",  "Chinese",   "ChineseSimplified", "ChineseTraditional", "Czech",     "Danish",  "Dutch",
    "English", "Finnish",   "French",            "German",             "Greek",     "Hebrew",  "Hungarian",
    "Indonesian", "Italian", "Japanese",         "Korean",             "Norwegian", "Polish",  "Portuguese",
    "Romanian", "Russian",  "Spanish",           "Swedish",            "Thai",      "Turkish", "Ukrainian",
    "Vietnamese", "Unknown",
};

}  // namespace

SystemLanguage SystemLanguageFromCode(std::string_view code) {
    std::string c = Lower(code);
    for (auto& ch : c)
        if (ch == '_') ch = '-';
    // Without a dot, find gives npos and substr keeps the whole text.
    c = c.substr(0, c.find('.'));  // "zh_TW.UTF-8"
    std::string primary = c.substr(0, c.find('-'));
    if (primary == "zh") {
        // Later parts: a script (four letters) or a region (two letters), in any order of care.
        SystemLanguage byRegion = SystemLanguage::Chinese;
        size_t start = c.find('-');
        // A script returns at once, while a region is only remembered, as a script may follow:
        // "zh-hk-hans" notes Traditional for "hk", then returns Simplified for "hans".
        while (start != std::string::npos) {
            size_t end = c.find('-', start + 1);
            std::string part = c.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
            if (part == "hant") return SystemLanguage::ChineseTraditional;
            if (part == "hans") return SystemLanguage::ChineseSimplified;
            // The first known region counts; later ones are ignored.
            if (byRegion == SystemLanguage::Chinese) {
                if (part == "tw" || part == "hk" || part == "mo") byRegion = SystemLanguage::ChineseTraditional;
                else if (part == "cn" || part == "sg") byRegion = SystemLanguage::ChineseSimplified;
            }
            // After the last part end is npos, which ends the loop.
            start = end;
        }
        return byRegion;
    }
    // The whole first part must match, so "en-us" finds English but "eng" gives Unknown.
    for (auto& [name, language] : kPrimary)
        if (primary == name) return language;
    return SystemLanguage::Unknown;
}

const char* SystemLanguageName(SystemLanguage language) {
    auto i = static_cast<size_t>(language);
    // A value cast from outside the enum gets "Unknown" instead of a read past the array.
    return i < kNames.size() ? kNames[i] : "Unknown";
}

SystemLanguage SystemLanguageFromName(std::string_view name) {
    // The position in kNames is the enum value, which makes this the inverse of
    // SystemLanguageName.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<SystemLanguage>(i);
    return SystemLanguage::Unknown;
}

}  // namespace hl
