/*
 * Turns the text of a shader file into a Shader made of passes with fixed-function state, and
 * later turns each pass into a program on the device. Parse feeds the text line by line to a
 * Parser, which fills the Shader directly and keeps two cursors, the open pass and the open GLSL
 * block. CompilePass then joins preludes, uniform declarations and bodies into the stage sources,
 * either from Compile or lazily from Program. Find shares one object per path through ShaderCache,
 * and the reloader swaps new contents into that object, so its holders keep their pointer. A pass
 * that is absent or fails to compile leads to the fallback's program.
 */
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

// Goes into both stages of every pass, after the property uniforms. hw_MatrixMVP is left out
// because CompilePass adds it to the fragment stage itself; listing it here would declare it twice
// there.
const char* kBuiltinUniforms =
    "uniform mat4 hw_ObjectToWorld;\n"
    "uniform mat4 hw_WorldToObject;\n"
    "uniform vec3 hw_LightDirection;\n"  // world direction towards the light
    "uniform vec4 hw_LightColor;\n"
    "uniform vec4 hw_Ambient;\n"
    "uniform float hw_Time;\n";

// Goes through the same parser as shader files. It must keep parsing and keep at least one pass,
// because passState and Program use Fallback() and its first pass without checking.
const char* kFallbackText = R"(@shader Hidden/Fallback
@pass
@cull off
@vertex
void main() { gl_Position = hw_MatrixMVP * vec4(a_position, 1.0); }
@fragment
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Runs of spaces or tabs give no empty words, and a blank line gives an empty list, which is how
// Line notices a lone '@'.
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char above 127 may have.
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
    // An unknown word leaves *out untouched. Case is ignored, so "SrcAlpha" and "srcalpha" give
    // the same factor.
    if (it == kFactors.end()) return false;
    *out = it->second;
    return true;
}

// Works like ParseFactor; the file's words are "lequal" and "gequal" where the enum says LessEqual
// and GreaterEqual.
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
        // The whole word has to be a number: "1.5x" stops after 3 of 4 characters and is refused,
        // although *out already holds 1.5 by then. Words that are no number at all or out of range
        // make std::stof throw, which also ends as false.
        return used == w.size();
    } catch (...) {
        return false;
    }
}

// Driver messages say "0:LINE(COL): ..."; with #line directives LINE is the shader file's line.
std::string WithFileLines(const std::string& log, const std::string& file) {
    static const std::regex kLine(R"((^|\n)\s*(?:ERROR: )?0:(\d+)\((\d+)\): )");
    // With file "a.shader", "0:12(5): error" becomes "a.shader:12:5: error". $1 puts back the
    // newline the pattern consumed, and text of any other shape passes through unchanged.
    return std::regex_replace(log, kLine, "$1" + file + ":$2:$3: ");
}

}  // namespace

// Defined here and not in the header, because the passes hold a unique_ptr to ShaderProgram, which
// is complete only in this file.
Shader::Shader() = default;
Shader::~Shader() = default;

// One read of a shader file, line by line: GLSL lines go to the open block, and each directive has
// its own reader, found by name in Directives(). A reader returns "" when its line is good, else what
// is wrong with it.
struct Shader::Parser {
    using Words = std::vector<std::string>;
    using Read = std::string (Parser::*)(const Words&);
    struct Directive {
        const char* name;
        bool inPass;  // only inside a @pass
        Read read;
    };

    Shader& shader;
    int lineNo = 0;
    // Points into shader.m_passes, which may move its elements when it grows, so ReadPass sets it
    // again after each addition.
    Pass* pass = nullptr;          // the pass state lines and stage bodies go to
    // Points to m_common or to a stage string of the current pass; nullptr while no GLSL is
    // expected.
    std::string* block = nullptr;  // the GLSL body being collected

