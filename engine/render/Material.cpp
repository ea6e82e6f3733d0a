/*
 * Holds a shader with the values and textures set for it, and puts them on the device when a pass
 * is drawn. Load reads a material file through a shared cache and Parse builds the object; setters
 * change its maps, and SetPass sends the result to GL using the binding list from BindingsFor.
 * That list points into the maps and the shader's properties, so a change that adds, removes or
 * moves entries must raise m_layout. A file reload writes new values into the live object, so its
 * holders see them without loading again.
 */
#include "engine/render/Material.h"
#include "engine/assets/SharedAssetCache.h"

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/AssetReloads.h"
#include "engine/core/Time.h"
#include "engine/render/CurrentPass.h"
#include "engine/render/Device.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GLES.h"
#include "engine/render/LightState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Gives the texture for a sampler the material leaves unset; an unlisted name gives white. The
// bump pixel (128, 128, 255) decodes through 2c - 1 to about (0, 0, 1), a flat normal. Both
// one-pixel textures are made once, on the first request for either.
std::shared_ptr<Texture2D> DefaultTexture(const std::string& which) {
    if (which == "black") return Texture2D::Black();
    if (which == "gray" || which == "bump") {
        static const std::shared_ptr<Texture2D> s_gray = [] {
            const uint8_t px[4] = {128, 128, 128, 255};
            return Texture2D::FromPixels(1, 1, px);
        }();
        static const std::shared_ptr<Texture2D> s_bump = [] {
            const uint8_t px[4] = {128, 128, 255, 255};
            return Texture2D::FromPixels(1, 1, px);
        }();
        return which == "gray" ? s_gray : s_bump;
    }
    return Texture2D::White();
}

}  // namespace

// A null shader becomes the fallback, here and in SetShader, so m_shader can be used elsewhere
// without a null check.
Material::Material(std::shared_ptr<Shader> shader)
    : m_shader(shader ? std::move(shader) : Shader::Fallback()) {
    m_name = m_shader->name();
}

// The cached bindings are deliberately not copied: they point into the other material's maps.
// Textures are shared with the source, not duplicated.
Material::Material(const Material& o)
    : m_name(o.m_name),
      m_shader(o.m_shader),
      m_vectors(o.m_vectors),
      m_textures(o.m_textures),
      m_renderQueue(o.m_renderQueue) {}

// Keeps the object and its name while replacing the rest. Assigning the maps can free the entries
// that cached bindings point to, hence the new layout number.
void Material::TakeValuesOf(const Material& fresh) {
    m_shader = fresh.m_shader;
    m_vectors = fresh.m_vectors;
    m_textures = fresh.m_textures;
    m_renderQueue = fresh.m_renderQueue;
    ++m_layout;
}

// Values set earlier stay, even those the new shader does not declare.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    m_shader = shader ? std::move(shader) : Shader::Fallback();
    ++m_layout;
}

bool Material::HasProperty(const std::string& n) const {
    return m_shader->FindProperty(n) || m_vectors.count(n) || m_textures.count(n);
}

// Floats share the vector map, stored in x, so setting a float over a colour of the same name
// zeroes its other three components.
void Material::SetFloat(const std::string& n, float v) {
    SetVector(n, {v, 0, 0, 0});
}
void Material::SetColor(const std::string& n, const Color& c) {
    SetVector(n, {c.r, c.g, c.b, c.a});
}
void Material::SetVector(const std::string& n, const Vector4& v) {
    // Only a new name changes the layout. Overwriting keeps the entry in place, so a cached
    // binding reads the new value, and a float animated every frame costs no rebuild.
    if (m_vectors.insert_or_assign(n, v).second) ++m_layout;
}

Vector4 Material::GetVector(const std::string& n) const {
    if (auto it = m_vectors.find(n); it != m_vectors.end()) return it->second;
    // An unset name reads as the shader's declared default, and as zero when the shader has none.
    if (const ShaderProperty* p = m_shader->FindProperty(n)) return p->value;
    return {0, 0, 0, 0};
}

float Material::GetFloat(const std::string& n) const {
    return GetVector(n).x;
}

