#pragma once
// The game's SDL2 window with its GLES 3.0 device (in the browser build, the page's canvas with a
// WebGL 2 context: BrowserWindow.cpp). Open makes the window and the render device on it;
// each frame (present phase) the window swaps and pumps SDL events into engine::Input (pointer,
// keys, typed text) and Application events (pause when minimised or sent to the background, focus,
// quit when closed). Used by `huewave play` when a display exists.
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Window {
public:
    // Opens a w x h window (pixels) titled `title` and makes the render device on it. nullptr and a
    // message when SDL, the window or the GLES 3 context cannot be had, or a device already exists.
    static Window* Open(int width, int height, const std::string& title, std::string* error);
    // The open window, or nullptr.
    static Window* Get();
    // Destroys the device and the window.
    static void Close();

    int width() const { return m_width; }    // pixels
    int height() const { return m_height; }  // pixels
    // Feeds every pending SDL event to Input and Application (called once per frame).
    void PumpEvents();
    // Turns one SDL event into input and application events (tests feed synthetic events).
    void HandleEvent(const SDL_Event& e);
    // Off: the pointer, keys, typed text, focus and pause reach nothing (a replay shown in the window
    // feeds its own); closing and resizing still do.
    void SetInputEnabled(bool on) { m_inputEnabled = on; }
#ifdef __EMSCRIPTEN__
    // The browser canvas: a new drawing-buffer size (pixels) after the page's layout changed.
    void Resize(int width, int height);
#endif

    ~Window();

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_minimised = false;
    bool m_inputEnabled = true;
};

}  // namespace engine
