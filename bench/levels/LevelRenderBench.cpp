// One frame's drawing of a level in the middle of its run (cameras, meshes, skinned meshes, particles,
// UI) at 540 x 960 on the headless device, against the same draws issued as hand-written GLES in the
// same run. The raw side is recorded once by walking the cameras and renderers the way the engine
// does and reading back what each material pass leaves bound (program, state, uniforms, textures);
// its frame loop then only calls GL. Both sides end with glFinish. A level that logs an error while it
// loads or plays in fails the benchmark. Also prints how fast the game plays its five levels
// headless with drawing, in game seconds per wall second (the real binary with the autoplay bot), and
// from its report each level change's wall time and longest frame, and the run's peak memory.
#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "bench/common/ImmediateVertexArray.h"
#include "bench/common/LogErrorWatch.h"
#include "bench/common/RatioMain.h"
#include "bench/common/RawUI.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Light.h"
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
#include "game/components/Context.h"
#include "game/components/NodeStore.h"
#include "game/driver/MainScript.h"

namespace {

using namespace engine;

// The device, the raw frame's viewports and the pixel readback all use this size, so both sides
// cover the same pixels.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kRunFrames = 300;  // frames played after the run starts, before the frame is measured

bool EnsureDevice() {
    // The benchmarks of this binary share one process, so a device made by an earlier one is
    // resized and used again.
    if (render::Device* d = render::Device::Get()) {
        d->Resize(kWidth, kHeight);
        return true;
    }
    std::string error;
    return render::Device::CreateHeadless(kWidth, kHeight, &error) != nullptr;
}

// Loads a level, starts its run and plays it for a while; false (and the benchmark fails) when the
// level does not load or start, or logs an error meanwhile.
bool PlayInto(benchmark::State& state, engine::testing::HeadlessWorld& w, const std::string& scene) {
    // The watch starts before the first load, so errors from both scenes, the start and the played
    // frames all count. It is stopped before its count is read below.
    bench::LogErrorWatch watch;
    std::string problem;
    // The game's UI scene sits beside the level, as the game shows it while a level plays.
    if (!SceneManager::LoadScene(scene)) {
        problem = scene + " does not load";
    } else if (!SceneManager::LoadScene("GameUI", LoadSceneMode::Additive)) {
        problem = "GameUI does not load beside " + scene;
    } else {
        Huewave::Context* ctx = Huewave::Context::GetInstance();
        w.StepUntil([&] { return ctx->MainScript && ctx->MainScript->IsEnable(); }, 600);
        // The start is tested again after the wait, so a level that never began its run is
        // reported by name and not played on.
        if (!ctx->MainScript || !ctx->MainScript->IsEnable()) {
            problem = scene + " did not start its run";
        } else {
            Transform* move = ctx->NodeStore->Node_Move->transform();
            for (int i = 0; i < kRunFrames; ++i) {
                MainLoop::Step();
                // Stay on the open road, short of the end triggers, so the frame is a running one.
                if (move->position().z > 140) move->SetPosition({0, 0, 10});
            }
        }
    }
    watch.Stop();
    // A load or start failure keeps its own message; logged errors are only reported when nothing
    // else went wrong.
    if (problem.empty() && watch.errors() > 0) problem = watch.Summary(scene);
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    return problem.empty();
}

// The drawing half of an engine frame: cameras (meshes, skinned meshes, particles), then the canvases.
void EngineDraw() {
    // Nothing here steps the world, so repeated calls draw the same frozen moment.
    // RawFrame::Record captures the same canvas and flush pair for its UI, so a change to this
    // sequence needs the same change there.
    Camera::RenderAll();
    ui::DrawAllCanvases();
    render::Draw2D::Flush();
    RenderTexture::SetActive(nullptr);
}

// What one material pass leaves bound, read back from GL: program, fixed-function state, every
// uniform but the per-object matrices, and the texture of every sampler unit.
struct PassSnapshot {
    // One uniform, or one element of a uniform array. `type` decides which array holds the value:
    // `i` for GL_INT and GL_BOOL, `f` for the rest, with room for a 4 x 4 matrix.
    struct Uniform {
        GLint location;
        GLenum type;
        std::array<float, 16> f{};
        std::array<GLint, 4> i{};
    };
    GLuint program = 0;
    bool blend = false, depthTest = false, cull = false;
    GLboolean depthMask = GL_TRUE;
    GLint srcRgb = 0, dstRgb = 0, srcA = 0, dstA = 0, depthFunc = 0, cullFace = 0, frontFace = 0;
    std::vector<Uniform> uniforms;
    std::vector<std::pair<GLint, GLuint>> textures;  // unit, texture
    // Locations of the per-object matrices. GL gives -1 for a uniform the program does not have,
    // and Bind then skips the upload.
    GLint mvp = -1, o2w = -1, w2o = -1;