Color Material::GetColor(const std::string& n) const {
    const Vector4 v = GetVector(n);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetTexture(const std::string& n, std::shared_ptr<Texture> tex) {
    if (tex) {
        // Replacing a texture reuses its entry and needs no rebuild, but erasing one leaves a
        // cached pointer dangling, so that case raises the layout. A null texture returns the
        // sampler to its default, which also means the map never holds null.
        if (m_textures.insert_or_assign(n, std::move(tex)).second) ++m_layout;
    } else if (m_textures.erase(n) > 0) {
        ++m_layout;
    }
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
    // Unlike GetVector, this does not look at the shader's default: null means nothing was set
    // here.
    auto it = m_textures.find(n);
    return it == m_textures.end() ? nullptr : it->second;
}

int Material::renderQueue() const {
    // A negative queue means "use the shader's"; 0 is a real override.
    return m_renderQueue >= 0 ? m_renderQueue : m_shader->renderQueue();
}

int Material::passCount() const {
    // At least one pass is reported so that a shader without passes can still reach the fallback
    // in SetPass.
    return std::max(1, m_shader->passCount());
}

// Matches each uniform of the program to the place its value lives. Only one list is kept, so
// alternating between passes with different programs rebuilds it each time. The cache is rewritten
// although the method is const.
const std::vector<Material::Binding>& Material::BindingsFor(const render::ShaderProgram& program) const {
    if (m_bindings.program == &program && m_bindings.layout == m_layout &&
        m_bindings.shaderVersion == m_shader->version())
        return m_bindings.list;
    static const Vector4 s_zero{0, 0, 0, 0};
    m_bindings.program = &program;
    m_bindings.layout = m_layout;
    m_bindings.shaderVersion = m_shader->version();
    m_bindings.list.clear();
    for (const render::UniformInfo& u : program.uniforms()) {
        // Starting at s_zero means b.value is never null, even for a uniform that neither the
        // material nor the shader knows.
        Binding b{u.location, u.type, u.textureUnit, &s_zero, nullptr, nullptr};
        const ShaderProperty* p = m_shader->FindProperty(u.name);
        if (u.textureUnit >= 0) {
            // Points at the map's shared_ptr rather than the texture, so a later SetTexture on the
            // same name is picked up without a rebuild.
            if (auto it = m_textures.find(u.name); it != m_textures.end()) b.texture = &it->second;
            b.fallback = DefaultTexture(p ? p->textureDefault : "white");
        } else if (auto it = m_vectors.find(u.name); it != m_vectors.end()) {
            b.value = &it->second;
        } else if (p) {
            b.value = &p->value;
        }
        m_bindings.list.push_back(std::move(b));
    }
    return m_bindings.list;
}

bool Material::SetPass(int pass) const {
    // A false return means the pass was not made current, so the caller should not draw with it.
    if (!render::Device::Get() || pass < 0 || pass >= passCount()) return false;
    // Queued 2D quads belong before anything drawn from here on.
    render::Draw2D::Flush();
    const render::ShaderProgram* program = m_shader->Program(pass);
    if (!program) return false;
    // With a shader of 0 passes, passCount() is 1 and pass 0 gets this far; 0 >= 0 then selects
    // the fallback's render state.
    const bool fallback = pass >= m_shader->passCount() || !m_shader->isSupported();
    render::RenderState::Apply(fallback ? Shader::Fallback()->passState(0) : m_shader->passState(pass));
    // Uniform writes go to the program in use, so this comes before the SetValue calls.
    program->Use();
    render::CurrentPass::program = program;
    for (const Binding& b : BindingsFor(*program)) {
        if (b.textureUnit < 0) {
            program->SetValue(b.location, b.type, *b.value);
            continue;
        }
        const Texture* tex = b.texture ? b.texture->get() : b.fallback.get();
        // Sampling the target being drawn into is undefined on GLES; show black instead.
        if (tex == RenderTexture::active()) tex = Texture2D::Black().get();
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(b.textureUnit));
        glBindTexture(GL_TEXTURE_2D, tex->NativeTexture());
    }
    // Leaves unit 0 active, so code that binds a texture without choosing a unit does not disturb
    // the last sampler set above.
    glActiveTexture(GL_TEXTURE0);
    const render::LightState& light = render::LightState::Current();
    program->SetValue(program->builtin(render::Builtin::LightDirection), GL_FLOAT_VEC3,
                      Vector4(light.direction, 0));
    program->SetValue(program->builtin(render::Builtin::LightColor), GL_FLOAT_VEC4,
                      Vector4(light.color.r, light.color.g, light.color.b, light.color.a));
    program->SetValue(program->builtin(render::Builtin::Ambient), GL_FLOAT_VEC4,
                      Vector4(light.ambient.r, light.ambient.g, light.ambient.b, light.ambient.a));
    program->SetValue(program->builtin(render::Builtin::Time), GL_FLOAT, Vector4(Time::time(), 0, 0, 0));
    return true;
}

