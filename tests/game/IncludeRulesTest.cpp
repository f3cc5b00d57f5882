// The rooms' include rules, read from the source tree: the engine knows nothing of the game,
// each subsystem of the game includes only the rooms below it, so does each room of the
// framework, the root object includes nothing that reaches it back, and the include cycles
// that remain are the listed ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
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

// Every include cycle: each strongly connected set of more than one unit, its members sorted,
// the sets in order.
using Cycle = std::vector<std::string>;

std::vector<Cycle> IncludeCycles(const Graph& graph) {
    struct Walk {
        const Graph& graph;
        std::map<std::string, int> index, low;
        std::vector<std::string> stack;
        std::set<std::string> onStack;
        std::vector<Cycle> found;

        void Visit(const std::string& unit) {
            const int at = static_cast<int>(index.size());
            index[unit] = low[unit] = at;
            stack.push_back(unit);
            onStack.insert(unit);
            if (auto it = graph.find(unit); it != graph.end())
                for (const std::string& next : it->second) {
                    if (!index.count(next)) {
                        Visit(next);
                        low[unit] = std::min(low[unit], low[next]);
                    } else if (onStack.count(next)) {
                        low[unit] = std::min(low[unit], index[next]);
                    }
                }
            if (low[unit] != index[unit]) return;
            Cycle members;
            std::string member;
            do {
                member = stack.back();
                stack.pop_back();
                onStack.erase(member);
                members.push_back(member);
            } while (member != unit);
            if (members.size() < 2) return;
            std::sort(members.begin(), members.end());
            found.push_back(members);
        }
    } walk{graph, {}, {}, {}, {}, {}};
    for (const auto& [unit, targets] : graph)
        if (!walk.index.count(unit)) walk.Visit(unit);
    std::sort(walk.found.begin(), walk.found.end());
    return walk.found;
}

// The cycles as the list below writes them, so a changed tree's list can be pasted in.
std::string CycleListing(const std::vector<Cycle>& cycles) {
    std::string out;
    for (const Cycle& cycle : cycles) {
        std::string line = "    {";
        for (size_t i = 0; i < cycle.size(); ++i) {
            const std::string item = "\"" + cycle[i] + "\"" + (i + 1 < cycle.size() ? "," : "},");
            if (line.size() + 1 + item.size() > 110) {
                out += line + "\n";
                line = "     ";
            } else if (i > 0) {
                line += " ";
            }
            line += item;
        }
        out += line + "\n";
    }
    return out;
}

template <class Units>
std::string JoinedUnits(const Units& units) {
    std::string out;
    for (const std::string& unit : units) out += (out.empty() ? "" : " ") + unit;
    return out;
}

// The include cycles that remain, each a manager and what it manages, reaching it back
// (docs/ARCHITECTURE.md, "Include cycles"). A tangle is broken instead of listed.
const std::vector<Cycle> kKnownCycles = {
    {"engine/core/Component", "engine/core/Engine", "engine/core/GameObject", "engine/core/Scene",
     "engine/core/Step", "engine/core/TemplateRegistry"},
    {"game/ads/KavoOfferwallAds", "game/ads/TapjoyHandler"},
    {"game/framework/screens/CommonPop", "game/framework/screens/PermissionPop",
     "game/framework/screens/RPopupController", "game/framework/screens/RPopupManager"},
    {"game/framework/screens/RBackManager", "game/framework/screens/RSceneController",
     "game/framework/screens/RSceneManager"},
    {"game/framework/screens/RLayerController", "game/framework/screens/RLayerManager"},
    {"game/framework/startup/MainSceneManager", "game/framework/startup/MakeNameManager"},
    {"game/gacha/EggResultAniController", "game/gacha/GotyaAlbumKeyManager",
     "game/gacha/GotyaDailyBonusController", "game/gacha/GotyaDecoInteriorManager",
     "game/gacha/GotyaDecoItemManager", "game/gacha/GotyaInviteTicketManager",
     "game/gacha/GotyaItemController", "game/gacha/GotyaResultController", "game/gacha/GotyaRoomListPool",
     "game/gacha/GotyaSceneManager", "game/gacha/GotyaSpecialClothManager",
     "game/gacha/TurtlActionController"},
    {"game/hub/AlbumSceneManager", "game/hub/AlbumStory"},
    {"game/hub/HisRoomSceneManager", "game/hub/SpinOffItems"},
    {"game/hub/InviteBoy", "game/hub/WaitRoomSceneManager"},
    {"game/playerdata/CharacterData", "game/playerdata/CloudSaveManager", "game/playerdata/DataManager",
     "game/playerdata/StoryData", "game/playerdata/UIData"},
    {"game/story/StoryBoyIntroduceObject", "game/story/StoryBubbleScript",
     "game/story/StoryCompetitionObject", "game/story/StoryCoverManager", "game/story/StoryEndObjectManager",
     "game/story/StoryIllustObjectUnit", "game/story/StoryObjectManager", "game/story/StoryPhoneUIController",
     "game/story/StoryPictureObjects", "game/story/StoryPrologueObjects", "game/story/StorySceneManager",
     "game/story/StorySelectionManager", "game/story/StoryStage"},
};

TEST(IncludeRules, EveryIncludeCycleIsListed) {
    const std::vector<Cycle> found = IncludeCycles(IncludeGraph());
    ASSERT_FALSE(found.empty());  // the graph was read
    std::map<std::string, size_t> listedAt;  // unit -> its listed cycle
    for (size_t i = 0; i < kKnownCycles.size(); ++i)
        for (const std::string& unit : kKnownCycles[i]) listedAt[unit] = i;

    std::string problems;
    std::set<size_t> seen;  // listed cycles some found cycle meets
    for (const Cycle& cycle : found) {
        std::set<size_t> listed;
        for (const std::string& unit : cycle)
            if (auto it = listedAt.find(unit); it != listedAt.end()) listed.insert(it->second);
        seen.insert(listed.begin(), listed.end());
        if (listed.empty()) {
            problems += "a new include cycle: " + JoinedUnits(cycle) + "\n";
            continue;
        }
        std::set<std::string> joined(cycle.begin(), cycle.end()), left;
        for (size_t i : listed)
            for (const std::string& unit : kKnownCycles[i])
                if (!joined.erase(unit)) left.insert(unit);
        if (listed.size() == 1 && joined.empty() && left.empty()) continue;
        problems += "an include cycle changed: " + JoinedUnits(cycle) + "\n";
        if (listed.size() > 1) problems += "  it joins " + std::to_string(listed.size()) + " listed cycles\n";
        if (!joined.empty()) problems += "  joined it: " + JoinedUnits(joined) + "\n";
        if (!left.empty()) problems += "  left it: " + JoinedUnits(left) + "\n";
    }
    for (size_t i = 0; i < kKnownCycles.size(); ++i)
        if (!seen.count(i))
            problems += "a listed include cycle is gone: " + JoinedUnits(kKnownCycles[i]) + "\n";
    EXPECT_TRUE(problems.empty()) << problems << "The include cycles now:\n" << CycleListing(found);
}

}  // namespace
}  // namespace hl
