// Save + load of a large record through the store (encoder on) against the same record as plain
// JSON, in memory and through the files. The encoder should cost at most as much again as the JSON.
// The file pairs compare like with like: both pay the same fsyncs, which dominate their wall time.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "bench/common/RatioMain.h"
#include "engine/core/Application.h"
#include "persistence/SaveRecordJson.h"
#include "persistence/SaveStore.h"

namespace {

ObjPlayer BigRecord() {
    ObjPlayer p;
    p.saveTimeStamp = "1717000000000";
    for (int i = 0; i < 1000; ++i) {
        ObjLevelRecord& level = p.levels.levels.emplace_back(3010101 + i);
        level.score = i * 7;
        level.bestScore = i * 9;
        level.levelState = i < 400 ? LevelState::Passed : LevelState::Lock;
    }
    p.levels.currentLevelID = 3010101 + 400;
    for (int i = 0; i < 100; ++i)
        p.bag.items.emplace_back(2010101 + i, i * 13);
    return p;
}

struct BenchFolder {
    std::string path;
    BenchFolder() {
        path = (std::filesystem::temp_directory_path() / ("huewave-bench-" + std::to_string(::getpid())))
                   .string();
        std::filesystem::create_directories(path);
        engine::Application::SetPersistentDataPath(path);
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

void Configure(bool encrypt) {
    SaveStore::Configure({.reportErrors = true, .encrypt = encrypt, .baseFolder = ""});
}

void BM_PlainJsonInMemory(benchmark::State& state) {
    const ObjPlayer record = BigRecord();
    for (auto _ : state) {
        std::string text = nlohmann::ordered_json(record).dump();
        ObjPlayer back = nlohmann::ordered_json::parse(text).get<ObjPlayer>();
        benchmark::DoNotOptimize(back);
    }
}

void BM_EncodedInMemory(benchmark::State& state) {
    Configure(true);
    const ObjPlayer record = BigRecord();
    SaveStore::Encode(nlohmann::ordered_json(record));  // key derivation happens once, before timing
    for (auto _ : state) {
        std::string bytes = SaveStore::Encode(nlohmann::ordered_json(record));
        ObjPlayer back = SaveStore::Decode(bytes).get<ObjPlayer>();
        benchmark::DoNotOptimize(back);
    }
}

void SaveLoadFiles(benchmark::State& state, bool encrypt) {
    BenchFolder folder;
    Configure(encrypt);
    const ObjPlayer record = BigRecord();
    SaveStore::Save("SaveData_1", record);
    for (auto _ : state) {
        SaveStore::Save("SaveData_1", record);
        std::optional<ObjPlayer> back = SaveStore::Load<ObjPlayer>("SaveData_1");
        benchmark::DoNotOptimize(back);
    }
}

void BM_SaveLoadPlainFile(benchmark::State& state) {
    SaveLoadFiles(state, false);
}
void BM_SaveLoadEncodedFile(benchmark::State& state) {
    SaveLoadFiles(state, true);
}

BENCHMARK(BM_PlainJsonInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodedInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoadPlainFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoadEncodedFile)->Unit(benchmark::kMicrosecond);

}  // namespace

HUEWAVE_BENCH_RATIO("BM_EncodedInMemory", "BM_PlainJsonInMemory", 2.0);
HUEWAVE_BENCH_RATIO("BM_SaveLoadEncodedFile", "BM_SaveLoadPlainFile", 2.0);
HUEWAVE_BENCH_MAIN()