    // Reads whatever is current in GL, so it must run directly after a successful SetPass, before
    // anything else changes the program, state or textures.
    static PassSnapshot Read() {
        PassSnapshot s;
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        s.program = static_cast<GLuint>(program);
        s.blend = glIsEnabled(GL_BLEND);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        s.cull = glIsEnabled(GL_CULL_FACE);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        glGetIntegerv(GL_BLEND_SRC_RGB, &s.srcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &s.dstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &s.srcA);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &s.dstA);
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFace);
        glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
        // These three are found by name so that the scan below can leave them out: they change
        // with each object, and Bind takes them as arguments.
        s.mvp = glGetUniformLocation(s.program, "hw_MatrixMVP");
        s.o2w = glGetUniformLocation(s.program, "hw_ObjectToWorld");
        s.w2o = glGetUniformLocation(s.program, "hw_WorldToObject");
        GLint count = 0;
        glGetProgramiv(s.program, GL_ACTIVE_UNIFORMS, &count);
        for (GLuint u = 0; u < static_cast<GLuint>(count); ++u) {
            char name[256];
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(s.program, u, sizeof name, nullptr, &size, &type, name);
            std::string base = name;
            // GL lists an array once, with its element count and usually a name ending in "[0]".
            // The suffix is cut and each element asked for by itself: "a[0]" with size 3 gives
            // "a[0]", "a[1]" and "a[2]".
            if (const auto bracket = base.find('['); bracket != std::string::npos) base.resize(bracket);
            for (GLint e = 0; e < size; ++e) {
                const std::string element = size > 1 ? base + "[" + std::to_string(e) + "]" : base;
                Uniform v{glGetUniformLocation(s.program, element.c_str()), type};
                // Built-in uniforms and members of uniform blocks are listed as active but have no
                // location, so they are skipped along with the object matrices.
                if (v.location < 0 || v.location == s.mvp || v.location == s.o2w || v.location == s.w2o)
                    continue;
                // A sampler's value is a texture unit, not a texture. That unit has to be made
                // active first, because GL_TEXTURE_BINDING_2D answers for the active unit only;
                // the pair is then kept for Bind.
                if (type == GL_SAMPLER_2D) {
                    glGetUniformiv(s.program, v.location, v.i.data());
                    GLint tex = 0;
                    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(v.i[0]));
                    glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
                    s.textures.push_back({v.i[0], static_cast<GLuint>(tex)});
                    continue;
                }
                if (type == GL_INT || type == GL_BOOL)
                    glGetUniformiv(s.program, v.location, v.i.data());
                else
                    glGetUniformfv(s.program, v.location, v.f.data());
                s.uniforms.push_back(v);
            }
        }
        // The scan may have left another unit active, so unit 0 is selected again before other
        // code binds textures.
        glActiveTexture(GL_TEXTURE0);
        return s;
    }

    // Only GL calls: what the frame loop runs per draw.
    void Bind(const glm::mat4& mvpValue, const glm::mat4& objectToWorld,
              const glm::mat4& worldToObject) const {
        // The program comes first because the glUniform calls below write to the program in use.
        glUseProgram(program);
        // Blend factors matter only while blending is on, so they are sent only then; the depth
        // function and the culling modes are treated the same way.
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(srcRgb, dstRgb, srcA, dstA);
        } else {
            glDisable(GL_BLEND);
        }
        if (depthTest) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(depthFunc);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDepthMask(depthMask);
        if (cull) {
            glEnable(GL_CULL_FACE);
            glCullFace(cullFace);
            glFrontFace(frontFace);
        } else {
            glDisable(GL_CULL_FACE);
        }
        // Every value is sent on every draw. A program keeps only the last values written to it,
        // and two snapshots may share one program with different material values.
        for (const Uniform& u : uniforms) {
            switch (u.type) {
                case GL_FLOAT:
                    glUniform1fv(u.location, 1, u.f.data());
                    break;
                case GL_FLOAT_VEC2:
                    glUniform2fv(u.location, 1, u.f.data());
                    break;
                case GL_FLOAT_VEC3:
                    glUniform3fv(u.location, 1, u.f.data());
                    break;
                case GL_FLOAT_VEC4:
                    glUniform4fv(u.location, 1, u.f.data());
                    break;
                case GL_FLOAT_MAT3:
                    glUniformMatrix3fv(u.location, 1, GL_FALSE, u.f.data());
                    break;
                case GL_FLOAT_MAT4:
                    glUniformMatrix4fv(u.location, 1, GL_FALSE, u.f.data());
                    break;
                case GL_INT:
                case GL_BOOL:
                    glUniform1iv(u.location, 1, u.i.data());
                    break;
                default:
                    break;
            }
        }
        for (const auto& [unit, tex] : textures) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, tex);
        }
        glActiveTexture(GL_TEXTURE0);
        if (mvp >= 0) glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(mvpValue));
        if (o2w >= 0) glUniformMatrix4fv(o2w, 1, GL_FALSE, glm::value_ptr(objectToWorld));
        if (w2o >= 0) glUniformMatrix4fv(w2o, 1, GL_FALSE, glm::value_ptr(worldToObject));
    }
};

