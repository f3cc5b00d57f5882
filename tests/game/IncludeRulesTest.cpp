// The rooms' include rules, read from the source tree: the engine knows nothing of the game,
// the framework includes no higher subsystem and the player data only the framework. A
// subsystem's setup may include the composition root's catalog it is handed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace hl {
namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;
    std::string target;
};

std::vector<Include> IncludesUnder(const std::string& folder) {
    std::vector<Include> out;
    const fs::path root = fs::path(HL_SOURCE_DIR);
    const std::regex line(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        std::smatch m;
        while (std::getline(in, text))
            if (std::regex_search(text, m, line))
                out.push_back({fs::relative(entry.path(), root).string(), m[1].str()});
    }
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

struct Rule {
    const char* folder;
    std::vector<std::string> allowedGame;  // prefixes under game/ this folder may include
};

TEST(IncludeRules, LowerRoomsNeverIncludeHigherOnes) {
    const Rule rules[] = {
        {"engine", {}},
        {"game/framework", {"game/framework/", "game/GameCatalog.h"}},
        {"game/playerdata", {"game/framework/", "game/playerdata/", "game/GameCatalog.h"}},
    };
    for (const Rule& rule : rules) {
        const auto includes = IncludesUnder(rule.folder);
        EXPECT_FALSE(includes.empty()) << rule.folder;
        for (const Include& inc : includes) {
            if (!StartsWith(inc.target, "game/")) continue;
            bool allowed = false;
            for (const auto& prefix : rule.allowedGame) allowed = allowed || StartsWith(inc.target, prefix);
            EXPECT_TRUE(allowed) << inc.file << " includes " << inc.target;
        }
    }
}

}  // namespace
}  // namespace hl
