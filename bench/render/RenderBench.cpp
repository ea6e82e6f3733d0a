// The render layer's overhead against raw GLES calls issuing the same draws in the same run:
// 60 immediate quads per frame into a 256 x 256 target through materials, and a whole frame of the
// showcase scene at 540 x 960 headless, UI included. Both sides end each frame with glFinish, so the
// software rasteriser's work is counted on both. A scene that logs an error while it loads or settles
// fails the benchmark: a frame with missing components would measure less than the game draws.
#include <GLES3/gl3.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "bench/common/ImmediateVertexArray.h"
#include "bench/common/LogErrorWatch.h"
#include "bench/common/RatioMain.h"
#include "bench/common/RawUI.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/LightState.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGpu.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Both quad benchmarks parse this one source, so they run the same GLSL. BM_RawQuads60 repeats the
// blend, ztest, zwrite and cull lines as GL calls and looks up hw_MatrixMVP and _Color by name, so
// a change here has to be made there too. Alpha fades linearly from the centre: d is 0 there
// (factor 1), 1 at the middle of an edge (factor 0), and about 1.41 at a corner, which the clamp
// holds at 0.
const char* kStainShader = R"(@shader Bench/Stain
@property _Color color 1 1 1 1
@property _MainTex texture white
@pass
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@ztest always
@zwrite off
@cull off
@vertex
out vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = hw_MatrixMVP * vec4(a_position, 1.0); }
@fragment
in vec2 v_uv;
void main() {
    float d = length(v_uv - vec2(0.5)) * 2.0;
    fragColor = texture(_MainTex, v_uv) * _Color * vec4(1.0, 1.0, 1.0, clamp(1.0 - d, 0.0, 1.0));
}
)";

// The device is shared by the whole process: the first caller creates it and later ones only
// resize it, so a benchmark gets its size whatever ran before. The creation error text is dropped;
// callers see false and skip.
bool EnsureDevice(int w, int h) {
    if (render::Device* d = render::Device::Get()) {
        d->Resize(w, h);
        return true;
    }
    std::string error;
    return render::Device::CreateHeadless(w, h, &error) != nullptr;
}

// A square centred on (u, v) in 0..1 target coordinates; h is half its side.
struct Stain {
    float u, v, h;
    Color c;
};

std::vector<Stain> Stains() {
    std::vector<Stain> s;
    for (int i = 0; i < 60; ++i)
        s.push_back({0.1f + 0.013f * i, 0.9f - 0.012f * i, 0.02f + 0.001f * i,
                     Color(0.9f, 0.2f + 0.01f * i, 0.3f, 0.6f)});
    return s;
}

void BM_EngineQuads60(benchmark::State& state) {
    if (!EnsureDevice(540, 960)) return state.SkipWithError("no headless GLES device");
    RenderTexture rt(256, 256, 32);
    rt.Create();
    std::string error;
    Material mat(Shader::Parse(kStainShader, "stain", &error));
    const auto stains = Stains();
    for (auto _ : state) {
        RenderTexture::SetActive(&rt);
        GL::PushMatrix();
        GL::LoadOrtho();
        for (const Stain& s : stains) {
            // The material is set up again for each quad because its colour changes; the raw loop
            // likewise repeats its program, state and uniform calls per quad.
            mat.SetColor("_Color", s.c);
            mat.SetPass(0);
            GL::Begin(GL::QUADS);
            GL::TexCoord2(0, 0);
            GL::Vertex3(s.u - s.h, s.v + s.h, 0);
            GL::TexCoord2(1, 0);
            GL::Vertex3(s.u + s.h, s.v + s.h, 0);
            GL::TexCoord2(1, 1);
            GL::Vertex3(s.u + s.h, s.v - s.h, 0);
            GL::TexCoord2(0, 1);
            GL::Vertex3(s.u - s.h, s.v - s.h, 0);
            GL::End();
        }
        GL::PopMatrix();
        RenderTexture::SetActive(nullptr);
        glFinish();
    }
}
BENCHMARK(BM_EngineQuads60)->Unit(benchmark::kMicrosecond);