    static const std::vector<Directive>& Directives() {
        static const std::vector<Directive> kAll = {
            {"shader", false, &Parser::ReadShader},     {"queue", false, &Parser::ReadQueue},
            {"property", false, &Parser::ReadProperty}, {"common", false, &Parser::ReadCommon},
            {"pass", false, &Parser::ReadPass},         {"vertex", true, &Parser::ReadVertex},
            {"fragment", true, &Parser::ReadFragment},  {"blend", true, &Parser::ReadBlend},
            {"ztest", true, &Parser::ReadZTest},        {"zwrite", true, &Parser::ReadZWrite},
            {"cull", true, &Parser::ReadCull},
        };
        return kAll;
    }

    // One line of the file; "" or what is wrong.
    std::string Line(const std::string& line) {
        // Only an '@' in the first column starts a directive; an indented one counts as ordinary
        // text. Inside a block blank lines are kept too, since dropping one would shift the line
        // numbers the driver reports.
        if (line.empty() || line[0] != '@') {
            if (block) {
                *block += line;
                *block += '\n';
            } else if (line.find_first_not_of(" \t") != std::string::npos && line.rfind("//", 0) != 0 &&
                       line.find_first_not_of(" \t") != line.find("//")) {
                // Blank lines and lines holding only a // comment, indented or not, do not get
                // here: for "  // note" the first non-blank and the "//" are both at 2.
                return "text outside a @common, @vertex or @fragment block";
            }
            return "";
        }
        const Words w = SplitWords(line.substr(1));
        if (w.empty()) return "empty directive";
        const std::string d = Lower(w[0]);
        // Any directive closes the open block, even a state line such as @cull, so GLSL after it
        // needs a new @vertex or @fragment. It also keeps block from pointing into a pass that
        // ReadPass is about to move.
        block = nullptr;
        for (const Directive& directive : Directives()) {
            if (d != directive.name) continue;
            // This check lets the readers marked inPass use the pass pointer without testing it.
            if (directive.inPass && !pass) return "@" + d + " outside a @pass";
            return (this->*directive.read)(w);
        }
        return "unknown directive '@" + w[0] + "'";
    }

    // What the whole file lacks once read; "" when it is complete.
    std::string Finish() const {
        // Runs after the last line, so Parse reports these errors with the number of the file's
        // last line.
        if (shader.m_passes.empty()) return "the shader has no @pass";
        for (const Pass& p : shader.m_passes)
            if (p.vertex.empty() || p.fragment.empty())
                return "pass '" + p.name + "' needs both a @vertex and a @fragment block";
        return "";
    }

    std::string ReadShader(const Words& w) {
        if (w.size() != 2) return "@shader takes one name";
        shader.m_name = w[1];
        return "";
    }

    std::string ReadQueue(const Words& w) {
        if (w.size() != 2) return "@queue takes opaque, transparent or a number";
        const std::string q = Lower(w[1]);
        // A numeric queue is read as a float and cut to an integer, so "2500.7" gives 2500.
        float n = 0;
        if (q == "opaque")
            shader.m_queue = 2000;
        else if (q == "transparent")
            shader.m_queue = 3000;
        else if (ParseFloat(q, &n))
            shader.m_queue = static_cast<int>(n);
        else
            return "unknown queue '" + w[1] + "'";
        return "";
    }

    std::string ReadProperty(const Words& w) {
        if (w.size() < 3) return "@property takes a name, a type and a default";
        ShaderProperty p;
        p.name = w[1];
        // Each property becomes a uniform of that name in CompilePass, so a second one would be a
        // redeclaration in the GLSL.
        if (shader.FindProperty(p.name)) return "property '" + p.name + "' is declared twice";
        const std::string type = Lower(w[2]);
        // Words after the directive, name and type: "@property _Color color 1 0 0" has 6 words and
        // so 3 values.
        const size_t values = w.size() - 3;
        if (type == "texture") {
            p.type = ShaderPropertyType::Texture;
            p.textureDefault = values ? Lower(w[3]) : "white";
            if (p.textureDefault != "white" && p.textureDefault != "black" && p.textureDefault != "gray" &&
                p.textureDefault != "bump")
                return "texture default must be white, black, gray or bump";
        } else {
            size_t want = 0;
            if (type == "float")
                p.type = ShaderPropertyType::Float, want = 1;
            else if (type == "color")
                p.type = ShaderPropertyType::Color, want = 4, p.value = {1, 1, 1, 1};
            else if (type == "vector")
                p.type = ShaderPropertyType::Vector, want = 4;
            else
                return "unknown property type '" + w[2] + "'";
            // A colour may leave out its alpha: "1 0 0" overwrites only the first three of {1, 1,
            // 1, 1} and gives (1, 0, 0, 1). Floats and vectors must have exactly the wanted count.
            if (values != want && !(p.type == ShaderPropertyType::Color && values == 3))
                return "property '" + p.name + "' needs " + std::to_string(want) + " value(s)";
            for (size_t i = 0; i < values; ++i)
                if (!ParseFloat(w[3 + i], &p.value[static_cast<int>(i)]))
                    return "'" + w[3 + i] + "' is not a number";
        }
        shader.m_properties.push_back(p);
        return "";
    }

