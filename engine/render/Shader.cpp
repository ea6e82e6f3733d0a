#include "engine/render/Shader.h"
#include "engine/assets/SharedAssetCache.h"

#include <map>
#include <mutex>
#include <regex>
#include <sstream>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/AssetReloads.h"
#include "engine/core/Debug.h"
#include "engine/render/Device.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

namespace {

using render::BlendFactor;
using render::CompareFunc;
using render::CullMode;

const char* kBuiltinUniforms =
    "uniform mat4 hw_ObjectToWorld;\n"
    "uniform mat4 hw_WorldToObject;\n"
    "uniform vec3 hw_LightDirection;\n"  // world direction towards the light
    "uniform vec4 hw_LightColor;\n"
    "uniform vec4 hw_Ambient;\n"
    "uniform float hw_Time;\n";

const char* kFallbackText = R"(@shader Hidden/Fallback
@pass
@cull off
@vertex
void main() { gl_Position = hw_MatrixMVP * vec4(a_position, 1.0); }
@fragment
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool ParseFactor(const std::string& w, BlendFactor* out) {
    static const std::map<std::string, BlendFactor> kFactors = {
        {"zero", BlendFactor::Zero},         {"one", BlendFactor::One},
        {"srccolor", BlendFactor::SrcColor}, {"oneminussrccolor", BlendFactor::OneMinusSrcColor},
        {"srcalpha", BlendFactor::SrcAlpha}, {"oneminussrcalpha", BlendFactor::OneMinusSrcAlpha},
        {"dstcolor", BlendFactor::DstColor}, {"oneminusdstcolor", BlendFactor::OneMinusDstColor},
        {"dstalpha", BlendFactor::DstAlpha}, {"oneminusdstalpha", BlendFactor::OneMinusDstAlpha},
    };
    auto it = kFactors.find(Lower(w));
    if (it == kFactors.end()) return false;
    *out = it->second;
    return true;
}

bool ParseCompare(const std::string& w, CompareFunc* out) {
    static const std::map<std::string, CompareFunc> kFuncs = {
        {"always", CompareFunc::Always},       {"less", CompareFunc::Less},
        {"lequal", CompareFunc::LessEqual},    {"equal", CompareFunc::Equal},
        {"gequal", CompareFunc::GreaterEqual}, {"greater", CompareFunc::Greater},
        {"never", CompareFunc::Never},
    };
    auto it = kFuncs.find(Lower(w));
    if (it == kFuncs.end()) return false;
    *out = it->second;
    return true;
}

bool ParseFloat(const std::string& w, float* out) {
    try {
        size_t used = 0;
        *out = std::stof(w, &used);
        return used == w.size();
    } catch (...) {
        return false;
    }
}

// Driver messages say "0:LINE(COL): ..."; with #line directives LINE is the shader file's line.
std::string WithFileLines(const std::string& log, const std::string& file) {
    static const std::regex kLine(R"((^|\n)\s*(?:ERROR: )?0:(\d+)\((\d+)\): )");
    return std::regex_replace(log, kLine, "$1" + file + ":$2:$3: ");
}

}  // namespace