// What the same quads cost as hand-written GLES calls: program, state, uniforms, one buffer each.
void BM_RawQuads60(benchmark::State& state) {
    if (!EnsureDevice(540, 960)) return state.SkipWithError("no headless GLES device");
    RenderTexture rt(256, 256, 32);
    rt.Create();
    std::string error;
    auto shader = Shader::Parse(kStainShader, "stain", &error);
    const GLuint prog = shader->Program(0)->id();
    const GLint mvpLoc = glGetUniformLocation(prog, "hw_MatrixMVP");
    const GLint colorLoc = glGetUniformLocation(prog, "_Color");
    const GLuint white = Texture2D::White()->NativeTexture();
    GLuint vao = 0, vbo = 0;
    bench::MakeImmediateVertexArray(vao, vbo);
    // Maps 0..1 on both axes to the clip square, so a stain at u = 0.1 lands at x = -0.8. The
    // quads lie at z = 0, within the -1 to 100 depth range.
    const glm::mat4 ortho = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    const auto stains = Stains();
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, rt.framebuffer());
        glViewport(0, 0, 256, 256);
        for (const Stain& s : stains) {
            // Only the colour and the corners differ between quads, yet the full state is issued
            // each time, to stand against one SetPass per quad on the engine side. Moving these
            // calls out of the loop would change what the ratio compares.
            glUseProgram(prog);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glUniform4f(colorLoc, s.c.r, s.c.g, s.c.b, s.c.a);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, white);
            glUniformMatrix4fv(mvpLoc, 1, GL_FALSE, glm::value_ptr(ortho));
            bench::DrawImmediateQuad(vao, vbo, s.u - s.h, s.v - s.h, s.u + s.h, s.v + s.h);
        }
        // The screen's framebuffer name is asked of the device rather than taken to be 0; this is
        // the counterpart of SetActive(nullptr) in the engine loop.
        glBindFramebuffer(GL_FRAMEBUFFER, render::Device::Get()->screenFramebuffer());
        glFinish();
    }
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}
BENCHMARK(BM_RawQuads60)->Unit(benchmark::kMicrosecond);

// Loads the showcase and lets it settle; false (and the benchmark fails) on any error logged meanwhile.
bool LoadShowcase(benchmark::State& state, engine::testing::HeadlessWorld& w) {
    // The watch has to start before the load and run through the 30 settling steps, so that it
    // catches errors from both. It is stopped before its count is read, so errors logged later, in
    // the timed loop, do not count.
    bench::LogErrorWatch watch;
    const bool loaded = SceneManager::LoadScene("Showcase") != nullptr;
    if (loaded) w.Step(30);
    watch.Stop();
    // A failed load is reported ahead of any logged errors, so the message names the root problem.
    // After either failure the caller must return without entering its timed loop.
    if (!loaded) {
        state.SkipWithError("Showcase scene does not load");
        return false;
    }
    if (watch.errors() > 0) {
        state.SkipWithError(watch.Summary("Showcase").c_str());
        return false;
    }
    return true;
}

void BM_EngineShowcaseFrame(benchmark::State& state) {
    if (!EnsureDevice(540, 960)) return state.SkipWithError("no headless GLES device");
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    if (!LoadShowcase(state, w)) return;
    for (auto _ : state) {
        MainLoop::Step();
        glFinish();
    }
}
BENCHMARK(BM_EngineShowcaseFrame)->Unit(benchmark::kMicrosecond);

