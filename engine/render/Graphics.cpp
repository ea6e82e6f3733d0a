/*
 * Copies a texture into a render target by drawing a quad or by a framebuffer blit. Both Blit
 * forms flush the queued 2D quads, switch the active target, draw with a material pass and put the
 * former target back. CopyTexture insists on equal sizes, blits between framebuffers when the
 * source is itself a render target, and otherwise goes through the plain Blit.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Debug.h"
#include "engine/render/Device.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/render/GLES.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// The copy shader: samples _MainTex over the full quad with no blending.
Material& CopyMaterial() {
    static const char* kText = R"(@shader Hidden/Copy
@property _MainTex texture white
@pass
@cull off
@ztest always
@zwrite off
@vertex
out vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = hw_MatrixMVP * vec4(a_position, 1.0); }
@fragment
in vec2 v_uv;
void main() { fragColor = texture(_MainTex, v_uv); }
)";
    // Built on the first call and shared by later ones, so a texture set on it stays until it is
    // replaced or cleared.
    static Material s_material = [] {
        std::string error;
        auto shader = Shader::Parse(kText, "copy", &error);
        return Material(shader);
    }();
    return s_material;
}

// A full quad laid like the image: (0, 0) bottom-left, t up.
void DrawFullQuad() {
    // The corners run from 0 to 1 under the ortho matrix; the push and pop confine that matrix to
    // this one draw.
    GL::PushMatrix();
    GL::LoadOrtho();
    GL::Begin(GL::QUADS);
    GL::TexCoord2(0, 0);
    GL::Vertex3(0, 0, 0);
    GL::TexCoord2(0, 1);
    GL::Vertex3(0, 1, 0);
    GL::TexCoord2(1, 1);
    GL::Vertex3(1, 1, 0);
    GL::TexCoord2(1, 0);
    GL::Vertex3(1, 0, 0);
    GL::End();
    GL::PopMatrix();
}

}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& src, RenderTexture* dst, Material& material, int pass) {
    if (!render::Device::Get() || !src) return;
    // Quads queued so far belong to the old target, so they have to be drawn before the switch.
    render::Draw2D::Flush();
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(dst);
    material.SetTexture("_MainTex", src);
    // A pass that cannot be set skips the draw, but the former target still comes back.
    if (material.SetPass(pass)) DrawFullQuad();
    RenderTexture::SetActive(previous);
}

void Graphics::Blit(const Texture& src, RenderTexture* dst) {
    if (!render::Device::Get()) return;
    render::Draw2D::Flush();
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(dst);
    Material& m = CopyMaterial();
    // The copy material only borrows the source for this one draw.
    m.SetTexture("_MainTex", std::shared_ptr<Texture>(const_cast<Texture*>(&src), [](Texture*) {}));
    if (m.SetPass(0)) DrawFullQuad();
    // The material outlives this call, so a pointer left in it would dangle once the caller frees
    // the source.
    m.SetTexture("_MainTex", nullptr);
    RenderTexture::SetActive(previous);
}

bool Graphics::CopyTexture(const Texture& src, RenderTexture& dst) {
    if (!render::Device::Get()) return false;
    if (src.width() != dst.width() || src.height() != dst.height()) {
        Debug::LogError("CopyTexture: sizes differ (" + std::to_string(src.width()) + "x" +
                        std::to_string(src.height()) + " into " + std::to_string(dst.width()) + "x" +
                        std::to_string(dst.height()) + ")");
        return false;
    }
    if (auto* srcTarget = dynamic_cast<const RenderTexture*>(&src)) {
        render::Draw2D::Flush();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, srcTarget->framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst.framebuffer());
        // The scissor box clips glBlitFramebuffer as well, so leaving the test on could cut the
        // copy short.
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, src.width(), src.height(), 0, 0, dst.width(), dst.height(),
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        render::RenderState::RestoreViewport();
        return true;
    }
    // An image source: the copy draw is exact at equal sizes (texel centres land on pixel centres).
    Blit(src, &dst);
    return true;
}

}  // namespace engine
