// One frame of garment painting: 60 live stains redrawn by the rise list plus one dye-bath pass into
// the 256 x 256 paint layer, through the painter, against raw GLES issuing the same draws (same
// programs, state, uniforms and quads) in the same run. Both sides end with glFinish, so the
// software rasteriser's work is counted on both. The rasteriser runs on the calling thread (unless
// LP_NUM_THREADS says otherwise): on a shared machine its worker threads' hand-offs swing either
// side by a third from run to run, far more than the painter's own cost.
#include <GLES3/gl3.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <string>

#include "bench/common/ImmediateVertexArray.h"
#include "bench/common/RatioMain.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Device.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/brush/BrushDraw.h"
#include "game/brush/BrushRiseList.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "game/components/NodeStore.h"
#include "game/player/Player.h"

namespace {

using namespace Huewave;

constexpr int kStains = 60;
constexpr float kSinkAlpha = 0.01f;

std::shared_ptr<engine::Material> Load(const std::string& path) {
    std::string error;
    return engine::Material::Load(path, &error);
}

// A stain of the frame: centre, half-size (texture units, the droppers' range) and colour.
struct Stain {
    engine::Vector2 uv;
    float h;
    engine::Color c;
};

Stain StainAt(int i) {
    return {{0.1f + 0.013f * static_cast<float>(i), 0.9f - 0.012f * static_cast<float>(i)},
            0.05f + 0.0025f * static_cast<float>(i),
            engine::Color(0.9f, 0.2f + 0.01f * static_cast<float>(i), 0.3f, 1)};
}

// The level's garment, tunables and runner, enough for the painter's two preparation steps.
struct PaintLevel {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    Context* ctx = Context::GetInstance();
    bool ok = false;

    PaintLevel() {
        std::string error;
        setenv("LP_NUM_THREADS", "0", 0);  // read when the device is made
        if (!engine::testing::HeadlessWorld::EnsureDevice(64, 64, &error)) return;
        engine::SceneObject* move = w.Create("Node_Move");
        engine::SceneObject* node = w.Create("Node_Player");
        node->transform()->SetParent(move->transform(), false);
        engine::SceneObject* garment = w.Create("Garment");
        garment->transform()->SetParent(node->transform(), false);
        auto* r = garment->AddComponent<engine::SkinnedMeshRenderer>();
        r->SetSharedMesh(engine::Mesh::Load("meshes/Garment.gltf", &error));
        r->SetSharedMaterial(Load("materials/Garment.mat.json"));
        auto* config = w.Create("DataConfig")->AddComponent<DataConfig>();
        config->matBrush = Load("materials/Brush.mat.json");
        config->matDecal = Load("materials/Decal.mat.json");
        config->matDecalLogo = Load("materials/DecalLogo.mat.json");
        config->matCloth2 = Load("materials/Cloth2.mat.json");
        config->matSink = Load("materials/Sink.mat.json");
        ctx->DataConfig = config;
        ctx->NodeStore = std::make_shared<NodeStore>();
        ctx->player = std::make_shared<PlayerCode::Player>();
        ctx->BrushDraw = std::make_shared<BrushCode::BrushDraw>();
        ctx->BrushRiseList = std::make_shared<BrushCode::BrushRiseList>();
        ctx->BrushDraw->InitStep1();
        ctx->BrushDraw->InitStep2();
        ctx->BrushRiseList->Initial();
        for (int i = 0; i < kStains; ++i) {
            const Stain s = StainAt(i);
            ctx->BrushRiseList->Add(s.uv, s.c, s.h, 0.0f, 1.0f);  // no growth: 60 stay live
        }
        ok = ctx->BrushDraw->m_rtPaint && ctx->BrushRiseList->Count() == kStains;
    }
    ~PaintLevel() { ctx->DoDestroy(0); }
};

void BM_PainterFrame(benchmark::State& state) {
    PaintLevel level;
    if (!level.ok) return state.SkipWithError("no headless GLES device or no painter");
    for (auto _ : state) {
        level.ctx->BrushRiseList->OnUpdate();
        level.ctx->BrushDraw->Sink(kSinkAlpha);
        glFinish();
    }
}
BENCHMARK(BM_PainterFrame)->Unit(benchmark::kMicrosecond);

void PaintState() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

void BM_RawPaintFrame(benchmark::State& state) {
    PaintLevel level;
    if (!level.ok) return state.SkipWithError("no headless GLES device or no painter");
    BrushCode::BrushDraw& painter = *level.ctx->BrushDraw;
    const GLuint brush = painter.m_matBrush->shader()->Program(0)->id();
    const GLuint sink = painter.m_matSink->shader()->Program(0)->id();
    const GLint brushMvp = glGetUniformLocation(brush, "hw_MatrixMVP");
    const GLint brushColor = glGetUniformLocation(brush, "_Color");
    const GLint sinkMvp = glGetUniformLocation(sink, "hw_MatrixMVP");
    const GLint sinkColor = glGetUniformLocation(sink, "_Color");
    const GLint sinkAlpha = glGetUniformLocation(sink, "_Alpha");
    const engine::Color wash = painter.m_matSink->GetColor("_Color");
    const glm::mat4 ortho = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    GLuint vao = 0, vbo = 0;
    bench::MakeImmediateVertexArray(vao, vbo);
    const engine::RenderTexture& paint = *painter.m_rtPaint;
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, paint.framebuffer());
        glViewport(0, 0, paint.width(), paint.height());
        for (int i = 0; i < kStains; ++i) {
            const Stain s = StainAt(i);
            glUseProgram(brush);
            PaintState();
            glUniformMatrix4fv(brushMvp, 1, GL_FALSE, glm::value_ptr(ortho));
            glUniform4f(brushColor, s.c.r, s.c.g, s.c.b, s.c.a);
            bench::DrawImmediateQuad(vao, vbo, s.uv.x - s.h, s.uv.y - s.h, s.uv.x + s.h, s.uv.y + s.h);
        }
        glUseProgram(sink);
        PaintState();
        glUniformMatrix4fv(sinkMvp, 1, GL_FALSE, glm::value_ptr(ortho));
        glUniform4f(sinkColor, wash.r, wash.g, wash.b, wash.a);
        glUniform1f(sinkAlpha, kSinkAlpha);
        bench::DrawImmediateQuad(vao, vbo, 0, 0, 1, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, engine::render::Device::Get()->screenFramebuffer());
        glFinish();
    }
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}
BENCHMARK(BM_RawPaintFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

HUEWAVE_BENCH_RATIO("BM_PainterFrame", "BM_RawPaintFrame", 1.3);
HUEWAVE_BENCH_MAIN();
