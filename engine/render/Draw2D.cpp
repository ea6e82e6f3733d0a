/*
 * Gathers 2D quads, given in target pixels, and draws them in as few draw calls as their order
 * allows. Quad appends to one shared batch; Flush uploads and draws it when the texture or the
 * clip changes, or when other code is about to draw or switch targets. Target size and clip are
 * read at flush time, not when a quad is queued, so whoever changes the target must call Flush
 * first. GL objects are made on the first flush that needs them.
 */
#include "engine/render/Draw2D.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Device.h"
#include "engine/render/DrawStats.h"
#include "engine/render/GLES.h"
#include "engine/render/MeshGpu.h"
#include "engine/render/RenderState.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

namespace engine::render {

namespace {

// The layout must match the attribute pointers in EnsureResources: nine floats, 36 bytes, with u
// at byte 8, r at 16 and textured at 32.
struct Vertex2D {
    float x, y, u, v, r, g, b, a;
    float textured;  // 1 samples the batch's texture, 0 is plain colour
};

// Plain-colour quads (panels, boxes) join whatever batch is open: a canvas alternating images and
// glyphs no longer flushes at each of them. Only a change between two real textures flushes; sampling
// among several textures per batch was tried and cost more per pixel than it saved per draw.
constexpr int kTexturedAttribute = 4;  // after the engine's fixed attribute slots

struct Batch {
    std::vector<Vertex2D> vertices;
    // Not owned, so the texture must stay alive until the next Flush, which reads its GL name.
    const Texture* texture = nullptr;  // of the textured quads queued; nullptr while there are none
    long draws = 0;
    // Innermost last, each already cut down to the clips around it.
    std::vector<Rect> clips;
    long quads = 0;
    std::unique_ptr<ShaderProgram> program;
    GpuName vao, vbo, ibo;
    // How many quads the index buffer can serve now.
    size_t iboQuads = 0;
    Draw2D::QuadObserver observer;
};

Batch& B() {
    static Batch s_batch;
    return s_batch;
}

const char* kVertex = R"(
layout(location = 4) in float a_textured;
out vec2 v_uv;
out vec4 v_color;
out float v_textured;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_textured = a_textured;
    gl_Position = hw_MatrixMVP * vec4(a_position, 1.0);
}
)";

// At v_textured 0 the mix gives white, leaving just the vertex colour; at 1 it gives the texel
// times that colour. The sampler is read either way, so Flush binds a texture for plain batches
// too.
const char* kFragment = R"(
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
in float v_textured;
void main() { fragColor = mix(vec4(1.0), texture(_MainTex, v_uv), v_textured) * v_color; }
)";

// Makes the program and buffers on first use, and again when the program or vertex array is no
// longer valid. On false nothing can be drawn.
bool EnsureResources() {
    Batch& b = B();
    if (b.program && b.program->valid() && b.vao.Valid()) return true;
    std::string error;
    b.program = ShaderProgram::Build(std::string(VertexPrelude()) + kVertex,
                                     std::string(FragmentPrelude()) + kFragment, &error);
    if (!b.program) return false;
    b.vao = GpuName::Create(GpuKind::VertexArray);
    b.vbo = GpuName::Create(GpuKind::Buffer);
    b.ibo = GpuName::Create(GpuKind::Buffer);
    // The new index buffer is empty; keeping the old count would make EnsureIndices skip filling
    // it.
    b.iboQuads = 0;
    glBindVertexArray(b.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo.id());
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), nullptr);
    glEnableVertexAttribArray(kTexCoord);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<const void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<const void*>(offsetof(Vertex2D, r)));
    glEnableVertexAttribArray(kTexturedAttribute);
    glVertexAttribPointer(kTexturedAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<const void*>(offsetof(Vertex2D, textured)));
    glDisableVertexAttribArray(kNormal);
    // Quads carry no normals, so with the array off the attribute reads this constant.
    glVertexAttrib3f(kNormal, 0, 0, 1);
    // The vertex array remembers this binding, so it has to be made while b.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo.id());
    glBindVertexArray(0);
    return true;
}

// Call with b.vao bound, since the index buffer binding goes into the bound vertex array. The
// buffer only grows, starting at 256 quads or more, because the indices are the same for every
// batch.
void EnsureIndices(size_t quads) {
    Batch& b = B();
    if (quads <= b.iboQuads) return;
    const size_t n = std::max(quads, size_t{256});
    std::vector<uint32_t> idx;
    idx.reserve(n * 6);
    // Two triangles share the corners 0 and 2 of each quad: quad 1 gets 4, 5, 6 and 4, 6, 7.
    for (uint32_t q = 0; q < n; ++q)
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            idx.push_back(q * 4 + i);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                 GL_STATIC_DRAW);
    b.iboQuads = n;
}

Rect FullTarget() {
    return Rect(0, 0, static_cast<float>(Draw2D::targetWidth()), static_cast<float>(Draw2D::targetHeight()));
}

}  // namespace

