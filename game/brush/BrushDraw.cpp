/*
 * Paints the runner's garment by drawing quads into render textures that its materials sample.
 * InitStep1 copies the level's materials and gives the garment a white paint layer; InitStep2
 * draws that first look into the base texture and switches the garment to a material fed with base
 * and paint layer. From then on Droplet, Sink and Decal draw on the paint layer, and a merge
 * flattens layer and base into a new base through a scratch target. m_bPaintUnmerged tells whether
 * the layer holds stains the base lacks.
 */
#include "game/brush/BrushDraw.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/assets/AssetRef.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/SafeFile.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "game/player/Player.h"

namespace Huewave::BrushCode {

namespace {

constexpr int kSize = 256;  // pixels: the base, the scratch target and the default paint layer
const engine::Color kWhite{1, 1, 1, 1};

// Painting sets colours, floats and textures on the copy, so the shared asset keeps its own
// values. An unset reference gives null, which Droplet, Decal and Sink test before they draw.
std::shared_ptr<engine::Material> CopyOf(const engine::AssetRef<engine::Material>& source,
                                         const char* field) {
    if (!source) {
        engine::Debug::LogError(std::string("BrushDraw: DataConfig.") + field +
                                " is not set; what it draws is skipped");
        return nullptr;
    }
    return std::make_shared<engine::Material>(*source);
}

// Binds the target of one operation. It stays bound afterwards, as the engine's cameras bind their
// own at render time: switching back to the screen after every quad made the software device finish
// its work on the paint layer once per stain.
void Bind(engine::RenderTexture* rt) {
    if (engine::RenderTexture::active() != rt) engine::RenderTexture::SetActive(rt);
}

}  // namespace

BrushDraw::BrushDraw() {
    // The scratch target is made here and not in InitStep1, so after Release it is missing until
    // MergeIntoBase makes it again.
    m_rtTmp = std::make_shared<engine::RenderTexture>(kSize, kSize, 32);
    Clear(m_rtTmp.get(), kWhite);
}

void BrushDraw::Clear(engine::RenderTexture* renderTexture, const engine::Color& color) {
    if (!renderTexture) return;
    Bind(renderTexture);
    engine::GL::Clear(true, true, color);
}

engine::SkinnedMeshRenderer* BrushDraw::Garment() const {
    Context* context = Context::GetInstance();
    return context->player ? context->player->GetSkinnedMeshRenderer() : nullptr;
}

void BrushDraw::InitStep1() {
    const DataConfig* config = Context::GetInstance()->DataConfig.get();
    if (!config) {
        engine::Debug::LogError(
            "BrushDraw.InitStep1: the level has no Huewave.DataConfig; nothing is painted");
        return;
    }
    m_matBrush = CopyOf(config->matBrush, "matBrush");
    m_matDecal = CopyOf(config->matDecal, "matDecal");
    m_matDecalLogo = CopyOf(config->matDecalLogo, "matDecalLogo");
    m_matSink = CopyOf(config->matSink, "matSink");

    m_rtRender = std::make_shared<engine::RenderTexture>(kSize, kSize, 32);
    Clear(m_rtRender.get(), kWhite);

    engine::SkinnedMeshRenderer* garment = Garment();
    std::shared_ptr<engine::Material> shared = garment ? garment->sharedMaterial() : nullptr;
    if (!shared) {
        engine::Debug::LogError(
            "BrushDraw.InitStep1: the runner has no garment with a material; nothing is painted");
        // Without these resets a layer from an earlier call would still take paint that no garment
        // shows; with them PaintLayer reports the missing layer.
        m_matCloth1.reset();
        m_rtPaint.reset();
        return;
    }
    m_matCloth1 = std::make_shared<engine::Material>(*shared);
    m_matCloth1->SetName(shared->name());
    garment->SetMaterial(m_matCloth1);

    // The layer takes the size of the texture it replaces: a 512x512 _PaintTex gives a 512x512
    // layer, while none, or one with a zero side, gives 256x256.
    std::shared_ptr<engine::Texture> paintTex = m_matCloth1->GetTexture("_PaintTex");
    if (paintTex && paintTex->width() > 0 && paintTex->height() > 0)
        m_rtPaint = std::make_shared<engine::RenderTexture>(paintTex->width(), paintTex->height(), 16);
    else
        m_rtPaint = std::make_shared<engine::RenderTexture>(kSize, kSize, 32);
    m_matCloth1->SetTexture("_PaintTex", m_rtPaint);
    if (m_matSink) m_matSink->SetColor("_Color", m_matCloth1->GetColor("_Color"));
    // White belongs to the first look; InitStep2 clears the same layer to m_colorTransparent for
    // the second material.
    Clear(m_rtPaint.get(), kWhite);
    m_bPaintUnmerged = false;
    InitCollider();
}

// Gives the collider a new mesh baked from the garment at the moment of the call, so it has to run
// again to pick up a later pose. Without a garment it does nothing.
void BrushDraw::InitCollider() {
    engine::SkinnedMeshRenderer* garment = Garment();
    if (!garment) return;
    engine::MeshCollider* collider = garment->gameObject()->GetComponent<engine::MeshCollider>();
    if (!collider) {
        engine::Debug::LogError("BrushDraw: the garment '" + garment->gameObject()->name() +
                                "' has no mesh collider; road items cannot find it");
        return;
    }
    auto baked = std::make_shared<engine::Mesh>();
    garment->BakeMesh(*baked);
    collider->SetSharedMesh(std::move(baked));
}

void BrushDraw::InitStep2() {
    const DataConfig* config = Context::GetInstance()->DataConfig.get();
    if (!m_matCloth1 || !m_rtRender || !m_rtPaint) {
        engine::Debug::LogError("BrushDraw.InitStep2 before InitStep1: the garment has no paint layer yet");
        return;
    }
    if (!config || !config->matCloth2) {
        engine::Debug::LogError(
            "BrushDraw.InitStep2: DataConfig.matCloth2 is not set; the garment keeps its first look");
        return;
    }
    // Both floats must be set before the copy below, which draws with them.
    m_matCloth1->SetFloat("_Flag", 0);
    m_matCloth1->SetFloat("_FoldsValue", 1);
    // The first material samples the paint layer, so this draw carries the paint so far into the
    // base. It has to come before the layer is cleared further down, or that paint would be lost.
    CopyRenderTexture(m_rtRender.get(), m_matCloth1.get());
    m_matCloth2 = std::make_shared<engine::Material>(*config->matCloth2);
    m_matCloth2->SetTexture("_BaseTex", m_rtRender);
    m_matCloth2->SetTexture("_RenderTex", m_rtPaint);
    // These are the values for normal rendering; MergeIntoBase changes both for its own draw and
    // puts them back.
    m_matCloth2->SetFloat("_FlagLight", 1);
    m_matCloth2->SetFloat("_FlipY", 0);
    Clear(m_rtPaint.get(), m_colorTransparent);
    m_bPaintUnmerged = false;
    if (engine::SkinnedMeshRenderer* garment = Garment()) garment->SetMaterial(m_matCloth2);
    InitCollider();
}

// LoadOrtho maps 0..1 onto the target, so these corners cover all of it. The texture's v runs
// against y: the corner at (0, 1) takes texture coordinate (0, 0).
void BrushDraw::DrawFullQuad() {
    engine::GL::Begin(engine::GL::QUADS);
    engine::GL::TexCoord2(0, 0);
    engine::GL::Vertex3(0, 1, 0);
    engine::GL::TexCoord2(1, 0);
    engine::GL::Vertex3(1, 1, 0);
    engine::GL::TexCoord2(1, 1);
    engine::GL::Vertex3(1, 0, 0);
    engine::GL::TexCoord2(0, 1);
    engine::GL::Vertex3(0, 0, 0);
    engine::GL::End();
}

void BrushDraw::DrawSquare(engine::Vector2 uv, float h) {
    engine::GL::Begin(engine::GL::QUADS);
    engine::GL::TexCoord2(0, 0);
    engine::GL::Vertex3(uv.x - h, uv.y + h, 0);
    engine::GL::TexCoord2(1, 0);
    engine::GL::Vertex3(uv.x + h, uv.y + h, 0);
    engine::GL::TexCoord2(1, 1);
    engine::GL::Vertex3(uv.x + h, uv.y - h, 0);
    engine::GL::TexCoord2(0, 1);
    engine::GL::Vertex3(uv.x - h, uv.y - h, 0);
    engine::GL::End();
}

// renderTexture is the destination; the source is whatever textures the material holds, so the
// material must not sample renderTexture itself. If SetPass fails, nothing is drawn and the target
// keeps its content.
void BrushDraw::CopyRenderTexture(engine::RenderTexture* renderTexture, engine::Material* material) {
    if (!renderTexture || !material) return;
    Bind(renderTexture);
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();
    if (material->SetPass(0)) DrawFullQuad();
    engine::GL::PopMatrix();
}

engine::RenderTexture* BrushDraw::PaintLayer(Operation operation) const {
    if (m_rtPaint) return m_rtPaint.get();
    // Each operation has its own bit in the mask, so a missing layer is logged once per operation
    // and not once per stain. Release leaves the mask as it is.
    if (!(m_nReported & operation)) {
        m_nReported |= operation;
        const char* name = operation == kDroplet        ? "Droplet"
                           : operation == kDecal        ? "Decal"
                           : operation == kDecalConfirm ? "DecalConfirm"
                           : operation == kDecalClear   ? "DecalClear"
                                                        : "Sink";
        engine::Debug::LogError(std::string("BrushDraw.") + name +
                                " before InitStep1: there is no paint layer to draw into");
    }
    return nullptr;
}

void BrushDraw::Droplet(engine::Vector2 uv, float brushSize, const engine::Color& color) {
    engine::RenderTexture* paint = PaintLayer(kDroplet);
    if (!paint || !m_matBrush) return;
    Bind(paint);
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();
    // The colour has to be set before SetPass, which hands the material's values to the draw.
    m_matBrush->SetColor("_Color", color);
    if (m_matBrush->SetPass(0)) DrawSquare(uv, brushSize);
    engine::GL::PopMatrix();
    // Makes the next Decal merge this stain into the base before it empties the layer.
    m_bPaintUnmerged = true;
}

// Has no effect while there is no decal material, so it belongs after InitStep1; a further
// InitStep1 makes a new copy, and the texture must be set again.
void BrushDraw::SetDecalTexture(std::shared_ptr<engine::Texture> texture) {
    if (m_matDecal) m_matDecal->SetTexture("_MainTex", std::move(texture));
}

void BrushDraw::Decal(engine::Vector2 uv) {
    engine::RenderTexture* paint = PaintLayer(kDecal);
    if (!paint || !m_matDecal) return;
    // Clearing the layer for the preview would erase every stain since the last stamp.
    if (!m_bPaintUnmerged || !m_matCloth2 || !MergeIntoBase()) Clear(paint, m_colorTransparent);
    Bind(paint);
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();
    // A half side of 0.5 makes the decal as large as the layer: at uv (0.5, 0.5) it covers it
    // exactly. The preview does not set m_bPaintUnmerged, so a following Decal wipes it and draws
    // it at the new place.
    if (m_matDecal->SetPass(0)) DrawSquare(uv, 0.5f);
    engine::GL::PopMatrix();
}

void BrushDraw::DecalConfirm() {
    // MergeIntoBase uses the paint layer without testing it, so the test comes first.
    if (!PaintLayer(kDecalConfirm)) return;
    if (MergeIntoBase()) ++m_nDecalsConfirmed;
}

bool BrushDraw::MergeIntoBase() {
    if (!m_matCloth2 || !m_rtRender) {
        engine::Debug::LogError(
            "BrushDraw.DecalConfirm before InitStep2: there is no composited garment to merge");
        return false;
    }
    if (!m_rtTmp) {  // released with an earlier scene
        m_rtTmp = std::make_shared<engine::RenderTexture>(kSize, kSize, 32);
        Clear(m_rtTmp.get(), kWhite);
    }
    // The garment is rendered with this same material, so both floats are switched just for this
    // draw and restored right after it.
    m_matCloth2->SetFloat("_FlagLight", 0);
    m_matCloth2->SetFloat("_FlipY", 1);
    // The material samples m_rtRender as its base, and a texture cannot be read while it is drawn
    // into; the result therefore goes to the scratch target first and is copied back.
    CopyRenderTexture(m_rtTmp.get(), m_matCloth2.get());
    m_matCloth2->SetFloat("_FlagLight", 1);
    m_matCloth2->SetFloat("_FlipY", 0);
    if (!engine::Graphics::CopyTexture(*m_rtTmp, *m_rtRender))
        engine::Graphics::Blit(*m_rtTmp, m_rtRender.get());
    // The base now contains the layer's paint; left in place, it would be laid over the base a
    // second time.
    Clear(m_rtPaint.get(), m_colorTransparent);
    m_bPaintUnmerged = false;
    return true;
}

// Drops the preview and any stain not yet merged; what is already in the base stays.
void BrushDraw::DecalClear() {
    if (engine::RenderTexture* paint = PaintLayer(kDecalClear)) {
        Clear(paint, m_colorTransparent);
        m_bPaintUnmerged = false;
    }
}

// Draws over the whole layer without clearing it, so earlier stains lie beneath. fValue goes to
// the material as given, without clamping.
void BrushDraw::Sink(float fValue) {
    engine::RenderTexture* paint = PaintLayer(kSink);
    if (!paint || !m_matSink) return;
    Bind(paint);
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();
    m_matSink->SetFloat("_Alpha", fValue);
    if (m_matSink->SetPass(0)) DrawFullQuad();
    engine::GL::PopMatrix();
    m_bPaintUnmerged = true;
}

// Gives up this object's shares; the garment may still hold its material, and through it the
// textures. Drawing is skipped until InitStep1 has run again, and the count of confirmed decals is
// kept.
void BrushDraw::Release() {
    m_matBrush.reset();
    m_matStart.reset();
    m_matCloth1.reset();
    m_matCloth2.reset();
    m_matSink.reset();
    m_matDecal.reset();
    m_matDecalLogo.reset();
    m_rtPaint.reset();
    m_rtRender.reset();
    m_rtTmp.reset();
    m_bPaintUnmerged = false;
}

bool BrushDraw::SaveRenderTexture(engine::RenderTexture* rt) {
    if (!rt) {
        engine::Debug::LogError("BrushDraw.SaveRenderTexture: no render texture given");
        return false;
    }
    engine::Texture2D image(rt->width(), rt->height(), engine::TextureFormat::RGB24);
    engine::RenderTexture* previous = engine::RenderTexture::active();
    // ReadPixels takes its pixels from the active target, so rt is bound for the read and the
    // earlier target is put back.
    engine::RenderTexture::SetActive(rt);
    image.ReadPixels(engine::Rect(0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())), 0,
                     0);
    engine::RenderTexture::SetActive(previous);
    // The export replaces a file in an existing folder; it never makes folders on the device.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(s_savePath).parent_path();
    // A bare file name has an empty parent and passes. The error code keeps is_directory from
    // throwing, so a failed query counts as a missing folder.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        engine::Debug::LogError("BrushDraw.SaveRenderTexture: cannot write " + s_savePath + ": the folder " +
                                folder.string() + " does not exist");
        return false;
    }
    const std::vector<uint8_t> bytes = image.EncodeToJPG();
    std::string error;
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!engine::SafeFile::Write(s_savePath, view, &error)) {
        engine::Debug::LogError("BrushDraw.SaveRenderTexture: cannot write " + s_savePath + ": " + error);
        return false;
    }
    engine::Debug::Log("保存成功！" + s_savePath);
    return true;
}

}  // namespace Huewave::BrushCode
