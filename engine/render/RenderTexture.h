#pragma once
// A render target: an RGBA8 colour texture plus an optional depth buffer of 16, 24 or 32 bits.
// Bound with RenderTexture::SetActive (nullptr = the screen); freed with its last holder.
// Made by the painter (garment textures), cameras with a target, and tests.
#include <memory>
#include <string>

#include "engine/render/GpuName.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    // depthBits: 0 (none), 16, 24 or 32; other values round up to the next of these.
    RenderTexture(int width, int height, int depthBits);
    ~RenderTexture() override;

    int depth() const { return m_depthBits; }
    // Makes the GPU storage now; false without a device or when the driver refuses the format.
    bool Create();
    bool IsCreated() const { return m_color.Valid(); }
    // Frees the GPU storage; it is made again on the next use.
    void Release();
    // Changes the size (the contents are lost).
    void Resize(int width, int height);

    uint32_t NativeTexture() const override;
    uint32_t framebuffer() const;

    // The bound target; nullptr when drawing goes to the screen.
    static RenderTexture* active() { return s_active; }
    // Binds `rt` (nullptr = screen) for clears, immediate quads and read-back, with a full viewport.
    static void SetActive(RenderTexture* rt);

    // A target shared by name (a camera's output sampled by a material): made at the given size on
    // first request; a later request with another positive size resizes it. Lives while held.
    static std::shared_ptr<RenderTexture> Named(const std::string& name, int width = 0, int height = 0,
                                                int depthBits = 24);

private:
    bool EnsureCreated() const;

    int m_depthBits;
    mutable render::GpuName m_color;
    mutable render::GpuName m_depth;
    mutable render::GpuName m_fbo;
    static inline RenderTexture* s_active = nullptr;
};

}  // namespace engine
