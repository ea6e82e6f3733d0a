/*
 * Starts SDL video, makes the window, its GL context and the render device in that order, and
 * publishes the window in s_window only once all of them exist. A frame callback registered at
 * static initialisation drains SDL's queue through PumpEvents into HandleEvent. From there
 * pointer, key and text events go straight to Input, while quit, pause and focus are posted to
 * Application, whose pending events MainLoop::Step broadcasts on the next frame. Size changes are
 * passed on to the device.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/FrameOrder.h"
#include "engine/input/Input.h"
#include "engine/platform/GLContext.h"
#include "engine/render/Device.h"

namespace engine {

namespace {

std::unique_ptr<Window> s_window;

// Letters and digits are mapped by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9
// consecutive and in order: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2. A key without a
// mapping gives None, which HandleEvent drops.
KeyCode ToKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F4:
            return KeyCode::F4;
        default:
            return KeyCode::None;
    }
}

// Swap happens in the device's present step; events are pumped right after, so they take effect
// at the next frame's input phase.
struct WindowFrameRegistrar {
    // Runs during static initialisation, so the callback is registered whether or not a window
    // ever opens. It looks the window up on each call and so does nothing in headless runs or
    // after Close.
    WindowFrameRegistrar() {
        FrameSystems::Register(FrameOrder::kWindowEvents, "window.events", [] {
            if (Window* w = Window::Get()) w->PumpEvents();
        });
    }
} s_frameRegistrar;

}  // namespace

Window* Window::Get() {
    return s_window.get();
}

Window* Window::Open(int width, int height, const std::string& title, std::string* error) {
    auto fail = [&](const std::string& what) -> Window* {
        if (error) *error = "window: " + what;
        return nullptr;
    };
    if (s_window || render::Device::Get()) return fail("a window or render device already exists");
    if (width <= 0 || height <= 0) return fail("size must be positive");
    GLContext::RequestGles3();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("SDL video does not start: ") + SDL_GetError());
    std::unique_ptr<Window> w(new Window());
    w->m_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->m_window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("cannot create the window: " + why);
    }
    std::string why;
    auto context = GLContext::Create(w->m_window, &why);
    // From here on a failed return destroys w, whose destructor closes the SDL window and gives
    // back the subsystems.
    if (!context) return fail(why);
    int pw = width, ph = height;
    // On a high-DPI display the drawable can have more pixels than the requested size: 1280x720 at
    // a scale of 2 gives 2560x1440. The device, width() and height() take the drawable's size.
    SDL_GL_GetDrawableSize(w->m_window, &pw, &ph);
    w->m_width = pw;
    w->m_height = ph;
    if (!render::Device::CreateWithContext(std::move(context), pw, ph, &why)) return fail(why);
    // SDL delivers SDL_TEXTINPUT events only while text input is started.
    SDL_StartTextInput();
    s_window = std::move(w);
    return s_window.get();
}

void Window::Close() {
    if (!s_window) return;
    // The device owns the GL context made on this window, so it has to go while the window still
    // exists.
    render::Device::Destroy();
    s_window.reset();
}

Window::~Window() {
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
}

void Window::HandleEvent(const SDL_Event& e) {
    // SDL counts y down from the top; the engine's pointer origin is the bottom-left.
    auto toPixels = [this](int x, int y) {
        return Vector2(static_cast<float>(x), static_cast<float>(m_height - 1 - y));
    };
    const bool resizeOrClose =
        e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                             e.window.event == SDL_WINDOWEVENT_CLOSE));
    // Size changes pass even with input off, because the device must keep following the window
    // during a replay.
    if (!m_inputEnabled && !resizeOrClose) return;
    switch (e.type) {
        case SDL_QUIT:
            Application::PostEvent({AppEventType::Quit});
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(toPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(toPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            Input::PointerMove(toPixels(e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key gives one KeyDown; repeated characters still
            // reach TypeText through SDL_TEXTINPUT.
            if (!e.key.repeat)
                if (KeyCode k = ToKey(e.key.keysym.sym); k != KeyCode::None) Input::KeyDown(k);
            break;
        case SDL_KEYUP:
            if (KeyCode k = ToKey(e.key.keysym.sym); k != KeyCode::None) Input::KeyUp(k);
            break;
        case SDL_TEXTINPUT:
            Input::TypeText(e.text.text);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::PostEvent({AppEventType::Pause, true});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::PostEvent({AppEventType::Pause, false});
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::PostEvent({AppEventType::Focus, true});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::PostEvent({AppEventType::Focus, false});
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_minimised = true;
                    Application::PostEvent({AppEventType::Pause, true});
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also sends RESTORED when a maximised window returns to its normal size.
                    // The flag lets only a restore that follows a minimise end the pause.
                    if (m_minimised) Application::PostEvent({AppEventType::Pause, false});
                    m_minimised = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int pw = e.window.data1, ph = e.window.data2;
                    // The event carries window units, which can differ from pixels on a high-DPI
                    // display, so the drawable is asked; the event's numbers stand in when there
                    // is no SDL window.
                    if (m_window) SDL_GL_GetDrawableSize(m_window, &pw, &ph);
                    m_width = pw;
                    m_height = ph;
                    if (render::Device* d = render::Device::Get()) d->Resize(pw, ph);
                    break;
                }
                case SDL_WINDOWEVENT_CLOSE:
                    Application::PostEvent({AppEventType::Quit});
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