// The showcase's UI alone (layout, events, canvas drawing), idle and with one text changed each frame.
void ShowcaseUI(benchmark::State& state, bool changeText) {
    if (!EnsureDevice(540, 960)) return state.SkipWithError("no headless GLES device");
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    if (!LoadShowcase(state, w)) return;
    // Picks the text with the most bytes; on a tie the first one found stays.
    ui::Text* text = nullptr;
    for (ui::Text* t : FindObjectsOfType<ui::Text>())
        if (!text || t->text().size() > text->text().size()) text = t;
    if (!text) return state.SkipWithError("the showcase has no text");
    // Both strings are built before the loop, so the timed part contains no concatenation. flip
    // starts false, so the first iteration sets b, the next a, and so on: each SetText gets a
    // value different from the one before it.
    const std::string a = text->text(), b = a + "!";
    bool flip = false;
    for (auto _ : state) {
        if (changeText) text->SetText((flip = !flip) ? b : a);
        // The two UI stages are called directly instead of through MainLoop::Step, which keeps the
        // rest of the frame out of the measured time.
        ui::EventSystem::ProcessFrame();
        ui::DrawAllCanvases();
        glFinish();
    }
}
void BM_ShowcaseUIIdle(benchmark::State& state) {
    ShowcaseUI(state, false);
}
void BM_ShowcaseUITextChange(benchmark::State& state) {
    ShowcaseUI(state, true);
}
BENCHMARK(BM_ShowcaseUIIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowcaseUITextChange)->Unit(benchmark::kMicrosecond);

// One mesh draw of the raw frame: program, state, matrices, material values, buffers.
struct RawDraw {
    GLuint program = 0, vao = 0;
    GLsizei count = 0;
    bool cull = true, blend = false, depthWrite = true;
    glm::mat4 objectToWorld{1.0f};
    Vector4 color{1, 1, 1, 1};
    float gloss = 0;
    GLuint texture = 0;
    // -1 is what GL returns for a uniform the program lacks, and glUniform calls on location -1
    // are silently ignored, so one struct serves shaders with different uniform sets.
    GLint mvp = -1, o2w = -1, w2o = -1, lightDir = -1, lightColor = -1, ambient = -1, colorLoc = -1,
          glossLoc = -1;
};

// Resolves once, outside the timed loop, all that Issue needs, including the slow uniform lookups
// by name. The result is a snapshot that borrows GL names and owns none: later changes to the
// transform or material do not reach it. The renderer must have a material with a shader.
RawDraw MakeDraw(Renderer& r, const Mesh& mesh) {
    RawDraw d;
    Material& m = *r.sharedMaterial();
    d.program = m.shader()->Program(0)->id();
    d.vao = render::MeshGpu::Prepare(mesh)->vertexArray.id();
    // triangles holds indices, not whole triangles: a quad of two triangles gives 6, the count
    // glDrawElements expects.
    d.count = static_cast<GLsizei>(mesh.triangles.size());
    // The cull mode is reduced to on or off; Issue takes on to mean back faces.
    d.cull = m.shader()->passState(0).cull != render::CullMode::Off;
    d.objectToWorld = r.transform()->localToWorldMatrix();
    d.color = m.GetVector("_Color");
    d.gloss = m.GetFloat("_Glossiness");
    auto tex = m.GetTexture("_MainTex");
    // White is the neutral factor when a shader multiplies texture by colour, so a material
    // without a texture shows its plain colour.
    d.texture = tex ? tex->NativeTexture() : Texture2D::White()->NativeTexture();
    d.mvp = glGetUniformLocation(d.program, "hw_MatrixMVP");
    d.o2w = glGetUniformLocation(d.program, "hw_ObjectToWorld");
    d.w2o = glGetUniformLocation(d.program, "hw_WorldToObject");
    d.lightDir = glGetUniformLocation(d.program, "hw_LightDirection");
    d.lightColor = glGetUniformLocation(d.program, "hw_LightColor");
    d.ambient = glGetUniformLocation(d.program, "hw_Ambient");
    d.colorLoc = glGetUniformLocation(d.program, "_Color");
    d.glossLoc = glGetUniformLocation(d.program, "_Glossiness");
    return d;
}

