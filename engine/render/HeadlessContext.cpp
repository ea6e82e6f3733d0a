/*
 * Builds a GLES 3 context on Mesa's surfaceless EGL platform and wraps it as a DeviceContext.
 * CreateHeadlessContext goes from client extension check to display, API, config and context, each
 * step needing the one before. Once the wrapper exists, it owns both the display and the context
 * and releases them in its destructor.
 */
#include "engine/render/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace engine::render {

namespace {

class EglSurfacelessContext : public DeviceContext {
public:
    EglSurfacelessContext(EGLDisplay display, EGLContext context) : m_display(display), m_context(context) {}
    ~EglSurfacelessContext() override {
        // A context that is still current is only marked for deletion by eglDestroyContext, so it
        // is unbound first. The display goes last because the other two calls need it.
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
        eglTerminate(m_display);
    }
    bool MakeCurrent() override {
        return eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
    }
    // With no surface there is nothing to swap.
    void Swap() override {}
    uint32_t screenFramebuffer() const override { return 0; }

private:
    EGLDisplay m_display;
    EGLContext m_context;
};

std::string EglError(const char* step) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", step, eglGetError());
    return buf;
}

}  // namespace

std::unique_ptr<DeviceContext> CreateHeadlessContext(std::string* error) {
    // Callers may pass a null error to ignore the reason.
    auto fail = [&](const std::string& what) -> std::unique_ptr<DeviceContext> {
        if (error) *error = "headless GLES device: " + what;
        return nullptr;
    };
    // Querying without a display lists client extensions, and gives null where EGL cannot do that;
    // the test below treats null as unsupported.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExts || !std::strstr(clientExts, "EGL_MESA_platform_surfaceless"))
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("eglGetPlatformDisplayEXT is missing");
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr /* the default display */, nullptr);
    if (display == EGL_NO_DISPLAY) return fail(EglError("eglGetPlatformDisplayEXT"));
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail(EglError("eglInitialize"));
    // eglCreateContext makes a context for whichever API is bound on this thread, so this must
    // come before it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        eglTerminate(display);
        return fail(EglError("eglBindAPI"));
    }
    // No surface is ever made; a pbuffer-capable config is what Mesa offers for GLES 3 without one.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        // Finding no config is not final: with EGL_KHR_no_config_context a context can be created
        // without one.
        const char* exts = eglQueryString(display, EGL_EXTENSIONS);
        if (!exts || !std::strstr(exts, "EGL_KHR_no_config_context")) {
            eglTerminate(display);
            return fail("no EGL config renders GLES 3");
        }
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        // The message is built before eglTerminate, which would replace the error code being
        // reported.
        std::string why = EglError("eglCreateContext (GLES 3.0)");
        eglTerminate(display);
        return fail(why);
    }
    auto ctx = std::make_unique<EglSurfacelessContext>(display, context);
    // On failure the message is formed first, then ctx goes out of scope and its destructor frees
    // the context and display.
    if (!ctx->MakeCurrent()) return fail(EglError("eglMakeCurrent without a surface"));
    return ctx;
}

}  // namespace engine::render
