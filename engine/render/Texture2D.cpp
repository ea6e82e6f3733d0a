/*
 * Keeps an image in CPU memory, bottom row first, and copies it to a GL texture when one is asked
 * for. Pixels come from files, raw bytes, single-pixel writes or a read-back of a render target;
 * files are flipped on the way in and again on the way out. The dirty flag links the two copies:
 * code that changes pixels sets it, and NativeTexture uploads and clears it. Loads by asset path
 * go through a shared cache, and a reloaded file replaces the pixels inside the cached texture, so
 * its holders keep their pointers.
 */
#include "engine/render/Texture2D.h"

#include "engine/assets/SharedAssetCache.h"
#include "engine/render/RenderTexture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/AssetReloads.h"
#include "engine/render/Device.h"
#include "engine/render/GLES.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

uint8_t ToByte(float v) {
    // Rounds to the nearest step after clamping: 0.5 becomes 127.5 and then 128, and 1.7 becomes
    // 255.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rows of `pixels` top first, as image files store them.
std::vector<uint8_t> TopFirst(const std::vector<uint8_t>& pixels, int w, int h, int bpp) {
    // Row y lands at h - 1 - y: with three rows, 0 goes to 2, 1 stays and 2 goes to 0.
    std::vector<uint8_t> out(pixels.size());
    const size_t row = static_cast<size_t>(w) * bpp;
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(h - 1 - y) * row,
                    pixels.data() + static_cast<size_t>(y) * row, row);
    return out;
}

// Write callback for the image encoder. It may be called several times for one image, so it adds
// to the end of the vector passed as `context`.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

// The image library sizes its buffer for a PNG chunk by the length the chunk claims, before reading
// it: a few bytes claiming 2 GB allocate 2 GB. Every chunk must fit in the bytes we hold.
bool PngChunksFit(const std::string& bytes, std::string* why) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 || bytes.compare(0, 8, kSignature, 8) != 0) return true;  // not a PNG
    size_t at = 8;
    // `at` never passes the end, because each chunk is checked before it is skipped, so the
    // subtraction cannot wrap. Fewer than 8 bytes left cannot hold a chunk header; the loop ends
    // and the decoder judges the rest.
    while (bytes.size() - at >= 8) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        // The length is big-endian and held in 64 bits, so adding 12 below cannot overflow even
        // for 0xFFFFFFFF.
        const uint64_t length = (uint64_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. With 13 data
        // bytes the first chunk spans 25, moving `at` from 8 to 33.
        if (length + 12 > bytes.size() - at) {
            *why = "a PNG chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(p + 4, "IEND", 4) == 0) return true;
        at += static_cast<size_t>(length) + 12;
    }
    return true;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format) : m_format(format) {
    // Sizes below 1 become 1, so the pixel buffer is never empty and GetPixel always has a pixel
    // to clamp to.
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * bytesPerPixel(), 0);
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, const uint8_t* rgba) {
    auto tex = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32);
    // The original sizes are tested because the constructor has already raised them to 1: without
    // the test, a zero width would still copy from `rgba`. A null pointer or an empty size leaves
    // the pixels zero.
    if (rgba && width > 0 && height > 0) std::memcpy(tex->m_pixels.data(), rgba, tex->m_pixels.size());
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::string& bytes, const std::string& what,
                                             std::string* error) {
    std::string why;
    if (!PngChunksFit(bytes, &why)) {
        if (error) *error = what + ": not a readable image (" + why + ")";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is why `channels` is not used and
    // each row is w * 4 bytes.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = what + ": not a readable image (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
    // Files store the top row first; ours is bottom first.
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(tex->m_pixels.data() + static_cast<size_t>(h - 1 - y) * row,
                    data + static_cast<size_t>(y) * row, row);
    stbi_image_free(data);
    // The name is the file name without folder or extension: "textures/Stripe.png" gives "Stripe".
    tex->SetName(std::filesystem::path(what).stem().string());
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path, std::string* error) {
    std::string full = path;
    std::error_code ec;  // a name too long for the file system is simply not there
    // An asset that exists under the resolved path wins; otherwise `path` is opened as given,
    // which is how plain file paths work.
    if (AssetPaths::IsSafeRelative(path) && std::filesystem::exists(AssetPaths::Resolve(path), ec))
        full = AssetPaths::Resolve(path);
    std::string bytes, why;
    if (!AssetFile::Read(full, bytes, why)) {
        if (error) *error = path + ": image file " + why;
        return nullptr;
    }
    return Decode(bytes, path, error);
}

namespace {

SharedAssetCache<Texture2D>& TextureCache() {
    // A static inside the function is built at the first call, so it is ready no matter when in
    // start-up it is reached.
    static SharedAssetCache<Texture2D> s_loaded;
    return s_loaded;
}

// A changed image swaps its pixels into the live texture, which every material holding it samples.
const bool s_reloader = [] {
    AssetReloads::Register({"texture",
                            {".png", ".jpg", ".jpeg"},
                            true,
                            [](const std::string& path, std::vector<std::string>& errors) {
                                std::string error;
                                // Reads the file with LoadPNG, not Load, which would hand back the
                                // texture already held. On failure the live texture keeps its old
                                // pixels.
                                std::shared_ptr<Texture2D> fresh = Texture2D::LoadPNG(path, &error);
                                if (!fresh) {
                                    errors.push_back(error);
                                    return false;
                                }
                                if (std::shared_ptr<Texture2D> live = TextureCache().Live(path))
                                    live->TakePixelsOf(std::move(*fresh));
                                return true;
                            }});
    return true;
}();

}  // namespace

// The GL name, texture name and sampler settings stay as they are. The size may change, since the
// next upload specifies the whole image again.
void Texture2D::TakePixelsOf(Texture2D&& fresh) {
    m_width = fresh.m_width;
    m_height = fresh.m_height;
    m_format = fresh.m_format;
    m_pixels = std::move(fresh.m_pixels);
    m_dirty = true;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& assetPath, std::string* error) {
    if (!AssetPaths::IsSafeRelative(assetPath)) {
        if (error) *error = "texture '" + assetPath + "' is not a plain relative asset path";
        return nullptr;
    }
    return TextureCache().GetOrLoad(assetPath, [&] { return LoadPNG(assetPath, error); });
}

std::shared_ptr<Texture> AssetKind<Texture>::Load(const std::string& path, std::string& error) {
    // "target:mirror" looks up the render target named "mirror"; 7 is the length of the prefix.
    if (path.rfind("target:", 0) == 0) return RenderTexture::Named(path.substr(7));
    return Texture2D::Load(path, &error);
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const std::shared_ptr<Texture2D> s_white = [] {
        const uint8_t px[4] = {255, 255, 255, 255};
        auto t = FromPixels(1, 1, px);
        t->SetName("white");
        return t;
    }();
    return s_white;
}

const std::shared_ptr<Texture2D>& Texture2D::Black() {
    static const std::shared_ptr<Texture2D> s_black = [] {
        const uint8_t px[4] = {0, 0, 0, 255};
        auto t = FromPixels(1, 1, px);
        t->SetName("black");
        return t;
    }();
    return s_black;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const uint8_t* p = m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * bytesPerPixel();
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f,
            m_format == TextureFormat::RGBA32 ? p[3] / 255.0f : 1.0f};
}

