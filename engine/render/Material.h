#pragma once
// A shader plus named float, colour, vector and texture values. Materials are shared by the renderers
// that name them in scene files (assets/materials/NAME.mat.json); copy-constructing makes an
// independent copy (the painter's per-level copies, a renderer's own instance). SetPass(i) makes
// pass i current for the next immediate quads or mesh draws.
//
// File format: {"shader": "shaders/Lit.shader", "properties": {"_Color": [1, 0, 0, 1],
//               "_Alpha": 0.5, "_MainTex": "textures/Stripe.png", "_ViewTex": "target:ShowcaseView"}}
// A texture "target:NAME" is the render target shared under that name (RenderTexture::Named).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/math/MathTypes.h"
#include "engine/render/LiveCount.h"

namespace engine {

class Shader;
class Texture;
namespace render {
class ShaderProgram;
}

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // The material asset at this path, loaded once and shared while held. nullptr and a message naming
    // the file when it cannot be read; a shader that fails makes the material draw the fallback.
    static std::shared_ptr<Material> Load(const std::string& assetPath, std::string* error);
    static std::shared_ptr<Material> Parse(const std::string& json, const std::string& sourceName,
                                           std::string* error);

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    const std::shared_ptr<Shader>& shader() const { return m_shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    // True when the shader declares the property or a value was set on this material.
    bool HasProperty(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;  // the shader's default, or 0, when unset
    void SetColor(const std::string& name, const Color& c);
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, const Vector4& v);
    Vector4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> tex);
    // The texture set on this material, or nullptr (a shader's default texture is not returned).
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

    // Draw order: the shader's queue unless set here.
    int renderQueue() const;
    void SetRenderQueue(int queue) { m_renderQueue = queue; }

    // Takes the shader and values of `fresh` (its file loaded again), keeping its name and identity
    // for everything that holds it.
    void TakeValuesOf(const Material& fresh);

    int passCount() const;
    // Makes pass `pass` current: program, state, this material's values. False (and nothing bound)
    // without a device or for a pass the shader lacks.
    bool SetPass(int pass) const;

private:
    // Where SetPass finds each uniform of a program's values: resolved by name once, then read
    // through pointers into the maps below (their nodes stay put until erased).
    struct Binding {
        int location;
        uint32_t type;
        int textureUnit;                          // samplers; -1 otherwise
        const Vector4* value;                     // this material's value or the shader's default
        const std::shared_ptr<Texture>* texture;  // this material's texture, or nullptr
        std::shared_ptr<Texture> fallback;        // the shader's default texture
    };
    struct Bindings {
        const render::ShaderProgram* program = nullptr;
        std::uint64_t layout = 0;
        std::uint64_t shaderVersion = 0;  // a reloaded shader's defaults live elsewhere
        std::vector<Binding> list;
    };
    const std::vector<Binding>& BindingsFor(const render::ShaderProgram& program) const;

    std::string m_name;
    std::shared_ptr<Shader> m_shader;
    std::map<std::string, Vector4> m_vectors;  // floats in x, colours as r, g, b, a
    std::map<std::string, std::shared_ptr<Texture>> m_textures;
    std::uint64_t m_layout = 1;  // grows when a value is added or removed or the shader changes
    mutable Bindings m_bindings;
    int m_renderQueue = -1;
    render::LiveCount m_live;
};

template <>
struct AssetKind<Material> {
    static constexpr const char* name = "material";
    static std::shared_ptr<Material> Load(const std::string& path, std::string& error) {
        return Material::Load(path, &error);
    }
};

}  // namespace engine
