// One frame of a world of 1,000 behaviours with an empty Update, against a plain loop of 1,000
// virtual calls: the price of the engine's frame (clocks, input, phases, liveness checks).
// And a frame of 1,000 idle UI objects (images and texts under a canvas, with an event system and no
// input) against the 1,000 empty behaviours: a UI that changes nothing should cost next to nothing.
#include <memory>
#include <string>
#include <vector>

#include "bench/common/RatioMain.h"
#include "engine/core/World.h"
#include "engine/platform/MainLoop.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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

// 1,000 UI objects in 100 panels of 9 images and one text, the shape of a game's menus.
void BuildIdleUI(engine::testing::HeadlessWorld& w) {
    using namespace engine;
    using namespace engine::ui;
    auto rect = [](const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        SceneObject* o = World::Get().CreateObject(name, nullptr, std::make_unique<RectTransform>());
        RectTransform* rt = RectOf(o->transform());
        rt->SetParent(parent, false);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return o;
    };
    SceneObject* canvas = World::Get().CreateObject("UICanvas", nullptr, std::make_unique<RectTransform>());
    canvas->AddComponent<Canvas>()->referenceResolution = Vector2(1080, 1920);
    w.Create("EventSystem")->AddComponent<EventSystem>();
    for (int p = 0; p < 100; ++p) {
        SceneObject* panel = rect("Panel", canvas->transform(), {0, 0}, {400, 400});
        for (int i = 0; i < 9; ++i)
            rect("Image", panel->transform(), {i * 10.0f, i * 5.0f}, {40, 40})->AddComponent<Image>();
        rect("Label", panel->transform(), {0, -100}, {300, 40})->AddComponent<Text>()->SetText("Level 12");
    }
    w.Step();
}

void BM_EngineFrame1000IdleUI(benchmark::State& state) {
    engine::testing::HeadlessWorld w;
    BuildIdleUI(w);
    for (auto _ : state)
        engine::MainLoop::Step();
}
BENCHMARK(BM_EngineFrame1000IdleUI);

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
HUEWAVE_BENCH_RATIO("BM_EngineFrame1000IdleUI", "BM_EngineFrame1000", 2.0);
HUEWAVE_BENCH_MAIN();
