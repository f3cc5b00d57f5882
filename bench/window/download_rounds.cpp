// The first download of every bundle in the real program, this tree beside the tree before it,
// in rounds taken in turn: the seconds from the start of the load sequence ("BundleListCount")
// to the last bundle kept in the cache, and the processor time of the whole program (every
// thread) over them; this tree also with its frames back to back, which is what the download
// costs without waiting for frames.
//
// Each tree plays on a copy of a player of its own (made in-process against its own services,
// as the memory rows do) whose cache index names every bundle with a CRC one bit off: the
// title's load finds each cached bundle listed otherwise and fetches it again, from the
// tree's own local services, so the download is the first start's without its taps. It ends
// when the index names every bundle with its listed CRC again, each tree's cache writing its
// index as each bundle is kept. Headless: the download screen's drawing is no part of it.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "bench/Median.h"
#include "bench/window/DownloadRounds.h"

namespace hl::windowbench {

namespace {

using bench::Median;

struct Timed : Tree {
    std::unique_ptr<test::TempDir> player;
    std::vector<double> seconds, cpu;
};

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The index's CRCs, by address; empty when it cannot be read (it is being replaced).
std::map<std::string, uint32_t> IndexCrcs(const fs::path& index) {
    std::map<std::string, uint32_t> out;
    const nlohmann::json doc = ReadJson(index);
    if (doc.is_discarded() || !doc.contains("entries")) return out;
    for (const auto& e : doc["entries"]) out[e.value("url", "")] = e.value("crc", 0u);
    return out;
}

// One download: false (with what the program wrote) when it did not end.
bool TimeOne(Timed& tree) {
    test::TempDir data;
    fs::copy(tree.player->path(), data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path index = data.path() / "bundles" / "index.json";
    const std::map<std::string, uint32_t> listed = IndexCrcs(index);
    nlohmann::json doc = ReadJson(index);
    for (auto& e : doc["entries"]) e["crc"] = e["crc"].get<uint32_t>() ^ 1u;
    std::ofstream(index, std::ios::trunc) << doc.dump();

    const GameScreen screen{"download", "Scene_WaitRoom", "Scene_WaitRoom", ""};
    LocalServer* server = tree.Serve();
    if (!server) return false;
    GameRun run(tree.options, data.path(), *server, screen, nullptr);
    if (!run.AwaitLine("BundleListCount : ")) {
        std::fprintf(stderr, "%s: the load did not start; the program wrote:\n%s\n", tree.label.c_str(), run.output().c_str());
        return false;
    }
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds(run.pid());
    for (;;) {
        run.Drain();
        if (IndexCrcs(index) == listed) break;
        if (Clock::now() - start > std::chrono::seconds(120)) {
            std::fprintf(stderr, "%s: the download did not end; the program wrote:\n%s\n", tree.label.c_str(), run.output().c_str());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    tree.seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    tree.cpu.push_back(ProcessCpuSeconds(run.pid()) - cpuStart);
    return true;
}

}  // namespace

int TimeDownloads(const Options& o) {
    std::vector<Tree> named = TreesOf(o);
    if (named.empty()) return 1;
    Options four = o;
    four.extraSettings.push_back("workers.threads=4");
    // What the frames' pace costs: the same download with no wait between frames.
    Options backToBack = o;
    backToBack.extraSettings.push_back("testMode.framesBackToBack=true");
    named.insert(named.begin() + 1, {{"this tree, 4 workers", four, four, named[0].turns},
                                     {"this tree, back to back", backToBack, backToBack, named[0].turns}});
    std::vector<Timed> trees;
    for (Tree& tree : named) {
        trees.push_back({std::move(tree), std::make_unique<test::TempDir>(), {}, {}});
        if (!MakeTreePlayer(trees.back(), trees.back().player->path())) return 1;
    }
    std::printf("first download, headless: seconds from the load's start to the last bundle kept, processor seconds\n");
    std::printf("%-6s %-22s %10s %10s\n", "round", "tree", "seconds", "cpu");
    for (int round = 1; round <= o.downloadRounds; ++round)
        for (Timed& tree : trees) {
            if (!TimeOne(tree)) return 1;
            std::printf("%-6d %-22s %10.3f %10.3f\n", round, tree.label.c_str(), tree.seconds.back(), tree.cpu.back());
            std::fflush(stdout);
        }
    std::printf("median\n");
    for (const Timed& tree : trees)
        std::printf("%-6s %-22s %10.3f %10.3f\n", "", tree.label.c_str(), Median(tree.seconds), Median(tree.cpu));
    return 0;
}

}  // namespace hl::windowbench
