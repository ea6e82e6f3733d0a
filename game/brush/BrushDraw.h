#pragma once
// The garment painter: owns the garment's base texture and paint layer and draws stains, decals and
// dye-bath washes into them on the GPU, in texture space, one immediate quad per operation. Built
// per level by the driver, prepared by InitStep1 (run start) and InitStep2 (second phase).
#include <memory>
#include <string>

#include "engine/math/MathTypes.h"

namespace engine {
class Material;
class RenderTexture;
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

namespace Huewave::BrushCode {

class BrushDraw {
public:
    BrushDraw();

    std::shared_ptr<engine::Material> m_matBrush;
    std::shared_ptr<engine::Material> m_matStart;  // not used
    std::shared_ptr<engine::Material> m_matCloth1;
    std::shared_ptr<engine::Material> m_matCloth2;
    std::shared_ptr<engine::Material> m_matSink;
    std::shared_ptr<engine::Material> m_matDecal;
    std::shared_ptr<engine::Material> m_matDecalLogo;  // made, never drawn with
    std::shared_ptr<engine::RenderTexture> m_rtPaint;
    std::shared_ptr<engine::RenderTexture> m_rtRender;
    engine::Color m_colorTransparent{1, 1, 1, 0};  // the empty paint layer
    std::shared_ptr<engine::RenderTexture> m_rtTmp;
    int m_nDecalsConfirmed = 0;  // merges into the base this level (the play report's count)

    // Binds the target and clears its colour and depth.
    void Clear(engine::RenderTexture* renderTexture, const engine::Color& color);
    void InitStep1();
    void InitStep2();
    // Bakes the garment's current pose into its mesh collider (rays read UVs from it).
    void InitCollider();
    // Draws the full quad into the target with pass 0 of the material, without clearing first.
    void CopyRenderTexture(engine::RenderTexture* renderTexture, engine::Material* material);
    // One stain: a square of half-size brushSize (texture units) around uv in the paint layer.
    void Droplet(engine::Vector2 uv, float brushSize, const engine::Color& color);
    void SetDecalTexture(std::shared_ptr<engine::Texture> texture);
    // Lays the decal centred at uv (one texture wide and high) into the paint layer as a preview.
    // Paint not yet merged goes into the base first, so the stamp lands over the dye and dropping the
    // preview (DecalClear) loses only the decal; an earlier preview not confirmed is replaced.
    void Decal(engine::Vector2 uv);
    // Merges the paint layer into the base and empties it.
    void DecalConfirm();
    void DecalClear();
    void LogoConfirm() { InitStep2(); }
    // One wash pass of strength fValue over the whole paint layer.
    void Sink(float fValue);
    // Debug aid: writes the target as a JPEG to kSavePath; false (and an error logged) when it cannot.
    bool SaveRenderTexture(engine::RenderTexture* rt);
    // Drops the targets and material copies (the level's scene is gone); drawing afterwards is
    // refused as before InitStep1.
    void Release();

    static constexpr const char* kSavePath = "/mnt/sdcard/BaseColor.jpg";
    // Where SaveRenderTexture writes; tests point it elsewhere.
    static inline std::string s_savePath = kSavePath;

private:
    engine::SkinnedMeshRenderer* Garment() const;
    enum Operation : unsigned { kDroplet = 1, kDecal = 2, kDecalConfirm = 4, kDecalClear = 8, kSink = 16 };
    // The paint layer, or nullptr with an error naming the operation (drawing before InitStep1), said
    // once per operation: stains are redrawn every frame.
    engine::RenderTexture* PaintLayer(Operation operation) const;
    void DrawSquare(engine::Vector2 uv, float h);
    // The composited garment (base with the paint over it) baked into the base, the paint layer
    // emptied; false (with an error) before InitStep2, when there is no composite yet.
    bool MergeIntoBase();
    mutable unsigned m_nReported = 0;  // operations already reported as refused
    bool m_bPaintUnmerged = false;     // the paint layer holds stains or washes the base does not
    static void DrawFullQuad();
};

}  // namespace Huewave::BrushCode
