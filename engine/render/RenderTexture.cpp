/*
 * Creates GPU storage for a render target lazily: the constructor only records size and depth, and
 * the first request for the texture or framebuffer id allocates everything. Release and Resize
 * drop the storage so that the next use builds it again at the current size. One static pointer
 * names the active target, and RenderState reads it whenever it has to re-bind, so creation can
 * disturb the GL bindings and then restore them.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <map>

#include "engine/core/Debug.h"
#include "engine/render/Device.h"
#include "engine/render/GLES.h"
#include "engine/render/RenderState.h"

namespace engine {

namespace {
// Rounds up to a supported depth: 1 becomes 16, 17 becomes 24, and 25 or more becomes 32.
int NormaliseDepth(int bits) {
    if (bits <= 0) return 0;
    if (bits <= 16) return 16;
    if (bits <= 24) return 24;
    return 32;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits) : m_depthBits(NormaliseDepth(depthBits)) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
}

RenderTexture::~RenderTexture() {
    // Without this, s_active would point at a destroyed object and the next RestoreViewport would
    // read it.
    if (s_active == this) SetActive(nullptr);
}

void RenderTexture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == m_width && height == m_height) return;
    const bool wasActive = s_active == this;
    Release();
    m_width = width;
    m_height = height;
    // Release deleted the framebuffer that was bound, so the target is bound again, which also
    // creates the new storage and sets the viewport to the new size.
    if (wasActive) SetActive(this);
}

void RenderTexture::Release() {
    m_fbo.Release();
    m_depth.Release();
    m_color.Release();
    // A new texture object starts with GL's default sampling parameters, so ours must be sent
    // again.
    m_samplerDirty = true;
}

bool RenderTexture::Create() {
    return EnsureCreated();
}

// Const because the const id getters call it; the GPU names are mutable for that reason. On
// failure all three names are released, so a later call tries again from the start.
bool RenderTexture::EnsureCreated() const {
    if (m_color.Valid() && m_fbo.Valid()) return true;
    if (!render::Device::Get()) return false;
    m_fbo.Release();
    m_depth.Release();
    m_color.Release();
    m_color = render::GpuName::Create(render::GpuKind::Texture);
    glBindTexture(GL_TEXTURE_2D, m_color.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    m_samplerDirty = true;
    ApplySamplerState();
    m_fbo = render::GpuName::Create(render::GpuKind::Framebuffer);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color.id(), 0);
    if (m_depthBits > 0) {
        m_depth = render::GpuName::Create(render::GpuKind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth.id());
        const GLenum format = m_depthBits == 16   ? GL_DEPTH_COMPONENT16
                              : m_depthBits == 24 ? GL_DEPTH_COMPONENT24
                                                  : GL_DEPTH_COMPONENT32F;
        glRenderbufferStorage(GL_RENDERBUFFER, format, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth.id());
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Restored before the status is examined, so the failure path also leaves the caller's
    // framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("render target " + std::to_string(m_width) + "x" + std::to_string(m_height) +
                        " depth " + std::to_string(m_depthBits) + " is incomplete (status 0x" +
                        std::to_string(status) + ")");
        m_fbo.Release();
        m_depth.Release();
        m_color.Release();
        return false;
    }
    // A new target starts cleared (drivers may hand back old memory).
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo.id());
    glViewport(0, 0, m_width, m_height);
    render::RenderState::ClearTarget(true, true, Color::Clear(), 1.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // The clear changed the viewport and the masks; re-binding the active target resets the
    // viewport and makes RenderState forget its cached state.
    render::RenderState::RestoreViewport();
    return true;
}

uint32_t RenderTexture::NativeTexture() const {
    if (!EnsureCreated()) return 0;
    glBindTexture(GL_TEXTURE_2D, m_color.id());
    ApplySamplerState();
    return m_color.id();
}

uint32_t RenderTexture::framebuffer() const {
    return EnsureCreated() ? m_fbo.id() : 0;
}

void RenderTexture::SetActive(RenderTexture* rt) {
    // Set before binding, because BindTarget may create the storage, and creation re-binds
    // whatever s_active names.
    s_active = rt;
    render::RenderState::BindTarget(rt);
}

std::shared_ptr<RenderTexture> RenderTexture::Named(const std::string& name, int width, int height,
                                                    int depthBits) {
    // Weak pointers let a target die with its last holder; the next request for that name then
    // makes a new one. A first request without a size gets 256x256, and depthBits has no effect on
    // a target that still exists.
    static std::map<std::string, std::weak_ptr<RenderTexture>> s_named;
    std::shared_ptr<RenderTexture> rt = s_named[name].lock();
    if (!rt) {
        rt = std::make_shared<RenderTexture>(width > 0 ? width : 256, height > 0 ? height : 256, depthBits);
        rt->SetName(name);
        s_named[name] = rt;
    } else if (width > 0 && height > 0) {
        rt->Resize(width, height);
    }
    return rt;
}

}  // namespace engine