// Sets its full state on each call and relies on nothing left from earlier draws: drawParticles
// leaves blending on, depth writes off and culling off, and a mesh drawn after it in that state
// would come out wrong.
void Issue(const RawDraw& d, const glm::mat4& vp, const render::LightState& light) {
    glUseProgram(d.program);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    if (d.cull) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Clockwise triangles count as front faces here. GL's default is counter-clockwise, with
        // which culling would drop the visible sides and keep the hidden ones.
        glFrontFace(GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    // Matrices act on column vectors, so the object matrix stands on the right and applies first.
    // The product and the inverse are computed for each draw and are part of the raw frame's time.
    const glm::mat4 mvp = vp * d.objectToWorld, w2o = glm::inverse(d.objectToWorld);
    glUniformMatrix4fv(d.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(d.o2w, 1, GL_FALSE, glm::value_ptr(d.objectToWorld));
    glUniformMatrix4fv(d.w2o, 1, GL_FALSE, glm::value_ptr(w2o));
    glUniform3f(d.lightDir, light.direction.x, light.direction.y, light.direction.z);
    glUniform4f(d.lightColor, light.color.r, light.color.g, light.color.b, 1);
    glUniform4f(d.ambient, light.ambient.r, light.ambient.g, light.ambient.b, 1);
    glUniform4f(d.colorLoc, d.color.x, d.color.y, d.color.z, d.color.w);
    if (d.glossLoc >= 0) glUniform1f(d.glossLoc, d.gloss);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    glBindVertexArray(d.vao);
    // The null pointer means byte offset 0 in the index buffer recorded in the vertex array, which
    // must hold 32-bit indices.
    glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// The showcase's draws as hand-written GLES: two cameras, three meshes, the particle quads, the UI.
void BM_RawShowcaseFrame(benchmark::State& state) {
    if (!EnsureDevice(540, 960)) return state.SkipWithError("no headless GLES device");
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    if (!LoadShowcase(state, w)) return;
    bench::RawUI ui;
    // Captures the UI while one engine frame runs. This has to come before the snapshots below,
    // because the step advances the scene and the pose, particles and matrices must describe the
    // state after it. No captured quads means the raw frame would lack the UI, so the benchmark is
    // skipped.
    ui.Record([] { MainLoop::Step(); });
    if (ui.quadCount() == 0) return state.SkipWithError("the showcase drew no UI");
    // The names and component types here must stay in step with the Showcase scene, as the results
    // are dereferenced directly.
    auto* droplet = SceneObject::Find("Droplet")->GetComponent<MeshRenderer>();
    auto* garment = SceneObject::Find("Garment")->GetComponent<SkinnedMeshRenderer>();
    auto* quad = SceneObject::Find("View Quad")->GetComponent<MeshRenderer>();
    auto* fountain = SceneObject::Find("Fountain")->GetComponent<ParticleSystem>();
    Camera* mainCam = Camera::main();
    Camera* viewCam = SceneObject::Find("View Camera")->GetComponent<Camera>();
    // BakeMesh freezes the current skinned pose into a plain mesh, so the raw loop draws a fixed
    // pose and does no skinning of its own. posed stays in scope until the loop ends because
    // garmentDraw uses its vertex array.
    Mesh posed;
    garment->BakeMesh(posed);
    const RawDraw dropletDraw = MakeDraw(*droplet, *droplet->sharedMesh());
    const RawDraw garmentDraw = MakeDraw(*garment, posed);
    const RawDraw quadDraw = MakeDraw(*quad, *quad->sharedMesh());
    const auto particles = fountain->particles();
    const GLuint particleProgram = fountain->sharedMaterial()->shader()->Program(0)->id();
    const GLint particleMvp = glGetUniformLocation(particleProgram, "hw_MatrixMVP");
    const GLint particleColor = glGetUniformLocation(particleProgram, "_Color");
    GLuint pvao = 0, pvbo = 0;
    bench::MakeImmediateVertexArray(pvao, pvbo);
    const GLuint white = Texture2D::White()->NativeTexture();
    Light::ApplyToShaders();
    const render::LightState light = render::LightState::Current();
    RenderTexture& target = *viewCam->targetTexture();
    const int sw = render::Device::Get()->width(), sh = render::Device::Get()->height();

    // Builds camera-facing quads in world space from the camera's right and up axes, so they have
    // to be rebuilt for each camera and need only the view-projection matrix. It sets no depth
    // function and uses the one Issue left, so it must follow a mesh draw.
    auto drawParticles = [&](const Camera& cam, const glm::mat4& vp) {
        std::vector<float> v;
        // 54 floats per particle: 6 vertices of 9 floats (3 position, 2 UV, 4 colour).
        v.reserve(particles.size() * 54);
        const Vector3 right = cam.transform()->right(), up = cam.transform()->up();
        for (const auto& p : particles) {
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const Vector3 c[4] = {p.position - r - u, p.position - r + u, p.position + r + u,
                                  p.position + r - u};
            const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // Two triangles share the diagonal from corner 0 to corner 2.
            for (int i : {0, 1, 2, 0, 2, 3})
                v.insert(v.end(), {c[i].x, c[i].y, c[i].z, uv[i][0], uv[i][1], p.color.r, p.color.g,
                                   p.color.b, p.color.a});
        }
        glUseProgram(particleProgram);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        // Particles are tested against the meshes' depth but write none, so a mesh can hide them
        // while they blend over one another.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUniformMatrix4fv(particleMvp, 1, GL_FALSE, glm::value_ptr(vp));
        glUniform4f(particleColor, 1, 1, 1, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, white);
        glBindVertexArray(pvao);
        glBindBuffer(GL_ARRAY_BUFFER, pvbo);
        // Four bytes per float, nine floats per vertex: 10 particles make 540 floats, 2,160 bytes
        // and 60 vertices.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * 4), v.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 9));
        glBindVertexArray(0);
    };
    auto clear = [](const Color& c) {
        // glClear obeys the write masks, and drawParticles leaves depth writes off; without these
        // resets the depth of the previous pass would survive the clear.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    const glm::mat4 viewVp = viewCam->projectionMatrix() * viewCam->worldToCameraMatrix();
    const glm::mat4 mainVp = mainCam->projectionMatrix() * mainCam->worldToCameraMatrix();
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, render::Device::Get()->screenFramebuffer());
        glViewport(0, 0, sw, sh);
        clear(Color::Black());
        // The view camera is drawn first because the main camera's quad samples its target; in the
        // other order the quad would show the previous frame's image.
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
        glViewport(0, 0, target.width(), target.height());
        clear(viewCam->backgroundColor());
        Issue(dropletDraw, viewVp, light);
        Issue(garmentDraw, viewVp, light);
        drawParticles(*viewCam, viewVp);
        glBindFramebuffer(GL_FRAMEBUFFER, render::Device::Get()->screenFramebuffer());
        glViewport(0, 0, sw, sh);
        clear(mainCam->backgroundColor());
        Issue(dropletDraw, mainVp, light);
        Issue(garmentDraw, mainVp, light);
        // Works on a copy with the texture replaced by the view camera's target. The screen is
        // bound by now, so the target is not read while it is being drawn to.
        RawDraw q = quadDraw;
        q.texture = target.NativeTexture();
        Issue(q, mainVp, light);
        drawParticles(*mainCam, mainVp);
        // The UI goes last so that it lies over everything the main camera drew.
        ui.Draw(sw, sh);
        glFinish();
    }
    // Reports how much UI was replayed, so a change in the recorded amount shows beside the
    // timing.
    state.counters["ui_quads"] = static_cast<double>(ui.quadCount());
    state.counters["ui_runs"] = static_cast<double>(ui.runCount());
    glDeleteBuffers(1, &pvbo);
    glDeleteVertexArrays(1, &pvao);
}
BENCHMARK(BM_RawShowcaseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The measured side is named first and its reference second; 1.3 allows, for example, 130 us
// against 100 us. The strings must match the benchmark function names exactly.
HUEWAVE_BENCH_RATIO("BM_EngineQuads60", "BM_RawQuads60", 1.3);
HUEWAVE_BENCH_RATIO("BM_EngineShowcaseFrame", "BM_RawShowcaseFrame", 1.3);
// One text changing lays the UI out again but should not cost much more than an idle frame.
HUEWAVE_BENCH_RATIO("BM_ShowcaseUITextChange", "BM_ShowcaseUIIdle", 1.5);
HUEWAVE_BENCH_MAIN();
