/*
 * Tells SDL which kind of context is wanted, then creates that context and owns it until
 * destruction. The SDL window is only borrowed, so it must outlive this object.
 */
#include "engine/platform/GLContext.h"

namespace engine {

void GLContext::RequestGles3() {
    // On X11 this makes SDL create contexts through EGL instead of GLX.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<GLContext> GLContext::Create(SDL_Window* window, std::string* error) {
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    if (!ctx) {
        if (error) *error = std::string("cannot create a GLES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // Vertical sync paces the window to the display; failure to get it is harmless.
    SDL_GL_SetSwapInterval(1);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GLContext>(new GLContext(window, ctx));
}

GLContext::~GLContext() {
    if (m_context) SDL_GL_DeleteContext(m_context);
}

bool GLContext::MakeCurrent() {
    // SDL reports success as 0, which becomes true here.
    return SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

void GLContext::Swap() {
    SDL_GL_SwapWindow(m_window);
}

}  // namespace engine