    std::string ReadCommon(const Words&) {
        if (pass) return "@common must come before the first @pass";
        shader.m_commonLine = lineNo + 1;
        block = &shader.m_common;
        return "";
    }

    std::string ReadPass(const Words& w) {
        // Each pass starts from the PassState defaults; nothing set in an earlier pass carries
        // over.
        shader.m_passes.emplace_back();
        pass = &shader.m_passes.back();
        pass->name = w.size() > 1 ? w[1] : "";
        return "";
    }

    std::string ReadVertex(const Words&) {
        pass->vertexLine = lineNo + 1;
        block = &pass->vertex;
        return "";
    }

    std::string ReadFragment(const Words&) {
        pass->fragmentLine = lineNo + 1;
        block = &pass->fragment;
        return "";
    }

    std::string ReadBlend(const Words& w) {
        render::PassState& s = pass->state;
        if (w.size() == 2 && Lower(w[1]) == "off") {
            s.blend = false;
            return "";
        }
        if (w.size() != 3 && w.size() != 5) return "@blend takes off, or two or four factors";
        // Turning blending off above leaves the factors alone; here the flag is set before the
        // factors are read, and a bad factor makes Parse drop the whole shader.
        s.blend = true;
        if (!ParseFactor(w[1], &s.srcColor) || !ParseFactor(w[2], &s.dstColor)) return "unknown blend factor";
        // Two factors serve colour and alpha alike: "@blend srcalpha oneminussrcalpha" sets both
        // pairs. With four, the last two then replace the alpha pair.
        s.srcAlpha = s.srcColor;
        s.dstAlpha = s.dstColor;
        if (w.size() == 5 && (!ParseFactor(w[3], &s.srcAlpha) || !ParseFactor(w[4], &s.dstAlpha)))
            return "unknown blend factor";
        return "";
    }

    std::string ReadZTest(const Words& w) {
        if (w.size() != 2 || !ParseCompare(w[1], &pass->state.depthTest)) return "unknown @ztest value";
        return "";
    }

    std::string ReadZWrite(const Words& w) {
        if (w.size() != 2 || (Lower(w[1]) != "on" && Lower(w[1]) != "off")) return "@zwrite takes on or off";
        pass->state.depthWrite = Lower(w[1]) == "on";
        return "";
    }

    std::string ReadCull(const Words& w) {
        // A missing or surplus word gives "", which matches no mode and ends in the error below.
        const std::string c = w.size() == 2 ? Lower(w[1]) : "";
        if (c == "back")
            pass->state.cull = CullMode::Back;
        else if (c == "front")
            pass->state.cull = CullMode::Front;
        else if (c == "off")
            pass->state.cull = CullMode::Off;
        else
            return "@cull takes back, front or off";
        return "";
    }
};

std::shared_ptr<Shader> Shader::Parse(const std::string& text, const std::string& sourceName,
                                      std::string* error) {
    auto shader = std::make_shared<Shader>();
    shader->m_source = sourceName;
    // The source name stands in as the name until an @shader line replaces it, so that line is
    // optional.
    shader->m_name = sourceName;
    Parser parser{*shader};
    auto fail = [&](const std::string& what) -> std::shared_ptr<Shader> {
        if (error) *error = sourceName + ":" + std::to_string(parser.lineNo) + ": " + what;
        return nullptr;
    };
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        ++parser.lineNo;
        // std::getline leaves the '\r' of a CRLF file on the line, where it would make an
        // otherwise blank line count as stray text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::string what = parser.Line(line); !what.empty()) return fail(what);
    }
    if (std::string what = parser.Finish(); !what.empty()) return fail(what);
    return shader;
}

