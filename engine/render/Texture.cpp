/*
 * Records filter and wrap changes as a dirty flag and sends them to GL later, when a subclass has
 * its texture bound.
 */
#include "engine/render/Texture.h"

#include "engine/render/Device.h"
#include "engine/render/GLES.h"

namespace engine {

void Texture::SetFilterMode(FilterMode f) {
    if (f != m_filter) m_samplerDirty = true;
    m_filter = f;
}

void Texture::SetWrapMode(TextureWrapMode w) {
    if (w != m_wrap) m_samplerDirty = true;
    m_wrap = w;
}

void Texture::ApplySamplerState() const {
    if (!m_samplerDirty) return;
    // Neither filter uses mipmaps; GL's initial minifying filter does, which would leave a texture
    // with only level 0 incomplete.
    const GLint filter = m_filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = m_wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    m_samplerDirty = false;
}

}  // namespace engine
