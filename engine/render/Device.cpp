/*
 * Keeps the single render device in s_device, from its context's start to its teardown. Both ways
 * of creating one go through CreateWithContext, which runs Init on the new context before
 * publishing the device. A windowed device draws to the context's framebuffer and swaps it in
 * Present; a headless one draws to a framebuffer of its own, made by MakeScreen. Outside the
 * browser build, Present also limits how far the GPU may lag behind by waiting on fences.
 */
#include "engine/render/Device.h"

#include "engine/render/RenderState.h"

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/render/GLES.h"
#include "engine/render/HeadlessContext.h"
#include "engine/render/LiveCount.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

namespace {
std::unique_ptr<Device> s_device;
// Goes up on both creation and destruction, so a number stored beside a GL name tells whether the
// context it came from is still the live one: the first device runs at 1, its destruction gives 2,
// the next device runs at 3.
uint64_t s_generation = 0;
}  // namespace

Device* Device::Get() {
    return s_device.get();
}
uint64_t Device::generation() {
    return s_generation;
}
long Device::LiveObjectCount() {
    return LiveCount::Count() + LiveGpuNames();
}

Device* Device::CreateHeadless(int width, int height, std::string* error) {
    if (s_device) {
        if (error) *error = "a render device already exists";
        return nullptr;
    }
    auto context = CreateHeadlessContext(error);
    if (!context) return nullptr;
    Device* d = CreateWithContext(std::move(context), width, height, error);
    // MakeScreen returns at once unless m_headless is set, so the flag has to come first.
    if (d) d->m_headless = true;
    if (d) d->MakeScreen();
    return d;
}

Device* Device::CreateWithContext(std::unique_ptr<DeviceContext> context, int width, int height,
                                  std::string* error) {
    if (s_device) {
        if (error) *error = "a render device already exists";
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        if (error)
            *error = "render device size must be positive, got " + std::to_string(width) + "x" +
                     std::to_string(height);
        return nullptr;
    }
    std::unique_ptr<Device> d(new Device());
    d->m_context = std::move(context);
    d->m_width = width;
    d->m_height = height;
    // On failure d takes the context down with it, while s_device and the generation stay as they
    // were.
    if (!d->Init(error)) return nullptr;
    ++s_generation;
    s_device = std::move(d);
    Screen::SetSize(width, height);
    return s_device.get();
}

bool Device::Init(std::string* error) {
    if (!m_context->MakeCurrent()) {
        if (error) *error = "could not make the GLES context current";
        return false;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    GLint major = 0;
    // An ES 2 context does not know this query and leaves major at 0, so it fails the check below.
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (!version || major < 3) {
        if (error)
            *error = std::string("GLES 3.0 is needed, the context offers ") + (version ? version : "nothing");
        return false;
    }
    m_renderer = std::string(renderer ? renderer : "?") + " | " + version;
    // GL's default alignment of 4 expects padded rows: a 3-pixel RGB row of 9 bytes would be read
    // as 12. With 1, rows are tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    RenderState::Invalidate();  // a new context holds none of what the caches remember
    return true;
}

void Device::MakeScreen() {
    if (!m_headless) return;
    if (m_screenFbo) {
        glDeleteFramebuffers(1, &m_screenFbo);
        glDeleteRenderbuffers(1, &m_screenColor);
        glDeleteRenderbuffers(1, &m_screenDepth);
    }
    glGenFramebuffers(1, &m_screenFbo);
    glGenRenderbuffers(1, &m_screenColor);
    glGenRenderbuffers(1, &m_screenDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_screenColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_width, m_height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_screenDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_width, m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_screenFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_screenColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_screenDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("headless screen framebuffer is incomplete");
    glViewport(0, 0, m_width, m_height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Device::Resize(int width, int height) {
    // A zero or negative size leaves the old one in force; an unchanged size returns early, which
    // spares a headless device remaking its buffers.
    if (width <= 0 || height <= 0 || (width == m_width && height == m_height)) return;
    m_width = width;
    m_height = height;
    Screen::SetSize(width, height);
    MakeScreen();
}

uint32_t Device::screenFramebuffer() const {
    return m_headless ? m_screenFbo : m_context->screenFramebuffer();
}

void Device::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer());
    // The viewport is context state, not part of the framebuffer, so one left by a smaller render
    // target would still apply.
    glViewport(0, 0, m_width, m_height);
}

void Device::Present() {
    if (!m_headless) m_context->Swap();
    BoundFramesInFlight();
}

void Device::BoundFramesInFlight() {
#ifdef __EMSCRIPTEN__
    // WebGL allows no blocking wait on a fence, and the browser paces the canvas's frames itself.
    return;
#endif
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!fence) return;
    // The flush hands the frame to the device now rather than when its queue next fills.
    glFlush();
    m_frameFences.push_back(fence);
    // With a limit of 2, say, the third present waits for the GPU to finish the first frame. The
    // fence is deleted whether the wait ended by signal or by timeout.
    while (static_cast<int>(m_frameFences.size()) > kFramesInFlight) {
        GLsync oldest = static_cast<GLsync>(m_frameFences.front());
        m_frameFences.pop_front();
        // A device that never signals (lost context) must not hang the game: a second at most.
        constexpr GLuint64 kWaitNs = 1000000000ull;
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNs);
        glDeleteSync(oldest);
    }
}

void Device::DropFrameFences() {
    for (void* f : m_frameFences)
        glDeleteSync(static_cast<GLsync>(f));
    m_frameFences.clear();
}

// The m_context member is released only after this body, so the fences and GL names are deleted
// while their context still exists.
Device::~Device() {
    DropFrameFences();
    if (m_screenFbo) {
        glDeleteFramebuffers(1, &m_screenFbo);
        glDeleteRenderbuffers(1, &m_screenColor);
        glDeleteRenderbuffers(1, &m_screenDepth);
    }
}

void Device::Destroy() {
    if (!s_device) return;
    RenderTexture::SetActive(nullptr);
    s_device.reset();
    // Names made on the old context are dropped, never deleted on a later one.
    ++s_generation;
}

}  // namespace engine::render
