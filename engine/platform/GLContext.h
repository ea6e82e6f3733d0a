#pragma once
// The GLES 3.0 context of the SDL window, created over EGL, as the render device sees it: make
// current, swap, default framebuffer 0. Made by engine::Window::Open.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/Device.h"

namespace engine {

class GLContext : public render::DeviceContext {
public:
    // Sets the ES 3.0 attributes and creates the context on `window`; nullptr and SDL's message on failure.
    static std::unique_ptr<GLContext> Create(SDL_Window* window, std::string* error);
    // Attributes that must be set before the window is created.
    static void RequestGles3();
    ~GLContext() override;

    bool MakeCurrent() override;
    void Swap() override;
    uint32_t screenFramebuffer() const override { return 0; }

private:
    GLContext(SDL_Window* window, SDL_GLContext context) : m_window(window), m_context(context) {}
    SDL_Window* m_window;
    SDL_GLContext m_context;
};

}  // namespace engine
