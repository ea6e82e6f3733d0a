#pragma once
// Owner of one GL object name (buffer, texture, framebuffer ...). Counts itself in the device's
// live-object figure and deletes the name when dropped, unless the device that made it is gone.
// Used by every render resource; nothing outside engine/render touches GL names.
#include <cstdint>

namespace engine::render {

enum class GpuKind { Buffer, Texture, Framebuffer, Renderbuffer, VertexArray, Program };

class GpuName {
public:
    GpuName() = default;
    // Generates a new name of the kind on the live device; an empty owner when there is no device.
    static GpuName Create(GpuKind kind);
    // Takes a name made elsewhere (glCreateProgram).
    static GpuName Adopt(GpuKind kind, uint32_t id);

    ~GpuName() { Release(); }
    GpuName(GpuName&& o) noexcept { *this = static_cast<GpuName&&>(o); }
    GpuName& operator=(GpuName&& o) noexcept;
    GpuName(const GpuName&) = delete;
    GpuName& operator=(const GpuName&) = delete;

    // Names of `kind` held now, on any device.
    static long LiveCount(GpuKind kind);

    uint32_t id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    // True while the device that made this name is the live one.
    bool Valid() const;
    void Release();

private:
    GpuKind m_kind = GpuKind::Buffer;
    uint32_t m_id = 0;
    uint64_t m_generation = 0;
};

}  // namespace engine::render