Shader::Shader() = default;
Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Parse(const std::string& text, const std::string& sourceName,
                                      std::string* error) {
    auto shader = std::make_shared<Shader>();
    shader->m_source = sourceName;
    shader->m_name = sourceName;
    auto fail = [&](int line, const std::string& what) -> std::shared_ptr<Shader> {
        if (error) *error = sourceName + ":" + std::to_string(line) + ": " + what;
        return nullptr;
    };
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::string* block = nullptr;  // the GLSL body being collected
    Pass* pass = nullptr;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] != '@') {
            if (block) {
                *block += line;
                *block += '\n';
            } else if (line.find_first_not_of(" \t") != std::string::npos && line.rfind("//", 0) != 0 &&
                       line.find_first_not_of(" \t") != line.find("//")) {
                return fail(lineNo, "text outside a @common, @vertex or @fragment block");
            }
            continue;
        }
        const auto w = Words(line.substr(1));
        if (w.empty()) return fail(lineNo, "empty directive");
        const std::string d = Lower(w[0]);
        block = nullptr;
        if (d == "shader") {
            if (w.size() != 2) return fail(lineNo, "@shader takes one name");
            shader->m_name = w[1];
        } else if (d == "queue") {
            if (w.size() != 2) return fail(lineNo, "@queue takes opaque, transparent or a number");
            const std::string q = Lower(w[1]);
            float n = 0;
            if (q == "opaque")
                shader->m_queue = 2000;
            else if (q == "transparent")
                shader->m_queue = 3000;
            else if (ParseFloat(q, &n))
                shader->m_queue = static_cast<int>(n);
            else
                return fail(lineNo, "unknown queue '" + w[1] + "'");
        } else if (d == "property") {
            if (w.size() < 3) return fail(lineNo, "@property takes a name, a type and a default");
            ShaderProperty p;
            p.name = w[1];
            if (shader->FindProperty(p.name))
                return fail(lineNo, "property '" + p.name + "' is declared twice");
            const std::string type = Lower(w[2]);
            const size_t values = w.size() - 3;
            if (type == "texture") {
                p.type = ShaderPropertyType::Texture;
                p.textureDefault = values ? Lower(w[3]) : "white";
                if (p.textureDefault != "white" && p.textureDefault != "black" &&
                    p.textureDefault != "gray" && p.textureDefault != "bump")
                    return fail(lineNo, "texture default must be white, black, gray or bump");
            } else {
                size_t want = 0;
                if (type == "float")
                    p.type = ShaderPropertyType::Float, want = 1;
                else if (type == "color")
                    p.type = ShaderPropertyType::Color, want = 4, p.value = {1, 1, 1, 1};
                else if (type == "vector")
                    p.type = ShaderPropertyType::Vector, want = 4;
                else
                    return fail(lineNo, "unknown property type '" + w[2] + "'");
                if (values != want && !(p.type == ShaderPropertyType::Color && values == 3))
                    return fail(lineNo,
                                "property '" + p.name + "' needs " + std::to_string(want) + " value(s)");
                for (size_t i = 0; i < values; ++i)
                    if (!ParseFloat(w[3 + i], &p.value[static_cast<int>(i)]))
                        return fail(lineNo, "'" + w[3 + i] + "' is not a number");
            }
            shader->m_properties.push_back(p);
        } else if (d == "common") {
            if (pass) return fail(lineNo, "@common must come before the first @pass");
            shader->m_commonLine = lineNo + 1;
            block = &shader->m_common;
        } else if (d == "pass") {
            shader->m_passes.emplace_back();
            pass = &shader->m_passes.back();
            pass->name = w.size() > 1 ? w[1] : "";
        } else if (d == "vertex" || d == "fragment") {
            if (!pass) return fail(lineNo, "@" + d + " outside a @pass");
            if (d == "vertex") {
                pass->vertexLine = lineNo + 1;
                block = &pass->vertex;
            } else {
                pass->fragmentLine = lineNo + 1;
                block = &pass->fragment;
            }
        } else if (d == "blend" || d == "ztest" || d == "zwrite" || d == "cull") {
            if (!pass) return fail(lineNo, "@" + d + " outside a @pass");
            render::PassState& s = pass->state;
            if (d == "blend") {
                if (w.size() == 2 && Lower(w[1]) == "off") {
                    s.blend = false;
                } else if (w.size() == 3 || w.size() == 5) {
                    s.blend = true;
                    if (!ParseFactor(w[1], &s.srcColor) || !ParseFactor(w[2], &s.dstColor))
                        return fail(lineNo, "unknown blend factor");
                    s.srcAlpha = s.srcColor;
                    s.dstAlpha = s.dstColor;
                    if (w.size() == 5 && (!ParseFactor(w[3], &s.srcAlpha) || !ParseFactor(w[4], &s.dstAlpha)))
                        return fail(lineNo, "unknown blend factor");
                } else {
                    return fail(lineNo, "@blend takes off, or two or four factors");
                }
            } else if (d == "ztest") {
                if (w.size() != 2 || !ParseCompare(w[1], &s.depthTest))
                    return fail(lineNo, "unknown @ztest value");
            } else if (d == "zwrite") {
                if (w.size() != 2 || (Lower(w[1]) != "on" && Lower(w[1]) != "off"))
                    return fail(lineNo, "@zwrite takes on or off");
                s.depthWrite = Lower(w[1]) == "on";
            } else {
                const std::string c = w.size() == 2 ? Lower(w[1]) : "";
                if (c == "back")
                    s.cull = CullMode::Back;
                else if (c == "front")
                    s.cull = CullMode::Front;
                else if (c == "off")
                    s.cull = CullMode::Off;
                else
                    return fail(lineNo, "@cull takes back, front or off");
            }
        } else {
            return fail(lineNo, "unknown directive '@" + w[0] + "'");
        }
    }
    if (shader->m_passes.empty()) return fail(lineNo, "the shader has no @pass");
    for (const Pass& p : shader->m_passes)
        if (p.vertex.empty() || p.fragment.empty())
            return fail(lineNo, "pass '" + p.name + "' needs both a @vertex and a @fragment block");
    return shader;
}

std::shared_ptr<Shader> Shader::Load(const std::string& assetPath, std::string* error) {
    if (!AssetPaths::IsSafeRelative(assetPath)) {
        if (error) *error = assetPath + ": not a plain relative asset path";
        return nullptr;
    }
    std::string text, why;
    if (!AssetFile::Read(AssetPaths::Resolve(assetPath), text, why)) {
        if (error) *error = assetPath + ": shader file " + why;
        return nullptr;
    }
    return Parse(text, assetPath, error);
}

