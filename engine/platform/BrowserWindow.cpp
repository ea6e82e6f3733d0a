// engine::Window in the browser: the page's canvas with a WebGL 2 context (GLES 3.0 to the renderer),
// its pointer, touch and key events, the tab's visibility as pause and the page's focus. The page
// (web/huewave-page.js) sizes the canvas box; the drawing buffer follows it at the device pixel ratio,
// or keeps a fixed size when the page asked for one.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/FrameSystems.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Device.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

std::unique_ptr<Window> s_window;
int s_finger = -1;  // identifier of the touch that steers; later fingers are ignored, as on a phone
bool s_fixedSize = false;

class WebGLContext : public render::DeviceContext {
public:
    explicit WebGLContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle) : m_handle(handle) {}
    ~WebGLContext() override { emscripten_webgl_destroy_context(m_handle); }
    bool MakeCurrent() override {
        return emscripten_webgl_make_context_current(m_handle) == EMSCRIPTEN_RESULT_SUCCESS;
    }
    // The browser shows the drawing buffer when the frame's task ends.
    void Swap() override {}
    uint32_t screenFramebuffer() const override { return 0; }

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_handle;
};

// The drawing buffer for the canvas box as laid out now: CSS pixels times the device pixel ratio.
void DrawingBufferSize(int* w, int* h) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    *w = static_cast<int>(std::lround(cssW * ratio));
    *h = static_cast<int>(std::lround(cssH * ratio));
}

KeyCode ToKey(const EmscriptenKeyboardEvent& e) {
    const std::string code = e.code;
    if (code.rfind("Key", 0) == 0) return KeyFromName(code.substr(3));
    if (code.rfind("Digit", 0) == 0) return KeyFromName("Alpha" + code.substr(5));
    if (code == "ArrowLeft") return KeyCode::LeftArrow;
    if (code == "ArrowRight") return KeyCode::RightArrow;
    if (code == "ArrowUp") return KeyCode::UpArrow;
    if (code == "ArrowDown") return KeyCode::DownArrow;
    if (code == "Enter") return KeyCode::Return;
    return KeyFromName(code);  // Space, Escape, Backspace, Tab, F1 ... share their names
}

// Canvas-relative CSS pixels to screen pixels, origin bottom-left.
Vector2 ToPixels(long cssX, long cssY) {
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    Window* w = Window::Get();
    const double sx = w && cssW > 0 ? w->width() / cssW : 1.0;
    const double sy = w && cssH > 0 ? w->height() / cssH : 1.0;
    const float x = static_cast<float>(static_cast<double>(cssX) * sx);
    const float y = static_cast<float>(static_cast<double>(cssY) * sy);
    return Vector2(x, static_cast<float>(w ? w->height() : 0) - 1.0f - y);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        Input::PointerMove(ToPixels(e->targetX, e->targetY));
        return EM_FALSE;
    }
    if (e->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) Input::PointerDown(ToPixels(e->targetX, e->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) Input::PointerUp(ToPixels(e->targetX, e->targetY));
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vector2 at = ToPixels(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (s_finger >= 0) continue;
            s_finger = static_cast<int>(t.identifier);
            Input::PointerDown(at);
        } else if (static_cast<int>(t.identifier) == s_finger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                Input::PointerMove(at);
            } else {
                Input::PointerUp(at);
                s_finger = -1;
            }
        }
    }
    // Handled here, so the browser neither scrolls nor makes mouse events of the same touch.
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const KeyCode key = ToKey(*e);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        if (key != KeyCode::None && !e->repeat) Input::KeyDown(key);
        // Typed text: the key's name when it is one printable character ("a", "é"), not "Shift".
        const std::string typed = e->key;
        int codePoints = 0;
        for (unsigned char c : typed)
            codePoints += (c & 0xC0) != 0x80;
        if (codePoints == 1 && static_cast<unsigned char>(typed[0]) >= 0x20 && !e->ctrlKey && !e->metaKey)
            Input::TypeText(typed);
    } else if (key != KeyCode::None) {
        Input::KeyUp(key);
    }
    // Keys the game does not know keep their browser meaning (reload, zoom ...).
    return key != KeyCode::None && key != KeyCode::Tab;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Application::PostEvent({AppEventType::Pause, e->hidden != 0});
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
    Application::PostEvent({AppEventType::Focus, type == EMSCRIPTEN_EVENT_FOCUS});
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    Window* w = Window::Get();
    if (!w || s_fixedSize) return EM_FALSE;
    int pw = 0, ph = 0;
    DrawingBufferSize(&pw, &ph);
    w->Resize(pw, ph);
    return EM_FALSE;
}

void ListenToThePage() {
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    // Releases and moves outside the canvas still end or continue a drag that began on it.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(win, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(win, nullptr, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    emscripten_set_focus_callback(win, nullptr, EM_TRUE, OnFocus);
    emscripten_set_blur_callback(win, nullptr, EM_TRUE, OnFocus);
    // Rotation and a changed pixel ratio end in a resize of the window too.
    emscripten_set_resize_callback(win, nullptr, EM_TRUE, OnResize);
}

}  // namespace

Window* Window::Get() {
    return s_window.get();
}

Window* Window::Open(int width, int height, const std::string&, std::string* error) {
    auto fail = [&](const std::string& what) -> Window* {
        if (error) *error = "canvas: " + what;
        return nullptr;
    };
    // The game plays on without drawing; a player would see an empty page, so the page says why.
    auto failOnPage = [&](const std::string& what) -> Window* {
        EM_ASM(
            {
                const s = document.getElementById('status');
                if (s) {
                    s.textContent = 'Huewave cannot start here: ' + UTF8ToString($0);
                    s.style.display = 'flex';
                }
            },
            what.c_str());
        return fail(what);
    };
    if (s_window || render::Device::Get()) return fail("a window or render device already exists");
    if (width <= 0 || height <= 0) return fail("size must be positive");
    // The page asks for a fixed drawing buffer (its size= option); otherwise the canvas box decides.
    s_fixedSize = EM_ASM_INT({ return Module['huewaveFixedSize'] ? 1 : 0; }) != 0;
    int pw = width, ph = height;
    if (!s_fixedSize) DrawingBufferSize(&pw, &ph);
    if (pw <= 0 || ph <= 0) pw = width, ph = height;
    emscripten_set_canvas_element_size(kCanvas, pw, ph);

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    // Kept after the frame is shown, so that screenshots and read-backs see the last frame.
    attrs.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(kCanvas, &attrs);
    if (handle <= 0) return failOnPage("this browser gives no WebGL 2 context");
    auto context = std::make_unique<WebGLContext>(handle);
    if (!context->MakeCurrent()) return failOnPage("cannot make the WebGL 2 context current");

    std::unique_ptr<Window> w(new Window());
    w->m_width = pw;
    w->m_height = ph;
    std::string why;
    if (!render::Device::CreateWithContext(std::move(context), pw, ph, &why)) return failOnPage(why);
    s_window = std::move(w);
    ListenToThePage();
    return s_window.get();
}

void Window::Close() {
    if (!s_window) return;
    render::Device::Destroy();
    s_window.reset();
}

Window::~Window() = default;

// The page's events arrive through their own callbacks between frames.
void Window::PumpEvents() {}

void Window::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    m_width = width;
    m_height = height;
    if (render::Device* d = render::Device::Get()) d->Resize(width, height);
}

}  // namespace engine