// Writes outside the image are dropped, and alpha is ignored for RGB24. The GPU copy is not marked
// stale here, so call Apply after a batch of writes.
void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * bytesPerPixel();
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    if (m_format == TextureFormat::RGBA32) p[3] = ToByte(c.a);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    if (!render::Device::Get()) return;
    // Binds the active target first, so that both the sizes read next and glReadPixels refer to
    // it.
    render::RenderState::BindTarget(RenderTexture::active());
    const int tw = render::RenderState::targetWidth(), th = render::RenderState::targetHeight();
    int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    // Clip to the source target, then to this image.
    if (sx < 0) {
        // Cutting the left edge moves the destination by the same amount: x = -10, width 50, destX
        // 5 becomes x = 0, width 40, destX 15.
        destX -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        destY -= sy;
        h += sy;
        sy = 0;
    }
    // With a negative destX, m_width - destX exceeds the image width by just the part the next
    // step cuts: width 32 and destX -4 allow 36, then 32 remain.
    w = std::min({w, tw - sx, m_width - destX});
    h = std::min({h, th - sy, m_height - destY});
    if (destX < 0) {
        sx -= destX;
        w += destX;
        destX = 0;
    }
    if (destY < 0) {
        sy -= destY;
        h += destY;
        destY = 0;
    }
    if (w <= 0 || h <= 0) return;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    // Always read as RGBA, so rows are multiples of 4 bytes; the loop then copies 3 or 4 bytes per
    // pixel to suit the format. No flip is needed, as GL also returns the bottom row first.
    glReadPixels(sx, sy, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const int bpp = bytesPerPixel();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            uint8_t* d = m_pixels.data() + (static_cast<size_t>(destY + y) * m_width + destX + x) * bpp;
            std::memcpy(d, s, static_cast<size_t>(bpp));
        }
    m_dirty = true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    const int bpp = bytesPerPixel();
    const auto rows = TopFirst(m_pixels, m_width, m_height, bpp);
    stbi_write_png_to_func(&AppendBytes, &out, m_width, m_height, bpp, rows.data(), m_width * bpp);
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::vector<uint8_t> out;
    const int bpp = bytesPerPixel();
    const auto rows = TopFirst(m_pixels, m_width, m_height, bpp);
    stbi_write_jpg_to_func(&AppendBytes, &out, m_width, m_height, bpp, rows.data(),
                           std::clamp(quality, 1, 100));
    return out;
}

uint32_t Texture2D::NativeTexture() const {
    if (!render::Device::Get()) return 0;
    if (!m_gpu.Valid()) {
        m_gpu = render::GpuName::Create(render::GpuKind::Texture);
        // A new GL name has neither pixels nor sampler settings, so both are marked for sending
        // even if the flags were clear.
        m_dirty = true;
        m_samplerDirty = true;
    }
    // Must come before the upload and ApplySamplerState, which both act on the bound texture. It
    // stays bound to the active unit on return.
    glBindTexture(GL_TEXTURE_2D, m_gpu.id());
    if (m_dirty) {
        const GLenum fmt = m_format == TextureFormat::RGBA32 ? GL_RGBA : GL_RGB;
        glTexImage2D(GL_TEXTURE_2D, 0, m_format == TextureFormat::RGBA32 ? GL_RGBA8 : GL_RGB8, m_width,
                     m_height, 0, fmt, GL_UNSIGNED_BYTE, m_pixels.data());
        m_dirty = false;
    }
    ApplySamplerState();
    return m_gpu.id();
}

}  // namespace engine