std::shared_ptr<Shader> Shader::Fallback() {
    static std::shared_ptr<Shader> s_fallback = [] {
        std::string error;
        return Parse(kFallbackText, "fallback", &error);
    }();
    return s_fallback;
}

namespace {

SharedAssetCache<Shader>& ShaderCache() {
    static SharedAssetCache<Shader> s_loaded;
    return s_loaded;
}

// A changed shader file swaps into the live shader once it parses and, where a device exists,
// compiles: a broken edit leaves the running one drawing.
const bool s_reloader = [] {
    AssetReloads::Register(
        {"shader", {".shader"}, true, [](const std::string& path, std::vector<std::string>& errors) {
             std::string error;
             std::shared_ptr<Shader> fresh = Shader::Load(path, &error);
             if (fresh && render::Device::Get() && !fresh->Compile(&error)) fresh.reset();
             if (!fresh) {
                 errors.push_back(error);
                 return false;
             }
             if (std::shared_ptr<Shader> live = ShaderCache().Live(path)) live->TakeFrom(std::move(*fresh));
             return true;
         }});
    return true;
}();

}  // namespace

void Shader::TakeFrom(Shader&& fresh) {
    m_name = std::move(fresh.m_name);
    m_source = std::move(fresh.m_source);
    m_common = std::move(fresh.m_common);
    m_commonLine = fresh.m_commonLine;
    m_queue = fresh.m_queue;
    m_supported = fresh.m_supported;
    m_properties = std::move(fresh.m_properties);
    m_passes = std::move(fresh.m_passes);
    ++m_version;
}

std::shared_ptr<Shader> Shader::Find(const std::string& assetPath) {
    return ShaderCache().GetOrLoad(assetPath, [&] {
        std::string error;
        std::shared_ptr<Shader> shader = Load(assetPath, &error);
        if (!shader) {
            Debug::LogError("shader " + error + " (drawing with the fallback shader)");
            shader = std::make_shared<Shader>();
            shader->m_name = assetPath;
            shader->m_source = assetPath;
            shader->m_supported = false;
        }
        return shader;
    });
}

const ShaderProperty* Shader::FindProperty(const std::string& propertyName) const {
    for (const auto& p : m_properties)
        if (p.name == propertyName) return &p;
    return nullptr;
}

const render::PassState& Shader::passState(int pass) const {
    if (pass < 0 || pass >= passCount()) return Fallback()->m_passes[0].state;
    return m_passes[static_cast<size_t>(pass)].state;
}

bool Shader::CompilePass(Pass& p, std::string* error) {
    p.compileTried = true;
    std::string decls;
    for (const auto& prop : m_properties) {
        switch (prop.type) {
            case ShaderPropertyType::Float:
                decls += "uniform float " + prop.name + ";\n";
                break;
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector:
                decls += "uniform vec4 " + prop.name + ";\n";
                break;
            case ShaderPropertyType::Texture:
                decls += "uniform sampler2D " + prop.name + ";\n";
                break;
        }
    }
    const std::string common =
        decls + kBuiltinUniforms + "#line " + std::to_string(m_commonLine) + "\n" + m_common;
    const std::string vs = std::string(render::VertexPrelude()) + common + "#line " +
                           std::to_string(p.vertexLine) + "\n" + p.vertex;
    const std::string fs = std::string(render::FragmentPrelude()) + "uniform mat4 hw_MatrixMVP;\n" + common +
                           "#line " + std::to_string(p.fragmentLine) + "\n" + p.fragment;
    std::string why;
    p.program = render::ShaderProgram::Build(vs, fs, &why);
    p.compileFailed = !p.program;
    if (p.compileFailed) {
        m_supported = false;
        if (error) *error = WithFileLines(why, m_source);
    }
    return !p.compileFailed;
}

bool Shader::Compile(std::string* error) {
    if (m_passes.empty()) {
        if (error) *error = m_source + ": the shader could not be read";
        return false;
    }
    for (Pass& p : m_passes) {
        if (p.program && p.program->valid()) continue;
        if (!CompilePass(p, error)) return false;
    }
    return true;
}

const render::ShaderProgram* Shader::Program(int pass) {
    if (pass < 0 || pass >= passCount()) return this == Fallback().get() ? nullptr : Fallback()->Program(0);
    Pass& p = m_passes[static_cast<size_t>(pass)];
    // A new device drops the old programs; compile again on it.
    if (p.program && !p.program->valid()) {
        p.program.reset();
        p.compileTried = false;
    }
    if (!p.compileTried) {
        std::string error;
        if (!CompilePass(p, &error))
            Debug::LogError("shader " + m_name + " does not compile (drawing with the fallback shader):\n" +
                            error);
    }
    if (p.compileFailed) return this == Fallback().get() ? nullptr : Fallback()->Program(0);
    return p.program.get();
}

}  // namespace engine