// A level's frame as recorded draws, replayed with GL calls only.
class RawFrame {
public:
    // False, with `problem` set, when the level holds something this replay does not draw.
    bool Record(std::string& problem) {
        // Runs before any pass is set, so the snapshots read back below are taken with the lights
        // already applied.
        Light::ApplyToShaders();
        std::vector<Camera*> cams = Camera::allCameras();
        // Lower depth draws first, and the stable sort keeps cameras of equal depth in the order
        // of allCameras().
        std::stable_sort(cams.begin(), cams.end(),
                         [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
        for (Camera* cam : cams) {
            const Rect px = cam->pixelRect();
            if (px.width <= 0 || px.height <= 0) continue;
            RawCamera rc;
            RenderTexture* target = cam->targetTexture().get();
            rc.framebuffer = target ? target->framebuffer() : render::Device::Get()->screenFramebuffer();
            rc.target = target;
            rc.x = GLint(px.x), rc.y = GLint(px.y), rc.w = GLsizei(px.width), rc.h = GLsizei(px.height);
            // Three cases: Nothing clears neither buffer, SolidColor clears colour and depth, and
            // any other flag clears depth alone, keeping the colours already drawn.
            rc.clear = cam->clearFlags() != CameraClearFlags::Nothing;
            rc.clearColor = cam->clearFlags() == CameraClearFlags::SolidColor;
            rc.background = cam->backgroundColor();
            // Matrices apply from right to left, so vp * objectToWorld takes a vertex from object
            // to world, then to camera, then to clip space.
            const glm::mat4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
            const Vector3 eye = cam->transform()->position();
            struct Item {
                Renderer* r;
                int queue;
                float distance;
            };
            std::vector<Item> items;
            for (Renderer* r : Renderer::All())
                if (r->IsVisibleTo(cam->cullingMask()))
                    items.push_back({r, r->renderQueue(), glm::length(r->transform()->position() - eye)});
            // Queues draw in ascending order. Within an opaque queue the nearest goes first, so
            // hidden pixels fail the depth test early; within a transparent queue the farthest
            // goes first, so nearer ones blend over it. At distances 5 and 12, queue 2000 draws 5
            // first and queue 3000 draws 12 first.
            std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
                if (a.queue != b.queue) return a.queue < b.queue;
                return a.queue < kTransparentQueue ? a.distance < b.distance : a.distance > b.distance;
            });
            // Sampling the target being drawn into shows black in the engine; the snapshot sees the same.
            RenderTexture::SetActive(target);
            // Snapshots are taken in draw order under this camera's target. One renderer that
            // cannot be replayed ends the recording, and the caller must then not draw the partial
            // frame.
            for (const Item& it : items)
                if (!RecordRenderer(*it.r, *cam, vp, rc, problem)) return false;
            m_cameras.push_back(std::move(rc));
        }
        RenderTexture::SetActive(nullptr);
        // The UI is recorded last, with no render texture active, and Draw replays it last too, on
        // top of what the cameras drew to the screen.
        m_ui.Record([] {
            ui::DrawAllCanvases();
            render::Draw2D::Flush();
        });
        return true;
    }