int Draw2D::targetWidth() {
    return Device::Get() ? RenderState::targetWidth() : Screen::width();
}
int Draw2D::targetHeight() {
    return Device::Get() ? RenderState::targetHeight() : Screen::height();
}

Rect Draw2D::CurrentClip() {
    const auto& clips = B().clips;
    return clips.empty() ? FullTarget() : clips.back();
}

void Draw2D::PushClip(const Rect& pixels) {
    // Quads already queued belong to the old clip, and the scissor is set only when they are
    // drawn.
    Flush();
    auto& clips = B().clips;
    // A nested clip can only shrink: 50 to 150 inside 0 to 100 leaves 50 to 100.
    clips.push_back(Rect::Intersect(clips.empty() ? FullTarget() : clips.back(), pixels));
}

void Draw2D::PopClip() {
    Flush();
    auto& clips = B().clips;
    // A pop without a matching push is ignored.
    if (!clips.empty()) clips.pop_back();
}

long Draw2D::quadCount() {
    return B().quads;
}

void Draw2D::SetQuadObserver(QuadObserver observer) {
    B().observer = std::move(observer);
}

void Draw2D::Quad(const Texture* tex, const Rect& px, const Rect& uv, const Color& c) {
    Batch& b = B();
    // Counted before the device check, so quadCount also works in runs without a device.
    ++b.quads;
    if (!Device::Get()) return;
    // The observer is told the texture as passed in, before white is turned into plain colour.
    if (b.observer) b.observer(tex, px, uv, c, CurrentClip());
    if (tex == Texture2D::White().get()) tex = nullptr;
    // Must come before the new texture is stored, or the queued quads would be drawn with it.
    // Image A, a plain box, then image B makes two draws, with the box joining A's.
    if (tex && b.texture && tex != b.texture) Flush();
    if (tex) b.texture = tex;
    const float s = tex ? 1.0f : 0.0f;
    const float x0 = px.x, y0 = px.y, x1 = px.xMax(), y1 = px.yMax();
    const float u0 = uv.x, v0 = uv.y, u1 = uv.xMax(), v1 = uv.yMax();
    // Corners go round from the lower left, the order the indices rely on.
    b.vertices.push_back({x0, y0, u0, v0, c.r, c.g, c.b, c.a, s});
    b.vertices.push_back({x1, y0, u1, v0, c.r, c.g, c.b, c.a, s});
    b.vertices.push_back({x1, y1, u1, v1, c.r, c.g, c.b, c.a, s});
    b.vertices.push_back({x0, y1, u0, v1, c.r, c.g, c.b, c.a, s});
}

void Draw2D::Flush() {
    Batch& b = B();
    if (b.vertices.empty()) return;
    // Quads that cannot be drawn are dropped, or they would pile up and appear in a later frame.
    if (!Device::Get() || !EnsureResources()) {
        b.vertices.clear();
        b.texture = nullptr;
        return;
    }
    const size_t quads = b.vertices.size() / 4;
    const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    PassState state;
    state.blend = true;
    state.srcColor = BlendFactor::SrcAlpha;
    state.dstColor = BlendFactor::OneMinusSrcAlpha;
    // Alpha is added up as coverage: 0.5 over an empty target leaves 0.5, where SrcAlpha would
    // leave 0.25.
    state.srcAlpha = BlendFactor::One;
    state.dstAlpha = BlendFactor::OneMinusSrcAlpha;
    // Depth is neither tested nor written, so a later quad covers an earlier one.
    state.depthTest = CompareFunc::Always;
    state.depthWrite = false;
    state.cull = CullMode::Off;
    RenderState::Apply(state);
    if (!b.clips.empty()) {
        const Rect& c = b.clips.back();
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(c.x), static_cast<GLint>(c.y), static_cast<GLsizei>(c.width),
                  static_cast<GLsizei>(c.height));
    }
    b.program->Use();
    // Maps pixels to clip space with 0, 0 at the lower left, so y grows upwards.
    b.program->SetMatrix(Builtin::MatrixMVP, glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    const Texture* tex = b.texture ? b.texture : Texture2D::White().get();
    glBindTexture(GL_TEXTURE_2D, tex->NativeTexture());
    glBindVertexArray(b.vao.id());
    EnsureIndices(quads);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo.id());
    // Fresh storage on each flush lets the driver keep the old data for draws still running.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(Vertex2D)),
                 b.vertices.data(), GL_STREAM_DRAW);
    render::DrawStats::Count();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Left on, the scissor would also cut later draws and clears that have nothing to do with the
    // clip.
    glDisable(GL_SCISSOR_TEST);
    b.vertices.clear();
    b.texture = nullptr;
    ++b.draws;
}

long Draw2D::drawCount() {
    return B().draws;
}

}  // namespace engine::render
