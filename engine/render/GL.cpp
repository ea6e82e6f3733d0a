/*
 * Collects vertices in CPU memory between Begin and End, then draws them as triangles with the
 * program of the current pass. One shared Immediate object holds the matrices, their stack, the
 * current colour and texture coordinate, and the GPU buffers, so state carries over from call to
 * call. Matrix calls change that object at once, but the shader sees the matrices only in End, as
 * they stand at that moment. End and Clear flush Draw2D first, so 2D quads queued earlier reach
 * the target before them.
 */
#include "engine/render/GL.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/CurrentPass.h"
#include "engine/render/Device.h"
#include "engine/render/Draw2D.h"
#include "engine/render/DrawStats.h"
#include "engine/render/GLES.h"
#include "engine/render/MeshGpu.h"
#include "engine/render/RenderState.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

namespace {

// Nine floats, 36 bytes: position at offset 0, texture coordinate at 12, colour at 20.
// EnsureBuffers describes this layout to the device, so the two must change together.
struct ImmediateVertex {
    float x, y, z, u, v, r, g, b, a;
};

struct Immediate {
    Matrix4x4 modelview{1.0f};
    Matrix4x4 projection{1.0f};
    std::vector<std::pair<Matrix4x4, Matrix4x4>> stack;
    std::vector<ImmediateVertex> vertices;
    // Triangles of the last End, kept so that per-frame painting reuses the storage.
    std::vector<ImmediateVertex> triangles;
    // The inverse of `modelview`, worked out when a program asks for it after the modelview changed.
    Matrix4x4 inverseModelview{1.0f};
    // Starts true because the identity is its own inverse. Code that writes modelview must clear
    // it, or End would send a stale inverse.
    bool inverseKnown = true;
    int mode = -1;
    float u = 0, v = 0;
    engine::Color color{1, 1, 1, 1};
    long draws = 0;
    render::GpuName vao, vbo;
};

Immediate& I() {
    static Immediate s_immediate;
    return s_immediate;
}

// Creates the vertex array and buffer on first use. End calls it after finding a device, since the
// GL calls here need one.
bool EnsureBuffers() {
    Immediate& im = I();
    if (im.vao.Valid()) return true;
    im.vao = render::GpuName::Create(render::GpuKind::VertexArray);
    im.vbo = render::GpuName::Create(render::GpuKind::Buffer);
    if (!im.vao || !im.vbo) return false;
    glBindVertexArray(im.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, im.vbo.id());
    using render::AttributeSlot;
    glEnableVertexAttribArray(render::kPosition);
    glVertexAttribPointer(render::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(ImmediateVertex), nullptr);
    glEnableVertexAttribArray(render::kTexCoord);
    glVertexAttribPointer(render::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(ImmediateVertex),
                          reinterpret_cast<const void*>(offsetof(ImmediateVertex, u)));
    glEnableVertexAttribArray(render::kColor);
    glVertexAttribPointer(render::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(ImmediateVertex),
                          reinterpret_cast<const void*>(offsetof(ImmediateVertex, r)));
    // Vertices carry no normal. With the array off, the shader reads the attribute's constant
    // value, set here to point along -z.
    glDisableVertexAttribArray(render::kNormal);
    glVertexAttrib3f(render::kNormal, 0, 0, -1);
    glBindVertexArray(0);
    return true;
}

}  // namespace

void GL::PushMatrix() {
    I().stack.emplace_back(I().modelview, I().projection);
}

void GL::PopMatrix() {
    Immediate& im = I();
    if (im.stack.empty()) {
        Debug::LogWarning("GL::PopMatrix without a matching PushMatrix");
        return;
    }
    im.modelview = im.stack.back().first;
    im.projection = im.stack.back().second;
    // The inverse is not kept on the stack, so a restored modelview needs it worked out again.
    im.inverseKnown = false;
    im.stack.pop_back();
}

void GL::LoadOrtho() {
    I().projection = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    I().modelview = Matrix4x4(1.0f);
    I().inverseKnown = false;
}

// Reads the target's size at the time of the call, so call it again after binding a target of
// another size.
void GL::LoadPixelMatrix() {
    I().projection = glm::ortho(0.0f, static_cast<float>(render::RenderState::targetWidth()), 0.0f,
                                static_cast<float>(render::RenderState::targetHeight()), -1.0f, 100.0f);
    I().modelview = Matrix4x4(1.0f);
    I().inverseKnown = false;
}

