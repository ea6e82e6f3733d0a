// One TriggerEvent to 10 listeners against a plain loop over 10 std::functions doing the same work:
// the price of the bus (key lookup, snapshot, owner checks, exception guard), with plain listeners,
// with listeners bound to one owner, and in the game's form of listeners on live behaviours.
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

// The game's usual form: each listener a method of a live behaviour (a panel), bound to its own object.
class PanelListener : public engine::Behaviour {
public:
    int hits = 0;
    bool OnEvent(IEvent& e) {
        hits += e.GetKey();
        benchmark::ClobberMemory();
        return true;
    }
};

std::vector<PanelListener*> MakePanels(engine::testing::HeadlessWorld& w) {
    std::vector<PanelListener*> panels;
    for (int i = 0; i < kListeners; ++i)
        panels.push_back(w.Create("Panel")->AddComponent<PanelListener>());
    w.Step();
    return panels;
}

void BM_TriggerEvent10BoundToBehaviours(benchmark::State& state) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    EventManager* bus = EventManager::Instance();
    for (PanelListener* p : MakePanels(w))
        bus->AddListener(EEventType::Game_Win, EventHandle::Bind(p, &PanelListener::OnEvent),
                         p->gameObject());
    GameEvent evt(EEventType::Game_Win);
    for (auto _ : state)
        bus->TriggerEvent(evt);
}
BENCHMARK(BM_TriggerEvent10BoundToBehaviours);

// Its baseline: the same behaviours' methods called from a plain loop of std::functions.
void BM_StdFunctionLoop10Behaviours(benchmark::State& state) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    std::vector<std::function<bool(IEvent&)>> handlers;
    for (PanelListener* p : MakePanels(w))
        handlers.emplace_back([p](IEvent& e) { return p->OnEvent(e); });
    GameEvent evt(EEventType::Game_Win);
    for (auto _ : state)
        for (auto& h : handlers)
            h(evt);
}
BENCHMARK(BM_StdFunctionLoop10Behaviours);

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

HUEWAVE_BENCH_RATIO("BM_TriggerEvent10", "BM_StdFunctionLoop10", 2.0);
HUEWAVE_BENCH_RATIO("BM_TriggerEvent10Bound", "BM_StdFunctionLoop10", 2.0);
HUEWAVE_BENCH_RATIO("BM_TriggerEvent10BoundToBehaviours", "BM_StdFunctionLoop10Behaviours", 2.0);
HUEWAVE_BENCH_MAIN();
