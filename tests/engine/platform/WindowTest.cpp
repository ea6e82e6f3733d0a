// The SDL window on SDL's offscreen video driver (no display needed): a GLES 3 device on it, and
// window events turned into input and application events.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Opens one window per test and closes it afterwards. The world is a member, so it is constructed
// before SetUp opens the window and destroyed after TearDown has closed it.
class WindowOnOffscreenDriver : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Window::Open, because SDL picks its video driver when the video
        // subsystem starts. The last argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        m_window = Window::Open(64, 48, "test", &error);
        // A skip in SetUp leaves out the test body, so the tests can use m_window without a null
        // check. TearDown still runs.
        if (!m_window) GTEST_SKIP() << "no offscreen GLES window here: " << error;
    }
    // Only one window may exist at a time, so leaving it open would make the next test's Open
    // fail.
    void TearDown() override { Window::Close(); }

    // Coordinates are SDL's, with y counted down from the top row.
    SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    engine::testing::HeadlessWorld m_world;
    Window* m_window = nullptr;
};

TEST_F(WindowOnOffscreenDriver, OpensAGles3DeviceOfTheWindowSize) {
    ASSERT_NE(render::Device::Get(), nullptr);
    EXPECT_FALSE(render::Device::Get()->headless());
    EXPECT_EQ(render::Device::Get()->width(), m_window->width());
    std::string error;
    // The fixture's window is still open, so this second Open must return null and fill in the
    // message.
    EXPECT_EQ(Window::Open(8, 8, "again", &error), nullptr);
    EXPECT_NE(error.find("already exists"), std::string::npos);
    m_world.Step(2);  // cameras, present and the event pump run without a scene
}

TEST_F(WindowOnOffscreenDriver, MouseAndKeysFeedInputWithBottomLeftOrigin) {
    m_window->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 5));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_q;
    m_window->HandleEvent(key);
    // Handled events are read as this frame's input after BeginFrame, so the press and the release
    // below each get their own call.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 10);
    // Flips SDL's top-down row: in a window 48 rows high, y = 5 becomes 48 - 1 - 5 = 42.
    EXPECT_EQ(Input::mousePosition().y, m_window->height() - 1 - 5);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    m_window->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 12, 5));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(WindowOnOffscreenDriver, WindowEventsBecomePauseFocusAndQuit) {
    // Empties the queue first, so that events from opening the window or from earlier tests do not
    // add to the count below.
    Application::TakePendingEvents();
    m_window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    m_window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    m_window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    m_window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));  // not minimised: no second resume
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    m_window->HandleEvent(quit);
    const auto events = Application::TakePendingEvents();
    // Five SDL events go in and four come out, because the second restore adds nothing. The check
    // is fatal since the entries are indexed next.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, AppEventType::Focus);
    EXPECT_FALSE(events[0].value);
    EXPECT_EQ(events[1].type, AppEventType::Pause);
    EXPECT_TRUE(events[1].value);
    EXPECT_EQ(events[2].type, AppEventType::Pause);
    EXPECT_FALSE(events[2].value);
    EXPECT_EQ(events[3].type, AppEventType::Quit);
}

TEST_F(WindowOnOffscreenDriver, AResizeResizesTheScreenAndTheCanvasFollows) {
    SceneObject* canvasObject =
        World::Get().CreateObject("UICanvas", nullptr, std::make_unique<ui::RectTransform>());
    canvasObject->AddComponent<ui::Canvas>();
    SceneObject* corner = World::Get().CreateObject("Corner", nullptr, std::make_unique<ui::RectTransform>());
    auto* rt = static_cast<ui::RectTransform*>(corner->transform());
    rt->SetParent(canvasObject->transform(), false);
    rt->SetAnchorMin({1, 1});  // the top-right corner, as the coin counter sits
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({10, 10});
    // Lays the canvas out at the old size first, so the final position can only come from
    // following the resize.
    m_world.Step();

    // Resizes through SDL itself, not through Window, so the new size has to arrive as an event.
    // PumpEvents must therefore run before the step that lays out the canvas again.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 80, 120);
    m_window->PumpEvents();
    m_world.Step();
    EXPECT_EQ(m_window->width(), 80);
    EXPECT_EQ(m_window->height(), 120);
    EXPECT_EQ(render::Device::Get()->width(), 80);
    EXPECT_EQ(Screen::width(), 80);
    EXPECT_EQ(Screen::height(), 120);
    // A missing object gives (0, 0), which fails both checks below. With both anchors at (1, 1)
    // and no offset set, the expected centre is the canvas corner itself, (80, 120).
    const Vector2 c = ui::EventSystem::ScreenCenterOf("Corner").value_or(Vector2(0, 0));
    EXPECT_FLOAT_EQ(c.x, 80);
    EXPECT_FLOAT_EQ(c.y, 120);
    Screen::SetSize(540, 960);  // the size later tests of this binary assume
}

}  // namespace
}  // namespace engine
