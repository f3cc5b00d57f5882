// Save store costs: SaveCurData on a save of many keys, and the start-up open and rebuild,
// each beside the bare SQLite work it stands on (a one-row upsert, an open and a SELECT).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchDir.h"
#include "bench/Median.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "game/playerdata/DataManager.h"

namespace hl {
namespace {

using bench::BenchDir;
using bench::Median;

std::string KeyOf(int i) { return "Reward_Episode_Episode_" + std::to_string(i) + "_Gold"; }
std::string ValueOf(int i) { return i % 2 ? "True" : std::to_string(i); }

// A save of n keys as the game leaves it: every key written by SaveCurData (a row holding
// its entry), or after a restore (plain rows and the whole text in "SAVE_DATA").
void FillSave(PreferenceStore& store, int n, bool restored) {
    SaveAggregate aggregate;
    PreferenceStore::Batch batch;
    for (int i = 0; i < n; ++i) {
        aggregate.Set(KeyOf(i), ValueOf(i));
        if (restored) batch.SetString(KeyOf(i), ValueOf(i));
        else batch.SetStringEntry(KeyOf(i), ValueOf(i));
    }
    if (restored) batch.SetString(DataManager::SAVE_DATE, aggregate.text());
    store.Commit(batch);
}

struct SaveGame {
    explicit SaveGame(int n, bool restored = false) {
        Log::SetEcho(false);
        EngineConfig config;
        config.contentDir = std::filesystem::path(HL_SOURCE_DIR) / "content";
        config.dataDir = dir.path;
        engine = std::make_unique<Engine>(std::move(config));
        FillSave(engine->preferences(), n, restored);
        data = engine->CreateObject("GameBase")->AddComponent<DataManager>();
        engine->Tick(1.0 / 60);
    }
    BenchDir dir;
    std::unique_ptr<Engine> engine;
    DataManager* data = nullptr;
};

// Alternating lengths move every later entry of the aggregate text.
const std::string kValues[2] = {"22", "1"};

void BM_SaveCurData(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SaveGame game(n);
    const std::string key = KeyOf(n / 2);
    int flip = 0;
    for (auto _ : state) {
        bool ok = game.data->SaveCurData(key, kValues[++flip & 1]);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["aggregate_bytes"] = static_cast<double>(game.data->SaveDataArr.text().size());
}
BENCHMARK(BM_SaveCurData)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The keys a run writes, in a fixed shuffled order over the whole save.
std::vector<std::string> VaryingKeys(int n) {
    std::vector<std::string> keys;
    uint32_t x = 2463534242u;
    for (int i = 0; i < 4096; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        keys.push_back(KeyOf(static_cast<int>(x % static_cast<uint32_t>(n))));
    }
    return keys;
}

// The game's writes land on any key of the save, not on one.
void BM_SaveCurDataVaryingKey(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SaveGame game(n);
    const std::vector<std::string> keys = VaryingKeys(n);
    size_t i = 0;
    for (auto _ : state) {
        bool ok = game.data->SaveCurData(keys[i % keys.size()], kValues[(i / keys.size()) & 1]);
        ++i;
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_SaveCurDataVaryingKey)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The bare SQLite work: a table like the store's (keyed by the key), with the same pragmas and rows.
struct BareDb {
    explicit BareDb(int n) {
        sqlite3_open((dir.path / "bare.sqlite").string().c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, 2, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < n; ++i) Upsert(KeyOf(i), ValueOf(i));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    ~BareDb() {
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    void Upsert(const std::string& key, const std::string& value) {
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        sqlite3_step(upsert);
    }
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
};

// One-row upserts, each in its own transaction.
void BareUpsertOnce(BareDb& bare, const std::string& key, const std::string& value) {
    sqlite3_exec(bare.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bare.Upsert(key, value);
    sqlite3_exec(bare.db, "COMMIT", nullptr, nullptr, nullptr);
}

void RunBareUpserts(benchmark::State& state, BareDb& bare, const std::string& key, const std::string (&values)[2]) {
    int flip = 0;
    for (auto _ : state) BareUpsertOnce(bare, key, values[++flip & 1]);
}

void BM_BareUpsert(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BareDb bare(n);
    RunBareUpserts(state, bare, KeyOf(n / 2), kValues);
}
BENCHMARK(BM_BareUpsert)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_BareUpsertVaryingKey(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BareDb bare(n);
    const std::vector<std::string> keys = VaryingKeys(n);
    size_t i = 0;
    for (auto _ : state) {
        BareUpsertOnce(bare, keys[i % keys.size()], kValues[(i / keys.size()) & 1]);
        ++i;
    }
}
BENCHMARK(BM_BareUpsertVaryingKey)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same one-row upsert with a value as large as the aggregate of n keys: what writing
// "SAVE_DATA" alone costs SQLite.
void BM_BareUpsertAggregateSize(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BareDb bare(n);
    SaveAggregate aggregate;
    for (int i = 0; i < n; ++i) aggregate.Set(KeyOf(i), ValueOf(i));
    const std::string values[2] = {aggregate.text() + "x", aggregate.text()};
    RunBareUpserts(state, bare, DataManager::SAVE_DATE, values);
}
BENCHMARK(BM_BareUpsertAggregateSize)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A closed save file of n keys as the game leaves it.
struct SaveFile {
    explicit SaveFile(int n, bool restored = false) {
        SaveGame game(n, restored);
        game.data->SaveCurData(KeyOf(0), ValueOf(0));
        game.engine.reset();  // the last connection closes and folds the log into the file
        file = dir.path / "prefs.sqlite";
        std::filesystem::rename(game.dir.path / "prefs.sqlite", file);
    }
    BenchDir dir;
    std::filesystem::path file;
};

// The start-up path: open the store (it reads every row), then rebuild the aggregate.
void StartUp(const std::filesystem::path& file) {
    PreferenceStore store(file);
    std::string source;
    SaveAggregate aggregate = DataManager::ReadAggregate(store, &source);
    benchmark::DoNotOptimize(aggregate.size());
}

// The floor under it: a bare open of the same file and a SELECT of every row.
void BareOpenAndSelect(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    std::vector<std::pair<std::string, std::string>> rows;
    {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            rows.emplace_back(std::string(k, static_cast<size_t>(sqlite3_column_bytes(select, 0))),
                              std::string(v, static_cast<size_t>(sqlite3_column_bytes(select, 1))));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    benchmark::DoNotOptimize(rows.size());
}

void BM_StartUpOpenAndRebuild(benchmark::State& state) {
    SaveFile save(static_cast<int>(state.range(0)));
    for (auto _ : state) StartUp(save.file);
}
BENCHMARK(BM_StartUpOpenAndRebuild)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_StartUpBareOpenAndSelect(benchmark::State& state) {
    SaveFile save(static_cast<int>(state.range(0)));
    for (auto _ : state) BareOpenAndSelect(save.file);
}
BENCHMARK(BM_StartUpBareOpenAndSelect)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Each pair again side by side, taking turns within one run, for a machine that other work
// shares: the counters give each side's median round (per operation) and the median of the
// rounds' ratios, so one lucky or unlucky round moves neither. A save round is 512 writes, so
// the log's folding back into the file is in the total ratio.
double Micros(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
}

struct SideBySide {
    std::vector<double> game, bare, ratios;
    double totalGame = 0, totalBare = 0;
    void Add(double ours, double theirs, int per) {
        game.push_back(ours / per);
        bare.push_back(theirs / per);
        ratios.push_back(ours / theirs);
        totalGame += ours;
        totalBare += theirs;
    }
    void Report(benchmark::State& state) const {
        state.counters["game_us"] = Median(game);
        state.counters["bare_us"] = Median(bare);
        state.counters["ratio"] = Median(ratios);
        state.counters["ratio_total"] = totalGame / totalBare;
    }
};

void StartUpSideBySide(benchmark::State& state, bool restored) {
    SaveFile save(static_cast<int>(state.range(0)), restored);
    SideBySide pair;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        StartUp(save.file);
        const double game = Micros(t0);
        t0 = std::chrono::steady_clock::now();
        BareOpenAndSelect(save.file);
        pair.Add(game, Micros(t0), 1);
    }
    pair.Report(state);
}
void BM_StartUpSideBySide(benchmark::State& state) { StartUpSideBySide(state, false); }
BENCHMARK(BM_StartUpSideBySide)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(300)->Unit(benchmark::kMillisecond);
// The save as a cloud restore leaves it: the whole text in one row, no entries.
void BM_StartUpSideBySideAfterRestore(benchmark::State& state) { StartUpSideBySide(state, true); }
BENCHMARK(BM_StartUpSideBySideAfterRestore)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_SaveCurDataVaryingKeySideBySide(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SaveGame game(n);
    BareDb bare(n);
    const std::vector<std::string> keys = VaryingKeys(n);
    constexpr int kRound = 512;
    SideBySide pair;
    size_t g = 0, b = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < kRound; ++k, ++g) game.data->SaveCurData(keys[g % keys.size()], kValues[(g / keys.size()) & 1]);
        const double ours = Micros(t0);
        t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < kRound; ++k, ++b) BareUpsertOnce(bare, keys[b % keys.size()], kValues[(b / keys.size()) & 1]);
        pair.Add(ours, Micros(t0), kRound);
    }
    pair.Report(state);
}
BENCHMARK(BM_SaveCurDataVaryingKeySideBySide)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hl
