// Save store costs: one SaveCurData with many keys saved, and the rebuild at start-up,
// each beside the bare SQLite work it stands on (a one-row upsert, a SELECT of the rows).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "game/playerdata/DataManager.h"

namespace hl {
namespace {

class BenchDir {
public:
    BenchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "hl-bench-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

std::string KeyOf(int i) { return "Reward_Episode_Episode_" + std::to_string(i) + "_Gold"; }
std::string ValueOf(int i) { return i % 2 ? "True" : std::to_string(i); }

// A save of n keys, written the way the game leaves it: every key plus its aggregate.
void FillSave(PreferenceStore& store, int n) {
    SaveAggregate aggregate;
    PreferenceStore::Batch batch;
    for (int i = 0; i < n; ++i) {
        aggregate.Set(KeyOf(i), ValueOf(i));
        batch.SetString(KeyOf(i), ValueOf(i));
    }
    batch.SetString(DataManager::SAVE_DATE, aggregate.text());
    store.Commit(batch);
}

struct SaveGame {
    explicit SaveGame(int n) {
        Log::SetEcho(false);
        EngineConfig config;
        config.contentDir = std::filesystem::path(HL_SOURCE_DIR) / "content";
        config.dataDir = dir.path;
        engine = std::make_unique<Engine>(std::move(config));
        FillSave(engine->preferences(), n);
        data = engine->CreateObject("GameBase")->AddComponent<DataManager>();
        engine->Tick(1.0 / 60);
    }
    BenchDir dir;
    std::unique_ptr<Engine> engine;
    DataManager* data = nullptr;
};

void BM_SaveCurData(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SaveGame game(n);
    const std::string key = KeyOf(n / 2);
    int flip = 0;
    for (auto _ : state) {
        // Alternating lengths move every later entry of the aggregate text.
        bool ok = game.data->SaveCurData(key, (++flip & 1) ? "1" : "22");
        benchmark::DoNotOptimize(ok);
    }
    state.counters["aggregate_bytes"] = static_cast<double>(game.data->SaveDataArr.text().size());
}
BENCHMARK(BM_SaveCurData)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The bare SQLite work: a table like the store's, with the same pragmas and rows.
struct BareDb {
    explicit BareDb(int n) {
        sqlite3_open((dir.path / "bare.sqlite").string().c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)", nullptr,
                     nullptr, nullptr);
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

// One-row upserts, each in its own transaction, alternating between two values.
void RunBareUpserts(benchmark::State& state, BareDb& bare, const std::string& key, const std::string (&values)[2]) {
    int flip = 0;
    for (auto _ : state) {
        sqlite3_exec(bare.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        bare.Upsert(key, values[++flip & 1]);
        sqlite3_exec(bare.db, "COMMIT", nullptr, nullptr, nullptr);
    }
}

void BM_BareUpsert(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BareDb bare(n);
    const std::string values[2] = {"22", "1"};
    RunBareUpserts(state, bare, KeyOf(n / 2), values);
}
BENCHMARK(BM_BareUpsert)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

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

// The rebuild at start-up: the dictionary read back from "SAVE_DATA".
void BM_RebuildAtStart(benchmark::State& state) {
    SaveGame game(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game.data->ReadSaveDatas();
        benchmark::DoNotOptimize(game.data->SaveDataArr.size());
    }
}
BENCHMARK(BM_RebuildAtStart)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same with the store opened first (its own SELECT of every row into memory).
void BM_OpenStoreAndRebuild(benchmark::State& state) {
    BenchDir dir;
    {
        PreferenceStore store(dir.path / "prefs.sqlite");
        FillSave(store, static_cast<int>(state.range(0)));
    }
    for (auto _ : state) {
        PreferenceStore store(dir.path / "prefs.sqlite");
        SaveAggregate aggregate = SaveAggregate::Parse(store.GetString(DataManager::SAVE_DATE));
        benchmark::DoNotOptimize(aggregate.size());
    }
}
BENCHMARK(BM_OpenStoreAndRebuild)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_BareSelect(benchmark::State& state) {
    BareDb bare(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::pair<std::string, std::string>> rows;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(bare.db, "SELECT key, value FROM prefs", -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_BareSelect)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hl