    // Replays the recorded cameras in order, then the UI. No matrix, sort or visibility test is
    // worked out again, so later movement in the world does not change the recorded transforms.
    void Draw() const {
        glBindFramebuffer(GL_FRAMEBUFFER, render::Device::Get()->screenFramebuffer());
        glViewport(0, 0, kWidth, kHeight);
        // The whole screen starts black, including parts that no camera's rectangle covers.
        Clear(true, Color::Black());
        for (const RawCamera& c : m_cameras) {
            glBindFramebuffer(GL_FRAMEBUFFER, c.framebuffer);
            glViewport(c.x, c.y, c.w, c.h);
            if (c.clear) {
                // glClear ignores the viewport but obeys the scissor box, so without it a camera
                // covering half the target would wipe the other half as well.
                glEnable(GL_SCISSOR_TEST);
                glScissor(c.x, c.y, c.w, c.h);
                Clear(c.clearColor, c.background);
                glDisable(GL_SCISSOR_TEST);
            }
            for (const RawDraw& d : c.draws) {
                d.pass->Bind(d.mvp, d.objectToWorld, d.worldToObject);
                glBindVertexArray(d.vao);
                if (d.immediate) {
                    // The particle draws share one buffer, so each refills it just before drawing.
                    // The buffer is bound by hand because the GL_ARRAY_BUFFER binding is not part
                    // of the vertex array. A vertex is 9 floats, so 54 floats make 6 vertices, one
                    // quad.
                    glBindBuffer(GL_ARRAY_BUFFER, m_immediateVbo);
                    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * 4),
                                 d.vertices.data(), GL_STREAM_DRAW);
                    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.vertices.size() / 9));
                } else {
                    // With an index buffer bound, the last argument is a byte offset: a submesh
                    // starting at index 30 begins at byte 120, as each index takes 4 bytes.
                    glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT,
                                   reinterpret_cast<const void*>(static_cast<uintptr_t>(d.first) * 4));
                }
                glBindVertexArray(0);
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, render::Device::Get()->screenFramebuffer());
        glViewport(0, 0, kWidth, kHeight);
        m_ui.Draw(kWidth, kHeight);
    }

    // Needs the GL context still current. Names that are still 0, as in a frame without particles,
    // are ignored by GL.
    ~RawFrame() {
        glDeleteBuffers(1, &m_immediateVbo);
        glDeleteVertexArrays(1, &m_immediateVao);
    }

    // Counts one draw for each material pass of each submesh or particle system, per camera; UI
    // quads are counted separately.
    size_t drawCount() const {
        size_t n = 0;
        for (const RawCamera& c : m_cameras)
            n += c.draws.size();
        return n;
    }
    size_t uiQuads() const { return m_ui.quadCount(); }

