// Replaying input scripts of many keys and clicks: four times the events should cost about four
// times as much. Each press used to insert its release and sort the rest of the script again.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/RatioMain.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {

std::string KeyScript(int keys) {
    std::string text;
    for (int i = 0; i < keys; ++i)
        text += "{\"frame\": " + std::to_string(1 + i / 4) + ", \"key\": \"Q\"}\n";
    return text;
}

void Replay(benchmark::State& state, int keys) {
    std::string error;
    const auto parsed = engine::InputScript::Parse(KeyScript(keys), "bench.jsonl", &error);
    if (!parsed) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int lastFrame = 2 + keys / 4;
    for (auto _ : state) {
        engine::InputScript script = *parsed;
        for (int frame = 1; frame <= lastFrame; ++frame) {
            script.Apply(frame);
            engine::Input::BeginFrame();  // takes the fed events, as the main loop does
        }
        benchmark::DoNotOptimize(script);
    }
}

void BM_InputScript32kKeys(benchmark::State& state) {
    Replay(state, 32000);
}
void BM_InputScript8kKeys(benchmark::State& state) {
    Replay(state, 8000);
}

BENCHMARK(BM_InputScript32kKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InputScript8kKeys)->Unit(benchmark::kMillisecond);

}  // namespace

// Linear is 4; a sort per event made it 16 and more.
HUEWAVE_BENCH_RATIO("BM_InputScript32kKeys", "BM_InputScript8kKeys", 6.0);
HUEWAVE_BENCH_MAIN()
