#pragma once
// An image texture kept on the CPU and uploaded on first use: PNG/JPEG files, pixels made in code
// (glyph atlases), and read-backs of render targets (ReadPixels + EncodeToJPG/EncodeToPNG).
// Rows are stored bottom first: pixel (0, 0) is the bottom-left, at texture coordinate (0, 0).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/render/GpuName.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24 };

class Texture2D : public Texture {
public:
    // A black (transparent for RGBA32) image of the given size in pixels.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    // Decodes a PNG (or JPEG) file given by asset path ("textures/Stripe.png") or by file path.
    // nullptr and a message naming the file when it is missing or not an image.
    static std::shared_ptr<Texture2D> LoadPNG(const std::string& path, std::string* error);
    // The image at an asset path, decoded once and shared while held; later loads of the same path
    // return the same texture. nullptr and a message naming the file when it cannot be had.
    static std::shared_ptr<Texture2D> Load(const std::string& assetPath, std::string* error);
    // Decodes PNG/JPEG bytes; `what` names the source in the message.
    static std::shared_ptr<Texture2D> Decode(const std::string& bytes, const std::string& what,
                                             std::string* error);
    // An RGBA32 texture from `width * height * 4` bytes, rows bottom first.
    static std::shared_ptr<Texture2D> FromPixels(int width, int height, const uint8_t* rgba);
    // Shared 1x1 textures for unset material slots.
    static const std::shared_ptr<Texture2D>& White();
    static const std::shared_ptr<Texture2D>& Black();

    TextureFormat format() const { return m_format; }
    int bytesPerPixel() const { return m_format == TextureFormat::RGBA32 ? 4 : 3; }
    // Raw pixels, rows bottom first, bytesPerPixel() bytes each.
    const std::vector<uint8_t>& GetRawTextureData() const { return m_pixels; }
    std::vector<uint8_t>& rawTextureData() { return m_pixels; }

    Color GetPixel(int x, int y) const;  // clamped to the image
    void SetPixel(int x, int y, const Color& c);
    // Marks the CPU pixels as changed: the GPU copy is refreshed at its next use.
    void Apply() { m_dirty = true; }
    // Takes the size, format and pixels of `fresh` (its file loaded again); uploaded at next use.
    void TakePixelsOf(Texture2D&& fresh);

    // Copies `source` (pixels of the active render target, or of the screen when none is active) into
    // this image at (destX, destY). Parts outside either image are skipped. Does nothing without a device.
    void ReadPixels(const Rect& source, int destX, int destY);

    // Encodes the image (top row first in the file, as it looks on screen).
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

    uint32_t NativeTexture() const override;

private:
    TextureFormat m_format;
    std::vector<uint8_t> m_pixels;
    mutable bool m_dirty = true;
    mutable render::GpuName m_gpu;
};

template <>
struct AssetKind<Texture2D> {
    static constexpr const char* name = "texture";
    static std::shared_ptr<Texture2D> Load(const std::string& path, std::string& error) {
        return Texture2D::Load(path, &error);
    }
};

// Any texture: an image asset, or "target:NAME" for the render target shared under that name.
template <>
struct AssetKind<Texture> {
    static constexpr const char* name = "texture";
    static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);
};

}  // namespace engine
