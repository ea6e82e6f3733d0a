/*
 * Captures the quads that pass a Draw2D observer into one flat vertex array and a list of runs,
 * then replays them with GL calls alone. Record has to come before Draw, with a GL context
 * current, because it fills both lists and makes the index buffer, vertex array and program that
 * Draw binds. Draw uploads the whole vertex array and walks the runs, each a range of quads in the
 * index buffer. The object owns its GL names, so it cannot be copied, and the context must still
 * be current when it is destroyed.
 */
#pragma once
// The raw side's UI: the quads the canvases queue during one drawing, recorded once, then sent each
// frame in one buffer and drawn as hand-written GLES in runs of one texture and one clip.
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/ImmediateVertexArray.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace bench {

class RawUI {
public:
    RawUI() = default;
    RawUI(const RawUI&) = delete;
    RawUI& operator=(const RawUI&) = delete;
    // GL ignores the name 0, so an object that never recorded deletes nothing here.
    ~RawUI() {
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ibo);
        glDeleteVertexArrays(1, &m_vao);
    }

    // Records the quads queued while `drawOnce` runs, then makes the buffers and the program.
    template <class DrawOnce>
    void Record(DrawOnce drawOnce) {
        using namespace engine;
        render::Draw2D::SetQuadObserver([this](const Texture* tex, const Rect& px, const Rect& uv,
                                               const Color& c, const Rect& clip) {
            // A quad without a texture takes the white texture's name, so one shader, texture
            // times colour, serves both kinds.
            const GLuint name = tex ? tex->NativeTexture() : Texture2D::White()->NativeTexture();
            // Only neighbouring quads are merged, since blending depends on their order: textures
            // A, A, B, A give three runs. The count is taken before this quad's vertices are
            // added, so after 20 vertices a new run starts at quad 5.
            if (m_runs.empty() || m_runs.back().texture != name || !(m_runs.back().clip == clip))
                m_runs.push_back({name, clip, static_cast<GLsizei>(quadCount()), 0});
            ++m_runs.back().quads;
            const float x0 = px.x, y0 = px.y, x1 = px.xMax(), y1 = px.yMax();
            const float u0 = uv.x, v0 = uv.y, u1 = uv.xMax(), v1 = uv.yMax();
            for (const auto& [x, y, u, v] :
                 {std::array<float, 4>{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}})
                m_vertices.push_back({x, y, 0, u, v, c.r, c.g, c.b, c.a});
        });
        drawOnce();
        // The observer captures `this`, and quads drawn later would still be appended to
        // m_vertices if it stayed set.
        render::Draw2D::SetQuadObserver(nullptr);
        std::vector<GLuint> indices;
        // Two triangles over the four corners in the order they were pushed: quad 2 gives 8, 9,
        // 10, 8, 10, 11.
        for (GLuint q = 0; q < quadCount(); ++q)
            for (GLuint i : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(q * 4 + i);
        MakeImmediateVertexArray(m_vao, m_vbo);
        // The element buffer binding is stored in the bound vertex array, so this comes first, and
        // Draw then gets its indices by binding m_vao alone.
        glBindVertexArray(m_vao);
        glGenBuffers(1, &m_ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        std::string error;
        m_shader = Shader::Parse(kUIShader, "ui", &error);
        m_program = m_shader->Program(0)->id();
        m_mvp = glGetUniformLocation(m_program, "hw_MatrixMVP");
    }

    size_t quadCount() const { return m_vertices.size() / 4; }
    size_t runCount() const { return m_runs.size(); }

    void Draw(int width, int height) const {
        if (m_runs.empty()) return;
        glUseProgram(m_program);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        const glm::mat4 ortho = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
        glUniformMatrix4fv(m_mvp, 1, GL_FALSE, glm::value_ptr(ortho));
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(m_vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                     m_vertices.data(), GL_STREAM_DRAW);
        glEnable(GL_SCISSOR_TEST);
        for (const Run& r : m_runs) {
            glScissor(GLint(r.clip.x), GLint(r.clip.y), GLsizei(r.clip.width), GLsizei(r.clip.height));
            glBindTexture(GL_TEXTURE_2D, r.texture);
            // The offset is in bytes, six indices of four bytes per quad: a run that starts at
            // quad 5 starts at byte 120.
            glDrawElements(GL_TRIANGLES, r.quads * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(r.first) * 6 * 4));
        }
        // Left on, the scissor would also cut the clears of the next frame.
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
    }

private:
    static constexpr const char* kUIShader = R"(@shader Bench/UI
@property _MainTex texture white
@pass
@vertex
out vec2 v_uv;
out vec4 v_color;
void main() { v_uv = a_uv; v_color = a_color; gl_Position = hw_MatrixMVP * vec4(a_position, 1.0); }
@fragment
in vec2 v_uv;
in vec4 v_color;
void main() { fragColor = texture(_MainTex, v_uv) * v_color; }
)";
    // Nine packed floats, in the layout that MakeImmediateVertexArray sets up: position, uv,
    // colour.
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    // Both `first` and `quads` count quads, not vertices or indices.
    struct Run {
        GLuint texture;
        engine::Rect clip;
        GLsizei first, quads;
    };
    std::vector<Vertex> m_vertices;
    std::vector<Run> m_runs;
    // Keeps the shader alive for as long as m_program, which is only an id taken from it.
    std::shared_ptr<engine::Shader> m_shader;
    GLuint m_program = 0, m_vao = 0, m_vbo = 0, m_ibo = 0;
    GLint m_mvp = -1;
};

}  // namespace bench
