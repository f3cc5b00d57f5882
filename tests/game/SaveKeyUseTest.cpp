// Save keys come through their declarations, read from the source tree: outside the player
// data no game code hands the save store a key as text, and no stored text is compared with a
// case-sensitive "true" (a boolean is read in any case, through the key's reader).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace hl {
namespace {

namespace fs = std::filesystem;

// The store's calls that take a key as text; the player data implements them.
const std::regex kTextKeyCall(
    R"(\b(GetData|SaveCurData|HasData|GetStringByKey|GetBooleanByKey|SaveLocalData|GetLocalData|GetLocalInt|SaveLocalInt)\s*\()");
// A read of a stored text compared with one spelling of true.
const std::regex kCaseSensitiveTrue(R"(\b(GetData|GetStringByKey|GetLocalData|GetString|Read)\s*\(.*(==|!=)\s*"[Tt]rue")");

bool IsComment(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    return first != std::string::npos && line.compare(first, 2, "//") == 0;
}

struct Finding {
    std::string where;
    std::string line;
};

// `hints`: a matching line holds one of them, so most lines skip the slow pattern.
std::vector<Finding> Find(const std::regex& pattern, std::initializer_list<const char*> hints, bool skipPlayerData) {
    std::vector<Finding> out;
    const fs::path root = fs::path(HL_SOURCE_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        if (skipPlayerData && file.rfind("game/playerdata/", 0) == 0) continue;
        // The framework's view of the store declares the text calls it keeps to itself.
        if (file == "game/framework/services/SaveStore.h") continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n)
            if (std::any_of(hints.begin(), hints.end(), [&](const char* h) { return text.find(h) != std::string::npos; }) &&
                !IsComment(text) && std::regex_search(text, pattern))
                out.push_back({file + ":" + std::to_string(n), text});
    }
    return out;
}

TEST(SaveKeyUse, PatternsTellDeclaredKeysFromTextKeys) {
    struct Case {
        const char* line;
        bool textKey;
        bool caseSensitive;
    };
    const Case cases[] = {
        {R"(data->SaveCurData(key, "true");)", true, false},
        {R"(return data->GetData(ShareKey(a, c), "false") == "true";)", true, true},
        {R"(if (prefs.GetString(k, "false") == "True") Show();)", false, true},
        {R"(data->GetStringByKey("false", {key}) != "true")", true, true},
        {R"(store->SaveLocalInt(kPermission, 1);)", true, false},
        {R"(data->Write(CharacterKeys::kIsInvite.With({boy}), true);)", false, false},
        {R"(return data && data->Read(ShareKey(a, c));)", false, false},
        {R"(Data().GetJsonData(path);)", false, false},
        {R"(return text == "true" || text == "TRUE";)", false, false},  // a table's text, not a stored one
    };
    for (const Case& c : cases) {
        const std::string line = c.line;
        EXPECT_EQ(std::regex_search(line, kTextKeyCall), c.textKey) << line;
        EXPECT_EQ(std::regex_search(line, kCaseSensitiveTrue), c.caseSensitive) << line;
    }
}

TEST(SaveKeyUse, NoGameCodeOutsideThePlayerDataPassesAKeyAsText) {
    for (const Finding& f : Find(kTextKeyCall, {"Data", "ByKey", "LocalInt"}, true)) ADD_FAILURE() << f.where << ": " << f.line;
}

TEST(SaveKeyUse, NoStoredTextIsComparedWithOneSpellingOfTrue) {
    for (const Finding& f : Find(kCaseSensitiveTrue, {"rue\""}, false)) ADD_FAILURE() << f.where << ": " << f.line;
}

}  // namespace
}  // namespace hl
