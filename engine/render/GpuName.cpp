/*
 * Creates, counts and deletes GL object names for a single owner each. Create generates a name and
 * passes it to Adopt, which stamps it with the device's current generation and raises two
 * counters, the total and the one for its kind. Release lowers both and calls the matching
 * glDelete function while that generation is still the live one. A move hands the name over
 * without counting it again.
 */
#include "engine/render/GpuName.h"

#include <atomic>

#include "engine/render/Device.h"
#include "engine/render/GLES.h"

namespace engine::render {

namespace {
std::atomic<long> s_liveNames{0};
// Indexed by the enum's value, so Program must stay the last kind; one added after it would index
// past the end.
std::atomic<long> s_liveByKind[static_cast<int>(GpuKind::Program) + 1];
}  // namespace

long Device::LiveGpuNames() {
    return s_liveNames.load();
}

long GpuName::LiveCount(GpuKind kind) {
    return s_liveByKind[static_cast<int>(kind)].load();
}

GpuName GpuName::Adopt(GpuKind kind, uint32_t id) {
    GpuName n;
    // An empty owner is never counted, which is why Release can return on id 0 without touching
    // the counters.
    if (id == 0 || !Device::Get()) return n;
    n.m_kind = kind;
    n.m_id = id;
    n.m_generation = Device::generation();
    s_liveNames.fetch_add(1);
    s_liveByKind[static_cast<int>(kind)].fetch_add(1);
    return n;
}

GpuName GpuName::Create(GpuKind kind) {
    if (!Device::Get()) return {};
    GLuint id = 0;
    switch (kind) {
        case GpuKind::Buffer:
            glGenBuffers(1, &id);
            break;
        case GpuKind::Texture:
            glGenTextures(1, &id);
            break;
        case GpuKind::Framebuffer:
            glGenFramebuffers(1, &id);
            break;
        case GpuKind::Renderbuffer:
            glGenRenderbuffers(1, &id);
            break;
        case GpuKind::VertexArray:
            glGenVertexArrays(1, &id);
            break;
        case GpuKind::Program:
            id = glCreateProgram();
            break;
    }
    return Adopt(kind, id);
}

GpuName& GpuName::operator=(GpuName&& o) noexcept {
    if (this != &o) {
        // The old name goes first, while m_kind and m_generation still describe it. Zeroing the
        // source's id afterwards keeps its destructor from deleting or uncounting the moved name.
        Release();
        m_kind = o.m_kind;
        m_id = o.m_id;
        m_generation = o.m_generation;
        o.m_id = 0;
    }
    return *this;
}

bool GpuName::Valid() const {
    return m_id != 0 && Device::Get() && m_generation == Device::generation();
}

void GpuName::Release() {
    if (m_id == 0) return;
    // A name of a device that is gone died with its context; deleting it could hit another object.
    if (Valid()) {
        const GLuint id = m_id;
        switch (m_kind) {
            case GpuKind::Buffer:
                glDeleteBuffers(1, &id);
                break;
            case GpuKind::Texture:
                glDeleteTextures(1, &id);
                break;
            case GpuKind::Framebuffer:
                glDeleteFramebuffers(1, &id);
                break;
            case GpuKind::Renderbuffer:
                glDeleteRenderbuffers(1, &id);
                break;
            case GpuKind::VertexArray:
                glDeleteVertexArrays(1, &id);
                break;
            case GpuKind::Program:
                glDeleteProgram(id);
                break;
        }
    }
    // The counts fall even when no delete ran, because Adopt counted the name. Id 0 then turns a
    // second Release into a no-op.
    s_liveNames.fetch_sub(1);
    s_liveByKind[static_cast<int>(m_kind)].fetch_sub(1);
    m_id = 0;
}

}  // namespace engine::render