std::shared_ptr<Shader> Shader::Load(const std::string& assetPath, std::string* error) {
    // Checked before the path is resolved, so a refused path never reaches the file read.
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
    // Built on the first call and then shared, so its program is compiled once for all the shaders
    // that fall back to it.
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
    // Registered while this static is initialised, before any shader has to be requested.
    AssetReloads::Register(
        {"shader", {".shader"}, true, [](const std::string& path, std::vector<std::string>& errors) {
             std::string error;
             std::shared_ptr<Shader> fresh = Shader::Load(path, &error);
             // Compiling before the swap is what protects the live shader. Without a device only
             // the parse is checked, and compile errors surface later in Program.
             if (fresh && render::Device::Get() && !fresh->Compile(&error)) fresh.reset();
             if (!fresh) {
                 errors.push_back(error);
                 return false;
             }
             // With no live shader for the path there is nothing to swap, and the reload still
             // counts as a success.
             if (std::shared_ptr<Shader> live = ShaderCache().Live(path)) live->TakeFrom(std::move(*fresh));
             return true;
         }});
    return true;
}();

}  // namespace

// The compiled programs move along with the passes, so a shader compiled by the reloader is not
// compiled again. Pointers and references taken earlier from FindProperty, Program or passState
// refer to the old contents and must be fetched again.
void Shader::TakeFrom(Shader&& fresh) {
    m_name = std::move(fresh.m_name);
    m_source = std::move(fresh.m_source);
    m_common = std::move(fresh.m_common);
    m_commonLine = fresh.m_commonLine;
    m_queue = fresh.m_queue;
    m_supported = fresh.m_supported;
    m_properties = std::move(fresh.m_properties);
    m_passes = std::move(fresh.m_passes);
    // Counts up from this object's own version; taking over that of `fresh`, which starts at 1,
    // could repeat a number that caches have already seen.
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

// Names are compared with case. The pointer goes into m_properties and lasts only until that list
// changes.
const ShaderProperty* Shader::FindProperty(const std::string& propertyName) const {
    for (const auto& p : m_properties)
        if (p.name == propertyName) return &p;
    return nullptr;
}

const render::PassState& Shader::passState(int pass) const {
    // Also covers a shader without passes. A pass that exists but failed to compile still gives
    // its own state, even though Program returns the fallback's program for it.
    if (pass < 0 || pass >= passCount()) return Fallback()->m_passes[0].state;
    return m_passes[static_cast<size_t>(pass)].state;
}

bool Shader::CompilePass(Pass& p, std::string* error) {
    // Set before the build, so that Program does not compile and log a broken pass again on each
    // call.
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
    // #line makes the driver count in lines of the shader file and not of the joined text. It must
    // start a line itself, which holds because Line ends every collected line with '\n'.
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
        // One failed pass marks the whole shader as unsupported, though its other passes can still
        // be drawn with their own programs.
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
        // Passes with a valid program are skipped, while one that failed before is tried again
        // here, unlike in Program. The first failure ends the loop and leaves later passes
        // uncompiled.
        if (p.program && p.program->valid()) continue;
        if (!CompilePass(p, error)) return false;
    }
    return true;
}

const render::ShaderProgram* Shader::Program(int pass) {
    // The fallback must not ask itself for a replacement, or the call would recurse without end;
    // it returns nullptr instead, so callers have to expect that.
    if (pass < 0 || pass >= passCount()) return this == Fallback().get() ? nullptr : Fallback()->Program(0);
    Pass& p = m_passes[static_cast<size_t>(pass)];
    // A new device drops the old programs; compile again on it.
    if (p.program && !p.program->valid()) {
        // Clearing compileTried as well is what lets the block below build the pass again.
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
    // The pass keeps ownership of the program; callers only borrow the pointer.
    return p.program.get();
}

}  // namespace engine
