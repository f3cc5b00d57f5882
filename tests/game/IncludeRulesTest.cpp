// The rooms' include rules, read from the source tree: the engine knows nothing of the game,
// each subsystem of the game includes only the rooms below it, so does each room of the
// framework, and the root object includes nothing that reaches it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace hl {
namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;
    std::string target;
};

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Every quoted include of the .h and .cpp files under the folder, by path from the source root.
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
                out.push_back({fs::relative(entry.path(), root).generic_string(), m[1].str()});
    }
    return out;
}

// The rooms from the bottom up; a room may include its own files and the rooms below it. The
// files directly in game/ are the composition root, above every subsystem.
const std::vector<std::string> kFloors = {
    "engine/",     "game/framework/", "game/playerdata/", "game/looks/", "game/story/",
    "game/hub/",   "game/gacha/",     "game/rewards/",    "game/ads/",   "game/",
};

// The framework's rooms, the same rule one level down. Its front door, the files directly in
// game/framework/, stands above them all.
const std::vector<std::string> kFrameworkFloors = {
    "game/framework/vocabulary/", "game/framework/services/", "game/framework/root/",
    "game/framework/clock/",      "game/framework/effects/",  "game/framework/furniture/",
    "game/framework/screens/",    "game/framework/bundles/",  "game/framework/sharing/",
    "game/framework/startup/",    "game/framework/testtools/", "game/framework/",
};

// A folder whose every subfolder is a room of the floors; the sources under `tops` keep them.
struct Building {
    std::string folder;
    const std::vector<std::string>& floors;
    std::vector<std::string> tops;
};

const std::vector<Building>& Buildings() {
    static const std::vector<Building> buildings = {
        {"game", kFloors, {"engine", "game"}},
        {"game/framework", kFrameworkFloors, {"game/framework"}},
    };
    return buildings;
}

// The floor of a file or include target: the first room whose prefix it has.
int FloorOf(const std::vector<std::string>& floors, const std::string& path) {
    for (size_t i = 0; i < floors.size(); ++i)
        if (StartsWith(path, floors[i])) return static_cast<int>(i);
    return -1;
}
int FloorOf(const std::string& path) { return FloorOf(kFloors, path); }

TEST(IncludeRules, EveryFolderOfTheGameIsARoom) {
    for (const Building& building : Buildings()) {
        for (const auto& entry : fs::directory_iterator(fs::path(HL_SOURCE_DIR) / building.folder)) {
            if (!entry.is_directory()) continue;
            const std::string room = building.folder + "/" + entry.path().filename().string() + "/";
            EXPECT_TRUE(std::find(building.floors.begin(), building.floors.end(), room) != building.floors.end())
                << room << " has no floor";
        }
    }
}

TEST(IncludeRules, NoRoomIncludesAHigherOne) {
    for (const Building& building : Buildings()) {
        for (const std::string& top : building.tops) {
            const auto includes = IncludesUnder(top);
            EXPECT_FALSE(includes.empty()) << top;
            for (const Include& inc : includes) {
                // The system's and the libraries' headers, and rooms outside the building.
                const int target = FloorOf(building.floors, inc.target);
                if (target < 0) continue;
                EXPECT_LE(target, FloorOf(building.floors, inc.file)) << inc.file << " includes " << inc.target;
            }
        }
    }
}

// X.h and X.cpp as one unit: what either includes, the unit includes.
using Graph = std::map<std::string, std::set<std::string>>;

std::string Unit(const std::string& path) { return fs::path(path).replace_extension().generic_string(); }

Graph IncludeGraph() {
    Graph graph;
    for (const char* top : {"engine", "game"})
        for (const Include& inc : IncludesUnder(top))
            if (FloorOf(inc.target) >= 0 && Unit(inc.target) != Unit(inc.file))
                graph[Unit(inc.file)].insert(Unit(inc.target));
    return graph;
}

// A path of includes from `from` back to `to`, empty when there is none.
std::vector<std::string> PathBack(const Graph& graph, const std::string& from, const std::string& to) {
    std::map<std::string, std::string> cameFrom{{from, ""}};
    std::vector<std::string> queue{from};
    for (size_t i = 0; i < queue.size(); ++i) {
        auto it = graph.find(queue[i]);
        if (it == graph.end()) continue;
        for (const std::string& next : it->second) {
            if (next == to) {
                std::vector<std::string> path{to};
                for (std::string at = queue[i]; !at.empty(); at = cameFrom[at]) path.push_back(at);
                std::reverse(path.begin(), path.end());
                return path;
            }
            if (cameFrom.emplace(next, queue[i]).second) queue.push_back(next);
        }
    }
    return {};
}

TEST(IncludeRules, TheRootObjectIsInNoIncludeCycle) {
    const std::string root = "game/framework/root/GameBase";
    const Graph graph = IncludeGraph();
    ASSERT_TRUE(graph.count("game/framework/root/GameCatalog"));  // the graph was read
    const std::vector<std::string> cycle = PathBack(graph, root, root);
    std::string shown;
    for (const std::string& unit : cycle) shown += unit + " -> ";
    EXPECT_TRUE(cycle.empty()) << shown;
}

}  // namespace
}  // namespace hl
