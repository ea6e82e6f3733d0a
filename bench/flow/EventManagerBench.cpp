// One TriggerEvent to 10 listeners against a plain loop over 10 std::functions doing the same work:
// the price of the bus (key lookup, snapshot, owner checks, exception guard).
#include <functional>
#include <vector>

#include "bench/common/RatioMain.h"
#include "engine/testing/HeadlessWorld.h"
#include "flow/EventManager.h"
#include "flow/GameEvent.h"

namespace {

constexpr int kListeners = 10;

struct Counter {
    int hits = 0;
    bool OnEvent(IEvent& e) {
        hits += e.GetKey();
        benchmark::ClobberMemory();
        return true;
    }
};

void BM_TriggerEvent10(benchmark::State& state) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    EventManager* bus = EventManager::Instance();
    Counter counter;
    for (int i = 0; i < kListeners; ++i)
        bus->AddListener(EEventType::Game_Win, EventHandle::Bind(&counter, &Counter::OnEvent));
    GameEvent evt(EEventType::Game_Win);
    for (auto _ : state)
        bus->TriggerEvent(evt);
    benchmark::DoNotOptimize(counter.hits);
}
BENCHMARK(BM_TriggerEvent10);

void BM_TriggerEvent10Bound(benchmark::State& state) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    EventManager* bus = EventManager::Instance();
    engine::SceneObject* owner = w.Create("Panel");
    Counter counter;
    for (int i = 0; i < kListeners; ++i)
        bus->AddListener(EEventType::Game_Win, EventHandle::Bind(&counter, &Counter::OnEvent), owner);
    GameEvent evt(EEventType::Game_Win);
    for (auto _ : state)
        bus->TriggerEvent(evt);
    benchmark::DoNotOptimize(counter.hits);
}
BENCHMARK(BM_TriggerEvent10Bound);

void BM_StdFunctionLoop10(benchmark::State& state) {
    Counter counter;
    std::vector<std::function<bool(IEvent&)>> handlers;
    for (int i = 0; i < kListeners; ++i)
        handlers.emplace_back([&counter](IEvent& e) { return counter.OnEvent(e); });
    GameEvent evt(EEventType::Game_Win);
    for (auto _ : state)
        for (auto& h : handlers)
            h(evt);
    benchmark::DoNotOptimize(counter.hits);
}
BENCHMARK(BM_StdFunctionLoop10);

}  // namespace

HUEWAVE_BENCH_RATIO("BM_TriggerEvent10", "BM_StdFunctionLoop10", 3.0);
HUEWAVE_BENCH_RATIO("BM_TriggerEvent10Bound", "BM_StdFunctionLoop10", 3.0);
HUEWAVE_BENCH_MAIN();
