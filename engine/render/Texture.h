#pragma once
// Base of the textures a material can sample: images (Texture2D) and render targets (RenderTexture).
// Held by std::shared_ptr; the GPU texture is made on first use and freed with the last holder.
#include <cstdint>
#include <string>

#include "engine/render/LiveCount.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture {
public:
    virtual ~Texture() = default;

    int width() const { return m_width; }    // pixels
    int height() const { return m_height; }  // pixels
    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }

    FilterMode filterMode() const { return m_filter; }
    void SetFilterMode(FilterMode f);
    TextureWrapMode wrapMode() const { return m_wrap; }
    void SetWrapMode(TextureWrapMode w);

    // The GL texture, made or refreshed now; 0 without a device.
    virtual uint32_t NativeTexture() const = 0;

protected:
    // Applies the filter and wrap settings to the bound GL texture when they changed.
    void ApplySamplerState() const;

    int m_width = 0;
    int m_height = 0;
    std::string m_name;
    FilterMode m_filter = FilterMode::Bilinear;
    TextureWrapMode m_wrap = TextureWrapMode::Clamp;
    mutable bool m_samplerDirty = true;
    render::LiveCount m_live;
};

}  // namespace engine
