// One frame of a world of 1,000 behaviours with an empty Update, against a plain loop of 1,000
// virtual calls: the price of the engine's frame (clocks, input, phases, liveness checks).
#include <memory>
#include <vector>

#include "bench/common/RatioMain.h"
#include "engine/core/World.h"
#include "engine/platform/MainLoop.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

class EmptyUpdate : public engine::Behaviour {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_EngineFrame1000(benchmark::State& state) {
    engine::testing::HeadlessWorld w;
    for (int i = 0; i < 1000; ++i)
        w.Create("B")->AddComponent<EmptyUpdate>();
    w.Step();
    for (auto _ : state)
        engine::MainLoop::Step();
}
BENCHMARK(BM_EngineFrame1000);

struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
};
struct Impl : Base {
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_VirtualCalls1000(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> objects;
    for (int i = 0; i < 1000; ++i)
        objects.push_back(std::make_unique<Impl>());
    for (auto _ : state)
        for (auto& o : objects)
            o->Update();
}
BENCHMARK(BM_VirtualCalls1000);

}  // namespace

HUEWAVE_BENCH_RATIO("BM_EngineFrame1000", "BM_VirtualCalls1000", 2.0);
HUEWAVE_BENCH_MAIN();
