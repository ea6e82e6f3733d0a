// Save + load through the store (encoder on) against the same record as plain JSON, in memory and
// through the files, for a large record and for the record the game ships with (5 levels, 2 items,
// 502 bytes on disk). The encoder should cost at most as much again as the JSON. The file pairs
// compare like with like: both pay the same fsyncs, which dominate their wall time.
// The first save of a process also derives the key: measured in a fresh child process per
// iteration, with the key derived on the saving thread and with it begun on a worker at start-up.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/common/RatioMain.h"
#include "bench/persistence/ShippedRecord.h"
#include "engine/core/Application.h"
#include "persistence/SaveKeyDerivation.h"
#include "persistence/SaveRecordJson.h"
#include "persistence/SaveStore.h"

namespace {

using bench::ShippedRecord;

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

void SaveLoadFiles(benchmark::State& state, bool encrypt, const ObjPlayer& record) {
    BenchFolder folder;
    Configure(encrypt);
    SaveStore::Save("SaveData_1", record);
    for (auto _ : state) {
        SaveStore::Save("SaveData_1", record);
        std::optional<ObjPlayer> back = SaveStore::Load<ObjPlayer>("SaveData_1");
        benchmark::DoNotOptimize(back);
    }
}

void BM_SaveLoadPlainFile(benchmark::State& state) {
    SaveLoadFiles(state, false, BigRecord());
}
void BM_SaveLoadEncodedFile(benchmark::State& state) {
    SaveLoadFiles(state, true, BigRecord());
}
void BM_SaveLoadShippedPlainFile(benchmark::State& state) {
    SaveLoadFiles(state, false, ShippedRecord());
}
void BM_SaveLoadShippedEncodedFile(benchmark::State& state) {
    SaveLoadFiles(state, true, ShippedRecord());
    state.counters["file_bytes"] =
        static_cast<double>(SaveStore::Encode(nlohmann::ordered_json(ShippedRecord())).size());
}

constexpr const char* kChildFlag = "--first-save-child";

// The child: a fresh process (not a fork, which would inherit a key derived here) that saves the
// shipped record once and prints the seconds the save took on its main thread.
int FirstSaveChild(const std::string& folder, bool begin, int startUpMs) {
    engine::Application::SetPersistentDataPath(folder);
    Configure(true);
    if (begin) SaveKeyDerivation::Begin();
    std::this_thread::sleep_for(
        std::chrono::milliseconds(startUpMs));  // the window and first scene coming up
    const auto t0 = std::chrono::steady_clock::now();
    SaveStore::Save("SaveData_1", ShippedRecord());
    std::printf("%.9f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    return 0;
}

// Seconds the first save of the shipped record takes in a freshly started copy of this binary;
// `startUpMs` is the start-up work between Begin and that save. Negative on failure.
double FirstSaveInFreshProcess(const std::string& folder, bool begin, int startUpMs) {
    const std::string command = "'/proc/" + std::to_string(::getpid()) + "/exe' " + kChildFlag + " '" +
                                folder + "' " + (begin ? "1 " : "0 ") + std::to_string(startUpMs);
    FILE* child = ::popen(command.c_str(), "r");
    if (!child) return -1;
    double seconds = -1;
    if (std::fscanf(child, "%lf", &seconds) != 1) seconds = -1;
    return ::pclose(child) == 0 ? seconds : -1;
}

void FirstSave(benchmark::State& state, bool begin, int startUpMs) {
    BenchFolder folder;
    for (auto _ : state) {
        const double seconds = FirstSaveInFreshProcess(folder.path, begin, startUpMs);
        if (seconds < 0) return state.SkipWithError("the child process did not report its save");
        state.SetIterationTime(seconds);
    }
}
void BM_FirstSaveFreshProcess(benchmark::State& state) {
    FirstSave(state, false, 0);
}
// The key begun at start-up and 50 ms of start-up before the first save (a windowed start takes longer).
void BM_FirstSaveFreshProcessKeyBegun(benchmark::State& state) {
    FirstSave(state, true, 50);
}
// Every later save of the shipped record, for comparison with the first.
void BM_SaveShippedEncodedFile(benchmark::State& state) {
    BenchFolder folder;
    Configure(true);
    SaveStore::Save("SaveData_1", ShippedRecord());
    for (auto _ : state)
        SaveStore::Save("SaveData_1", ShippedRecord());
}

BENCHMARK(BM_PlainJsonInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodedInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoadPlainFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoadEncodedFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoadShippedPlainFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoadShippedEncodedFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveShippedEncodedFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstSaveFreshProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstSaveFreshProcessKeyBegun)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

}  // namespace

HUEWAVE_BENCH_RATIO("BM_EncodedInMemory", "BM_PlainJsonInMemory", 2.0);
HUEWAVE_BENCH_RATIO("BM_SaveLoadEncodedFile", "BM_SaveLoadPlainFile", 2.0);
HUEWAVE_BENCH_RATIO("BM_SaveLoadShippedEncodedFile", "BM_SaveLoadShippedPlainFile", 2.0);
// The key begun at start-up takes the derivation off the first save; what stays is a cold process's
// first file write, about twice a later save (BM_SaveShippedEncodedFile).
HUEWAVE_BENCH_SPEEDUP("BM_FirstSaveFreshProcessKeyBegun/iterations:3/manual_time",
                      "BM_FirstSaveFreshProcess/iterations:3/manual_time", 4.0);

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == kChildFlag)
        return FirstSaveChild(argv[2], std::string(argv[3]) == "1", std::atoi(argv[4]));
    return ::hwbench::Main(argc, argv);
}
