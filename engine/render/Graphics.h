#pragma once
// Whole-texture copies between targets and images: a plain copy (CopyTexture), a scaled copy
// (Blit), or a full-target quad drawn with a material pass (Blit with a material, "_MainTex" = source).
// Used by the painter (base texture updates) and by the camera/shot paths. No-ops without a device.
#include <memory>

namespace engine {

class Material;
class RenderTexture;
class Texture;

class Graphics {
public:
    // Copies all of `src` into `dst` (nullptr = the screen), scaling when the sizes differ. Restores
    // the active target afterwards.
    static void Blit(const Texture& src, RenderTexture* dst);
    // Draws a full-target quad into `dst` with `material`'s pass, its "_MainTex" set to `src`.
    static void Blit(const std::shared_ptr<Texture>& src, RenderTexture* dst, Material& material,
                     int pass = 0);
    // Exact pixel copy of `src` into `dst`; false (nothing copied) when the sizes differ.
    static bool CopyTexture(const Texture& src, RenderTexture& dst);
};

}  // namespace engine