private:
    // The first queue sorted back to front; 2500 and below sort front to back.
    static constexpr int kTransparentQueue = 2501;
    // A draw is either indexed, using `count` and `first` on a mesh's own vertex array, or
    // immediate, using `vertices` in the shared buffer. `pass` points into m_passes and is not
    // owned here.
    struct RawDraw {
        const PassSnapshot* pass = nullptr;
        GLuint vao = 0;
        GLsizei count = 0;
        uint32_t first = 0;
        glm::mat4 mvp{1}, objectToWorld{1}, worldToObject{1};
        bool immediate = false;
        std::vector<float> vertices;  // immediate draws: position, uv, colour per vertex
    };
    struct RawCamera {
        GLuint framebuffer = 0;
        RenderTexture* target = nullptr;
        GLint x = 0, y = 0;
        GLsizei w = 0, h = 0;
        bool clear = false, clearColor = false;
        Color background;
        std::vector<RawDraw> draws;
    };
    static void Clear(bool color, const Color& c) {
        // glClear honours the write masks, and a pass with depth writes off may have been the last
        // one bound, so both masks are opened first or the old depth would stay.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        glClear((color ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);
    }

    // Sets the pass through the engine and stores what GL then holds. Null means the pass could
    // not be set, and callers leave that draw out.
    const PassSnapshot* Snapshot(const Material& m, int pass) {
        if (!m.SetPass(pass)) return nullptr;
        m_passes.push_back(PassSnapshot::Read());
        return &m_passes.back();
    }

    // Turns one renderer into draws for this camera. A renderer with no mesh, materials or GPU
    // copy adds nothing and still succeeds; only an unknown kind of renderer returns false.
    bool RecordRenderer(Renderer& r, const Camera& cam, const glm::mat4& vp, RawCamera& rc,
                        std::string& problem) {
        if (auto* ps = dynamic_cast<ParticleSystem*>(&r)) {
            RecordParticles(*ps, cam, vp, rc);
            return true;
        }
        const Mesh* mesh = nullptr;
        if (auto* mr = dynamic_cast<MeshRenderer*>(&r)) {
            mesh = mr->sharedMesh().get();
        } else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
            if (sr->sharedMesh()) {
                // The skinned mesh is baked into a plain mesh in its current pose, so the replay
                // draws it like any other and does no skinning.
                m_baked.emplace_back();
                sr->BakeMesh(m_baked.back());
                mesh = &m_baked.back();
            }
        } else {
            problem = "renderer on " + r.gameObject()->name() + " is of a kind the raw frame does not draw";
            return false;
        }
        if (!mesh || r.sharedMaterials().empty()) return true;
        render::MeshGpu* gpu = render::MeshGpu::Prepare(*mesh);
        if (!gpu) return true;
        const glm::mat4 o2w = r.transform()->localToWorldMatrix();
        const auto& mats = r.sharedMaterials();
        // The longer list sets the number of draws, and the shorter one repeats its last entry.
        // One submesh with three materials is drawn three times; three submeshes with one material
        // all use that material.
        const int draws = std::max(mesh->subMeshCount(), static_cast<int>(mats.size()));
        for (int i = 0; i < draws; ++i) {
            const auto& mat = mats[static_cast<size_t>(std::min(i, static_cast<int>(mats.size()) - 1))];
            if (!mat) continue;
            const SubMesh sub = mesh->GetSubMesh(std::min(i, mesh->subMeshCount() - 1));
            if (sub.indexCount == 0) continue;
            for (int pass = 0; pass < mat->passCount(); ++pass) {
                const PassSnapshot* snap = Snapshot(*mat, pass);
                if (!snap) continue;
                RawDraw d;
                d.pass = snap;
                d.vao = gpu->vertexArray.id();
                d.count = static_cast<GLsizei>(sub.indexCount);
                d.first = sub.indexStart;
                d.objectToWorld = o2w;
                // The inverse and the product are worked out while recording, so the timed loop
                // only uploads them.
                d.worldToObject = glm::inverse(o2w);
                d.mvp = vp * o2w;
                rc.draws.push_back(std::move(d));
            }
        }
        return true;
    }

    // Builds the particles as world-space quads facing this camera, so the vertices belong to one
    // camera and are built again for the next.
    void RecordParticles(const ParticleSystem& ps, const Camera& cam, const glm::mat4& vp, RawCamera& rc) {
        if (ps.particles().empty() || !ps.sharedMaterial()) return;
        // The shared vertex array is made for the first particle system that has something to
        // draw; 0 means it does not exist yet.
        if (!m_immediateVao) bench::MakeImmediateVertexArray(m_immediateVao, m_immediateVbo);
        const Vector3 right = cam.transform()->right(), up = cam.transform()->up();
        std::vector<float> v;
        for (const auto& p : ps.particles()) {
            // Alpha falls in a straight line over the particle's life: at age 1 of a lifetime of 4
            // it is multiplied by 0.75. The colour itself stays.
            const float fade = 1.0f - p.age / p.lifetime;
            // Half the size goes to each side of the centre, so a particle of size 2 reaches from
            // -1 to +1 along both camera axes.
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const Vector3 c[4] = {p.position - r - u, p.position - r + u, p.position + r + u,
                                  p.position + r - u};
            const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2.
            // Corners are repeated because this path draws without indices.
            for (int i : {0, 1, 2, 0, 2, 3})
                v.insert(v.end(), {c[i].x, c[i].y, c[i].z, uv[i][0], uv[i][1], p.color.r, p.color.g,
                                   p.color.b, p.color.a * fade});
        }
        const Material& mat = *ps.sharedMaterial();
        for (int pass = 0; pass < mat.passCount(); ++pass) {
            const PassSnapshot* snap = Snapshot(mat, pass);
            if (!snap) continue;
            RawDraw d;
            d.pass = snap;
            d.vao = m_immediateVao;
            d.immediate = true;
            d.vertices = v;
            // The positions are already in world space, so the object matrices stay identity and
            // vp alone is the full transform.
            d.mvp = vp;
            rc.draws.push_back(std::move(d));
        }
    }

    // A deque keeps its elements in place as it grows at the end; a vector could move them and
    // leave the draws' pointers dangling.
    std::deque<PassSnapshot> m_passes;  // draws point into it
    std::deque<Mesh> m_baked;           // skinned renderers' poses; their GPU copies live with them
    std::vector<RawCamera> m_cameras;
    GLuint m_immediateVao = 0, m_immediateVbo = 0;
    bench::RawUI m_ui;
};

