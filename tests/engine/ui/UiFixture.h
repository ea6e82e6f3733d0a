#pragma once
// A fresh world with a 540 x 960 screen, a root canvas "UICanvas" and an event system, plus helpers
// to add rects, images and buttons and to press the pointer through the real frame loop.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::testing {

class UiScene {
public:
    explicit UiScene(Vector2 screen = {540, 960}) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        canvasObject = World::Get().CreateObject("UICanvas", nullptr, std::make_unique<RectTransform>());
        canvas = canvasObject->AddComponent<Canvas>();
        eventSystem = world.Create("EventSystem")->AddComponent<EventSystem>();
    }
    ~UiScene() { Screen::SetSize(540, 960); }

    RectTransform* root() const { return RectOf(canvas); }

    // A rect under `parent` (the canvas when null), centred on its anchor by default.
    RectTransform* AddRect(const std::string& name, Vector2 position, Vector2 size,
                           RectTransform* parent = nullptr, Vector2 anchor = {0.5f, 0.5f}) {
        SceneObject* o = World::Get().CreateObject(name, nullptr, std::make_unique<RectTransform>());
        auto* rt = RectOf(o->transform());
        rt->SetParent(parent ? parent : root(), false);
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    Image* AddImage(const std::string& name, Vector2 position, Vector2 size, RectTransform* parent = nullptr,
                    Vector2 anchor = {0.5f, 0.5f}) {
        return AddRect(name, position, size, parent, anchor)->gameObject()->AddComponent<Image>();
    }
    // A button with an image as its target graphic; counts its clicks in `clicks` when given.
    Button* AddButton(const std::string& name, Vector2 position, Vector2 size, int* clicks = nullptr,
                      RectTransform* parent = nullptr, Vector2 anchor = {0.5f, 0.5f}) {
        Image* img = AddImage(name, position, size, parent, anchor);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->targetGraphic = Ref<Graphic>(img);
        if (clicks) b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    // Screen point of a canvas point (origin at the canvas centre, scale 1).
    Vector2 Center() const { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }

    void Click(Vector2 at) {
        world.Down(at);
        world.Step();
        world.Up(at);
        world.Step();
    }
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        world.Down(from);
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            world.Move(from + (to - from) * (static_cast<float>(i) / steps));
            world.Step();
        }
        world.Up(to);
        world.Step();
    }

    engine::testing::HeadlessWorld world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* eventSystem = nullptr;
};

// Collects the log stream while alive.
class LogCapture {
public:
    LogCapture() { Application::logMessageReceived.Add(m_handler); }
    ~LogCapture() { Application::logMessageReceived.Remove(m_handler); }
    int Count(LogType type, const std::string& part) const {
        int n = 0;
        for (const auto& [text, t] : lines)
            if (t == type && text.find(part) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::pair<std::string, LogType>> lines;

private:
    Delegate<void(const std::string&, const std::string&, LogType)> m_handler =
        [this](const std::string& m, const std::string&, LogType t) { lines.emplace_back(m, t); };
};

}  // namespace engine::ui::testing
