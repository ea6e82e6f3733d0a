// Headless frames of a running level (Level_1 with its driver, runner, steering, timelines, camera
// rig, animator and physics; no drawing) against real time at 60 frames per second.
#include "bench/common/LogErrorWatch.h"
#include "bench/common/RatioMain.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/MainLoop.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/components/Context.h"
#include "game/components/NodeStore.h"
#include "game/driver/MainScript.h"

namespace {

void BM_RunningLevelFrame(benchmark::State& state) {
    engine::testing::HeadlessWorld w{{.quietConsole = true, .createScene = false}};
    // A level short of a component measures nothing: any error while it loads fails the benchmark.
    bench::LogErrorWatch watch;
    engine::SceneManager::LoadScene("Level_1");
    Huewave::Context* ctx = Huewave::Context::GetInstance();
    w.StepUntil([&] { return ctx->MainScript && ctx->MainScript->IsEnable(); }, 600);
    watch.Stop();
    if (watch.errors() > 0) {
        state.SkipWithError(watch.Summary("Level_1").c_str());
        return;
    }
    if (!ctx->MainScript || !ctx->MainScript->IsEnable()) {
        state.SkipWithError("Level_1 did not start its run");
        return;
    }
    engine::Transform* move = ctx->NodeStore->Node_Move->transform();
    const float z0 = move->position().z;
    for (auto _ : state) {
        engine::MainLoop::Step();
        // Keep the runner on the open road, short of the end triggers, so every frame is a running one.
        if (move->position().z > 140) move->SetPosition({0, 0, 10});
    }
    if (move->position().z == z0) state.SkipWithError("the runner did not move");
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunningLevelFrame);

// Real time at 60 frames per second: one sixtieth of a second per frame, reported without waiting.
void BM_RealTime60fps(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(1.0 / 60.0);
}
BENCHMARK(BM_RealTime60fps)->UseManualTime();

}  // namespace

HUEWAVE_BENCH_SPEEDUP("BM_RunningLevelFrame", "BM_RealTime60fps/manual_time", 50.0);
HUEWAVE_BENCH_MAIN();
