/*
 * Tracks what the GL context is believed to hold, in file-level variables shared by every call:
 * the bound target's size, the last applied pass state and an epoch number. Binding a target comes
 * first: it distrusts all earlier state, then records the size and sets a viewport over the whole
 * target. After that Apply sends a pass state only when it differs from the remembered one. The
 * clears alter masks behind Apply's back, so they drop that memory and the next Apply sends
 * everything again.
 */
#include "engine/render/RenderState.h"

#include "engine/render/Device.h"
#include "engine/render/GLES.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

namespace {
struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;
};
Viewport s_viewport;
int s_targetW = 0, s_targetH = 0;
PassState s_applied;
// While this is false, s_applied may not match the device and must not be used to skip a GL call.
bool s_appliedKnown = false;
std::uint64_t s_epoch = 1;

GLenum ToGL(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the enum; the switch handles each named factor.
    return GL_ONE;
}

GLenum ToGL(CompareFunc f) {
    switch (f) {
        case CompareFunc::Always:
            return GL_ALWAYS;
        case CompareFunc::Less:
            return GL_LESS;
        case CompareFunc::LessEqual:
            return GL_LEQUAL;
        case CompareFunc::Equal:
            return GL_EQUAL;
        case CompareFunc::GreaterEqual:
            return GL_GEQUAL;
        case CompareFunc::Greater:
            return GL_GREATER;
        case CompareFunc::Never:
            return GL_NEVER;
    }
    return GL_ALWAYS;
}
}  // namespace

// Raising the epoch lets caches held elsewhere notice the change by comparing numbers, with no
// list of them kept here.
void RenderState::Invalidate() {
    s_appliedKnown = false;
    ++s_epoch;
}

std::uint64_t RenderState::epoch() {
    return s_epoch;
}

void RenderState::BindTarget(const RenderTexture* rt) {
    Device* d = Device::Get();
    if (!d) return;
    Invalidate();
    if (rt) {
        // framebuffer() may create the storage first, and that creation itself ends in a
        // BindTarget of the active target. The bind here comes after it, so the requested target
        // wins.
        glBindFramebuffer(GL_FRAMEBUFFER, rt->framebuffer());
        s_targetW = rt->width();
        s_targetH = rt->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, d->screenFramebuffer());
        s_targetW = d->width();
        s_targetH = d->height();
    }
    SetViewport(0, 0, s_targetW, s_targetH);
}

void RenderState::RestoreViewport() {
    BindTarget(RenderTexture::active());
}

void RenderState::SetViewport(int x, int y, int width, int height) {
    if (!Device::Get()) return;
    s_viewport = {x, y, width, height};
    glViewport(x, y, width, height);
}

// Zero means no target has been bound yet, so the active one is bound to learn its size. Without a
// device the result stays 0, and callers must cope with that.
int RenderState::targetWidth() {
    if (s_targetW == 0) BindTarget(RenderTexture::active());
    return s_targetW;
}

int RenderState::targetHeight() {
    if (s_targetH == 0) BindTarget(RenderTexture::active());
    return s_targetH;
}

void RenderState::ClearTarget(bool depth, bool color, const Color& c, float depthValue) {
    if (!Device::Get() || (!depth && !color)) return;
    // The epoch stays as it is, because a clear changes no program or uniform.
    s_appliedKnown = false;  // the depth mask changes below
    GLbitfield bits = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(depthValue);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    // glClear obeys the scissor box, so a box left enabled would clear only part of the target.
    glDisable(GL_SCISSOR_TEST);
    glClear(bits);
}

void RenderState::ClearRect(int x, int y, int width, int height, bool depth, bool color, const Color& c) {
    if (!Device::Get() || (!depth && !color)) return;
    s_appliedKnown = false;  // the depth mask changes below
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
    }
    // glClear ignores the viewport; the scissor box is what limits it to these pixels. It is
    // switched off again afterwards so that later draws are not cut to the rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0u) | (depth ? GL_DEPTH_BUFFER_BIT : 0u));
    glDisable(GL_SCISSOR_TEST);
}

// With a known state the cached cull mode changes too, otherwise a later Apply asking for Back
// could be skipped while culling is off. With an unknown state only GL is told, and the next Apply
// sends everything anyway.
void RenderState::DisableCulling() {
    if (s_appliedKnown) {
        if (s_applied.cull == CullMode::Off) return;
        s_applied.cull = CullMode::Off;
    }
    glDisable(GL_CULL_FACE);
}

void RenderState::Apply(const PassState& s) {
    if (s_appliedKnown && s == s_applied) return;
    s_applied = s;
    s_appliedKnown = true;
    if (s.blend) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(ToGL(s.srcColor), ToGL(s.dstColor), ToGL(s.srcAlpha), ToGL(s.dstAlpha));
    } else {
        glDisable(GL_BLEND);
    }
    // GL writes no depth while the depth test is disabled. The test is therefore turned off only
    // when nothing is compared or written; Always with depthWrite on keeps it enabled with
    // GL_ALWAYS.
    if (s.depthTest == CompareFunc::Always && !s.depthWrite) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(ToGL(s.depthTest));
    }
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        // Front faces wind clockwise on screen (left-handed world).
        glFrontFace(GL_CW);
    }
}

}  // namespace engine::render