std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& sourceName,
                                          std::string* error) {
    auto fail = [&](const std::string& what) -> std::shared_ptr<Material> {
        if (error) *error = sourceName + ": " + what;
        return nullptr;
    };
    // The flags turn exceptions off, so bad text gives a discarded value tested below, and allow
    // comments in the file.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (!j.contains("shader") || !j["shader"].is_string())
        return fail("\"shader\" (an asset path) is missing");
    const std::string shaderPath = j["shader"].get<std::string>();
    auto material = std::make_shared<Material>(Shader::Find(shaderPath));
    if (j.contains("name") && !j["name"].is_string()) return fail("\"name\" must be a text");
    // Two stems strip the double extension: "wood.mat.json" becomes "wood.mat", then "wood".
    material->SetName(j.value("name", std::filesystem::path(sourceName).stem().stem().string()));
    if (j.contains("renderQueue")) {
        if (!j["renderQueue"].is_number_integer()) return fail("\"renderQueue\" must be an integer");
        material->SetRenderQueue(j["renderQueue"].get<int>());
    }
    if (!j.contains("properties")) return material;
    if (!j["properties"].is_object()) return fail("\"properties\" must be an object");
    const Shader& shader = *material->shader();
    for (const auto& [key, value] : j["properties"].items()) {
        const ShaderProperty* p = shader.FindProperty(key);
        // An undeclared name is an error, which catches misspellings. A shader with no passes
        // skips this check, and the type is then guessed from the JSON value: a string is a
        // texture, an array a colour, anything else a float.
        if (!p && shader.passCount() > 0)
            return fail("property '" + key + "' is not declared by " + shaderPath);
        const ShaderPropertyType type = p                   ? p->type
                                        : value.is_string() ? ShaderPropertyType::Texture
                                        : value.is_array()  ? ShaderPropertyType::Color
                                                            : ShaderPropertyType::Float;
        switch (type) {
            case ShaderPropertyType::Float:
                if (!value.is_number()) return fail("property '" + key + "' must be a number");
                material->SetFloat(key, value.get<float>());
                break;
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector: {
                if (!value.is_array() || value.size() < 3 || value.size() > 4)
                    return fail("property '" + key + "' must be an array of 3 or 4 numbers");
                // The fourth component defaults to 1, so [0.5, 0.2, 0.1] is stored as (0.5, 0.2,
                // 0.1, 1).
                Vector4 v{0, 0, 0, 1};
                for (size_t i = 0; i < value.size(); ++i) {
                    if (!value[i].is_number()) return fail("property '" + key + "' must hold numbers");
                    v[static_cast<int>(i)] = value[i].get<float>();
                }
                material->SetVector(key, v);
                break;
            }
            case ShaderPropertyType::Texture: {
                if (!value.is_string()) return fail("property '" + key + "' must be a texture asset path");
                std::string why;
                auto tex = AssetKind<Texture>::Load(value.get<std::string>(), why);
                // One texture that fails to load fails the whole material.
                if (!tex) return fail(why);
                material->SetTexture(key, tex);
                break;
            }
        }
    }
    return material;
}

namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
SharedAssetCache<Material>& MaterialCache() {
    static SharedAssetCache<Material> s_loaded;
    return s_loaded;
}

// Reads the file without consulting the cache, which is what lets a reload see the new content.
std::shared_ptr<Material> ReadMaterial(const std::string& assetPath, std::string* error) {
    std::string text, why;
    if (!AssetFile::Read(AssetPaths::Resolve(assetPath), text, why)) {
        if (error) *error = assetPath + ": material file " + why;
        return nullptr;
    }
    return Material::Parse(text, assetPath, error);
}

// A changed material file swaps its values into the live material; copies made from it earlier
// (a renderer's own instance, a painter's copy) keep theirs until they are made again.
const bool s_reloader = [] {
    // Registration runs as the initialiser of a global, so no explicit call is needed.
    AssetReloads::Register(
        {"material", {".mat.json"}, true, [](const std::string& path, std::vector<std::string>& errors) {
             std::string error;
             std::shared_ptr<Material> fresh = ReadMaterial(path, &error);
             // The new file is parsed completely before the live material is touched, so a broken
             // edit leaves the old values in use.
             if (!fresh) {
                 errors.push_back(error);
                 return false;
             }
             // When no material of this path is alive there is nothing to update, and the reload
             // still counts as done.
             if (std::shared_ptr<Material> live = MaterialCache().Live(path)) live->TakeValuesOf(*fresh);
             return true;
         }});
    return true;
}();

}  // namespace

std::shared_ptr<Material> Material::Load(const std::string& assetPath, std::string* error) {
    // Unacceptable paths are refused before the cache or the disk is consulted.
    if (!AssetPaths::IsSafeRelative(assetPath)) {
        if (error) *error = assetPath + ": not a plain relative asset path";
        return nullptr;
    }
    // The error text is written only when the file is actually read, so a cached result leaves it
    // unchanged.
    return MaterialCache().GetOrLoad(assetPath, [&] { return ReadMaterial(assetPath, error); });
}

}  // namespace engine
