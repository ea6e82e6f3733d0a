// What the main thread pays for the durable writes of the quit save and of the first frame, with
// the fsyncs done in place (before) and queued on the writer thread (now). The "before" sides are
// the synchronous store save, and the device identifier's write waited for at once; the "now"
// sides time only the call, the wait for the writer is left out of the figure.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/common/RatioMain.h"
#include "bench/persistence/ShippedRecord.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/storage/WriteQueue.h"
#include "persistence/GameSaverStorage.h"
#include "persistence/SaveKeyDerivation.h"
#include "services/sdk/OutboxFile.h"
#include "services/sdk/RegionalStatsOutbox.h"

namespace {

using bench::ShippedRecord;

using Clock = std::chrono::steady_clock;

struct BenchFolder {
    std::string path;
    BenchFolder() {
        path = (std::filesystem::temp_directory_path() /
                ("huewave-bench-off-frame-" + std::to_string(::getpid())))
                   .string();
        std::filesystem::create_directories(path);
        engine::Application::SetPersistentDataPath(path);
        engine::Debug::SetConsoleEnabled(false);
        GameSaverStorage::Instance()->Init();
        SaveKeyDerivation::Cipher();  // the key is derived at start-up, before any save
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

void BM_QuitSave_InPlace(benchmark::State& state) {
    Folder();
    const ObjPlayer record = ShippedRecord();
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!GameSaverStorage::Instance()->Save(&record)) state.SkipWithError("save failed");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_QuitSave_Queued(benchmark::State& state) {
    Folder();
    const ObjPlayer record = ShippedRecord();
    bool ok = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        GameSaverStorage::Instance()->SaveQueued(&record,
                                                 [&ok](bool saved, const std::string&) { ok = ok && saved; });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        engine::WriteQueue::Flush();  // the process waits here at exit, after the last frame
    }
    if (!ok) state.SkipWithError("save failed");
}

// The first frame's durable write: a fresh device identifier for a data folder without one.
double DeviceIdOnce(bool waitForTheWrite) {
    std::filesystem::remove(std::filesystem::path(sdk::OutboxFile::Folder()) /
                            sdk::RegionalStatsOutbox::kDeviceIdFile);
    sdk::RegionalStatsOutbox outbox;
    const auto start = Clock::now();
    outbox.DeviceId();
    if (waitForTheWrite) engine::WriteQueue::Flush();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    engine::WriteQueue::Flush();
    return seconds;
}

void BM_FirstFrameDeviceId_InPlace(benchmark::State& state) {
    Folder();
    for (auto _ : state)
        state.SetIterationTime(DeviceIdOnce(true));
}

void BM_FirstFrameDeviceId_Queued(benchmark::State& state) {
    Folder();
    for (auto _ : state)
        state.SetIterationTime(DeviceIdOnce(false));
}

}  // namespace

BENCHMARK(BM_QuitSave_InPlace)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuitSave_Queued)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstFrameDeviceId_InPlace)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstFrameDeviceId_Queued)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The main thread's share must drop to a small part of the fsyncs it used to wait for.
HUEWAVE_BENCH_RATIO("BM_QuitSave_Queued/manual_time", "BM_QuitSave_InPlace/manual_time", 0.1);
HUEWAVE_BENCH_RATIO("BM_FirstFrameDeviceId_Queued/manual_time", "BM_FirstFrameDeviceId_InPlace/manual_time",
                    0.1);
HUEWAVE_BENCH_MAIN();