void GL::LoadIdentity() {
    I().modelview = Matrix4x4(1.0f);
    I().inverseKnown = false;
}
void GL::LoadProjectionMatrix(const Matrix4x4& m) {
    I().projection = m;
}
// Multiplies on the right, so the newest matrix acts on the vertices first.
void GL::MultMatrix(const Matrix4x4& m) {
    I().modelview = I().modelview * m;
    I().inverseKnown = false;
}
const Matrix4x4& GL::modelview() {
    return I().modelview;
}
const Matrix4x4& GL::projection() {
    return I().projection;
}

// Colour goes back to white here, but the texture coordinate keeps its last value.
void GL::Begin(int mode) {
    Immediate& im = I();
    im.mode = mode;
    im.vertices.clear();
    im.color = {1, 1, 1, 1};
}

void GL::Color(const engine::Color& c) {
    I().color = c;
}

void GL::TexCoord2(float s, float t) {
    I().u = s;
    I().v = t;
}

// Copies the current colour and texture coordinate into the vertex, so both must be set before it.
void GL::Vertex3(float x, float y, float z) {
    Immediate& im = I();
    im.vertices.push_back({x, y, z, im.u, im.v, im.color.r, im.color.g, im.color.b, im.color.a});
}

void GL::End() {
    Immediate& im = I();
    const int mode = im.mode;
    // Cleared before the check, so a second End without a new Begin warns instead of drawing the
    // old vertices again.
    im.mode = -1;
    if (mode != QUADS && mode != TRIANGLES) {
        Debug::LogWarning("GL::End without Begin(QUADS) or Begin(TRIANGLES)");
        return;
    }
    if (!render::Device::Get() || !render::CurrentPass::program || !render::CurrentPass::program->valid())
        return;
    // Quads become two triangles each: (0, 1, 2) and (0, 2, 3).
    std::vector<ImmediateVertex>& tris = im.triangles;
    tris.clear();
    if (mode == QUADS) {
        // Leftover vertices are dropped: 10 vertices give 2 quads, so 12 triangle vertices, and
        // the last 2 are ignored.
        const size_t quads = im.vertices.size() / 4;
        tris.reserve(quads * 6);
        for (size_t q = 0; q < quads; ++q)
            for (size_t i : {0, 1, 2, 0, 2, 3})
                tris.push_back(im.vertices[q * 4 + i]);
    } else {
        tris.assign(im.vertices.begin(), im.vertices.begin() + static_cast<long>(im.vertices.size() / 3 * 3));
    }
    if (tris.empty() || !EnsureBuffers()) return;
    // Must come before Use and the matrix uploads, because it keeps the drawing order and may
    // switch programs.
    render::Draw2D::Flush();
    const render::ShaderProgram* program = render::CurrentPass::program;
    program->Use();  // a flush of 2-D quads may have made its own program current
    program->SetMatrix(render::Builtin::MatrixMVP, im.projection * im.modelview);
    program->SetMatrix(render::Builtin::ObjectToWorld, im.modelview);
    // The inverse is worked out only for programs that have this uniform, and then reused until
    // modelview changes.
    if (program->builtin(render::Builtin::WorldToObject) >= 0) {
        if (!im.inverseKnown) {
            im.inverseModelview = glm::inverse(im.modelview);
            im.inverseKnown = true;
        }
        program->SetMatrix(render::Builtin::WorldToObject, im.inverseModelview);
    }
    glBindVertexArray(im.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, im.vbo.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(ImmediateVertex)), tris.data(),
                 GL_STREAM_DRAW);
    // Immediate quads have no defined winding: draw both faces.
    render::RenderState::DisableCulling();
    render::DrawStats::Count();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(tris.size()));
    glBindVertexArray(0);
    ++im.draws;
}

void GL::Clear(bool clearDepth, bool clearColor, const engine::Color& background, float depth) {
    render::Draw2D::Flush();
    render::RenderState::ClearTarget(clearDepth, clearColor, background, depth);
}

long GL::drawCount() {
    return I().draws;
}

}  // namespace engine