std::vector<unsigned char> ScreenPixels() {
    // Four bytes per pixel, 540 * 960 * 4 = 2,073,600 in all. A row is 2160 bytes, a multiple of
    // 4, so GL's default row alignment adds no padding.
    std::vector<unsigned char> px(static_cast<size_t>(kWidth) * kHeight * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, render::Device::Get()->screenFramebuffer());
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Share of the screen's pixels where the raw frame and the engine's differ by more than rounding.
double DifferingPixels(const RawFrame& raw) {
    // Both pictures come from the same frozen world, with no step between them. The raw frame
    // clears the whole screen first, so nothing of the engine's picture can hide a draw it lacks.
    EngineDraw();
    const auto engine = ScreenPixels();
    raw.Draw();
    const auto replay = ScreenPixels();
    size_t differ = 0;
    for (size_t i = 0; i < engine.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(int(engine[i + c]) - int(replay[i + c])) > 2) {
                // One channel off by 3 or more marks the pixel, and the break keeps it from
                // counting again for its other channels. A difference of 2 still passes as equal.
                ++differ;
                break;
            }
    return static_cast<double>(differ) / (engine.size() / 4);
}

// The device has to exist before the level loads. Loading and playing in happen ahead of the state
// loop, so only drawing and glFinish are timed.
void EngineLevelFrame(benchmark::State& state, const std::string& scene) {
    if (!EnsureDevice()) return state.SkipWithError("no headless GLES device");
    engine::testing::HeadlessWorld w{{.quietConsole = true, .createScene = false}};
    // PlayInto has already marked the benchmark as failed, so returning is enough.
    if (!PlayInto(state, w, scene)) return;
    for (auto _ : state) {
        EngineDraw();
        glFinish();
    }
}

void RawLevelFrame(benchmark::State& state, const std::string& scene) {
    if (!EnsureDevice()) return state.SkipWithError("no headless GLES device");
    engine::testing::HeadlessWorld w{{.quietConsole = true, .createScene = false}};
    if (!PlayInto(state, w, scene)) return;
    // Declared after the world, so it is destroyed first, while the meshes and textures its draws
    // refer to still exist.
    RawFrame raw;
    std::string problem;
    if (!raw.Record(problem)) return state.SkipWithError(problem.c_str());
    // An empty recording would replay very quickly and turn the ratio into nonsense, so missing
    // meshes or missing UI fail the benchmark.
    if (raw.drawCount() == 0) return state.SkipWithError((scene + " drew no meshes").c_str());
    if (raw.uiQuads() == 0) return state.SkipWithError((scene + " drew no UI").c_str());
    // The replay must draw the picture the engine draws, or the comparison says nothing.
    const double differ = DifferingPixels(raw);
    // `differ` is a share from 0 to 1, so the limit is one percent: 5184 of the 518,400 pixels.
    if (differ > 0.01) {
        const std::string text = scene + ": the raw frame differs from the engine's in " +
                                 std::to_string(differ * 100) + "% of the pixels";
        return state.SkipWithError(text.c_str());
    }
    for (auto _ : state) {
        raw.Draw();
        glFinish();
    }
    state.counters["differing_pixels_%"] = differ * 100;
    state.counters["draws"] = static_cast<double>(raw.drawCount());
    state.counters["ui_quads"] = static_cast<double>(raw.uiQuads());
}

void BM_EngineLevel3Frame(benchmark::State& s) {
    EngineLevelFrame(s, "Level_3");
}
void BM_RawLevel3Frame(benchmark::State& s) {
    RawLevelFrame(s, "Level_3");
}
void BM_EngineLevel5Frame(benchmark::State& s) {
    EngineLevelFrame(s, "Level_5");
}
void BM_RawLevel5Frame(benchmark::State& s) {
    RawLevelFrame(s, "Level_5");
}
BENCHMARK(BM_EngineLevel3Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawLevel3Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineLevel5Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawLevel5Frame)->Unit(benchmark::kMicrosecond);

// The game's five levels headless with drawing and the autoplay bot, as the real binary plays them:
// game seconds per wall second. A figure, not a goal; a run that fails or loses a level is an error.
int PrintFiveLevelFigure() {
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time from sharing a save folder or a report.
    const fs::path dir = fs::temp_directory_path() / ("huewave-bench-levels-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string command = std::string("\"") + HUEWAVE_APP_PATH +
                                "\" play --headless --autoplay --levels 5 --frames 20000 --data-dir \"" +
                                (dir / "save").string() + "\" --report \"" + (dir / "r.json").string() +
                                "\" > \"" + (dir / "out.log").string() + "\" 2>&1";
    const auto start = std::chrono::steady_clock::now();
    // Blocks until the game exits, so the wall time includes its start-up and shutdown.
    const int rc = std::system(command.c_str());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int result = 0;
    // A missing or broken report, or one without "levels" or "time", throws and ends as an error
    // below. Fields read with value() fall back to a default instead.
    try {
        std::ifstream in(dir / "r.json");
        const nlohmann::json report = nlohmann::json::parse(in);
        size_t won = 0;
        for (const auto& l : report.at("levels"))
            won += l.value("result", "") == "Win";
        const double gameSeconds = report.at("time").get<double>();
        std::printf(
            "FIGURE five levels headless with drawing: %.1f game s in %.1f wall s = %.2f game s per s "
            "(%zu of 5 won)\n",
            gameSeconds, wall, gameSeconds / wall, won);
        // Each level change of the run (the first from the start-up): its wall time and longest frame.
        double worstLoad = 0, worstFrame = 0;
        for (const auto& l : report.at("levels")) {
            const double load = l.value("loadMs", 0.0), frame = l.value("loadMaxFrameMs", 0.0);
            std::printf("FIGURE level change to %s: %.0f ms, longest frame %.1f ms\n",
                        l.value("scene", "").c_str(), load, frame);
            // The goals below judge the slowest change and the longest frame over all levels,
            // which may come from different levels.
            worstLoad = std::max(worstLoad, load);
            worstFrame = std::max(worstFrame, frame);
        }
        rusage children{};
        // Covers children that have ended and been waited for, so it must follow std::system. For
        // memory it gives the largest single process, not a sum.
        getrusage(RUSAGE_CHILDREN, &children);
        // Linux reports ru_maxrss in kilobytes, so 204,800 becomes 200 MB.
        const double peakMb = static_cast<double>(children.ru_maxrss) / 1024.0;
        // A value equal to its target is met. A miss sets `result` to 1 and a later goal that is
        // met does not clear it.
        const auto goal = [&result](const char* what, double value, const char* unit, double target) {
            std::printf("GOAL %s = %.1f %s (target <= %.0f %s): %s\n", what, value, unit, target, unit,
                        value <= target ? "met" : "MISSED");
            if (value > target) result = 1;
        };
        goal("level change, longest frame", worstFrame, "ms", 50);
        goal("level change, wall time", worstLoad, "ms", 400);
        goal("five levels headless, peak resident memory", peakMb, "MB", 200);
        if (rc != 0 || won != 5) {
            result = 1;
            std::printf("ERROR five levels headless: exit %d or a level not won; see %s\n", rc,
                        (dir / "out.log").string().c_str());
        }
    } catch (const std::exception& e) {
        std::printf("ERROR five levels headless: no report (exit %d, %s); see %s\n", rc, e.what(),
                    (dir / "out.log").string().c_str());
        return 1;
    }
    // The folder is deleted only when everything passed; after a miss or an error its log and
    // report stay for reading.
    if (result == 0) fs::remove_all(dir);
    return result;
}

}  // namespace

// The names must match the registered benchmarks exactly, because Main skips a pair it has no
// samples for without failing. At 1.3, a raw median of 1000 us allows the engine 1300 us.
HUEWAVE_BENCH_RATIO("BM_EngineLevel3Frame", "BM_RawLevel3Frame", 1.3);
HUEWAVE_BENCH_RATIO("BM_EngineLevel5Frame", "BM_RawLevel5Frame", 1.3);

// Written out instead of HUEWAVE_BENCH_MAIN because a second measurement follows. Both always run
// before the exit code is formed, so a missed ratio does not hide the five-level figures.
int main(int argc, char** argv) {
    const int frames = ::hwbench::Main(argc, argv);
    const int levels = PrintFiveLevelFigure();
    return frames != 0 || levels != 0 ? 1 : 0;
}
