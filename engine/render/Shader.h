#pragma once
// A shader asset (assets/shaders/NAME.shader): declared properties with defaults and one GLSL ES 3.00
// program per pass with its blend/depth/cull state. Materials hold one; programs compile on the
// device at first use. A shader that cannot be read or compiled logs the file and line and draws
// with the magenta fallback instead.
//
// File format: lines starting with '@' are directives, everything between them is GLSL.
//   @shader Huewave/Brush           name
//   @queue opaque | transparent | N draw order of renderers (opaque 2000, transparent 3000)
//   @property _Color color 1 1 1 1  also: float V, vector X Y Z W, texture white|black|gray|bump
//   @common                         GLSL shared by every stage of every pass (until the next '@')
//   @pass [name]                    starts a pass; state lines below apply to it
//   @blend off | SRC DST [SRCA DSTA] factors: zero one srcalpha oneminussrcalpha srccolor ...
//   @ztest always|less|lequal|equal|gequal|greater|never   @zwrite on|off   @cull back|front|off
//   @vertex / @fragment             the pass's stage bodies
// Properties are declared as uniforms for the GLSL; the engine also provides hw_MatrixMVP,
// hw_ObjectToWorld, hw_WorldToObject, hw_LightDirection, hw_LightColor, hw_Ambient, hw_Time and the
// vertex inputs a_position, a_normal, a_uv, a_color; the fragment stage writes fragColor.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/LiveCount.h"
#include "engine/render/RenderState.h"

namespace engine {

namespace render {
class ShaderProgram;
}

enum class ShaderPropertyType { Float, Color, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 value{0, 0, 0, 0};  // float in x; colour as r, g, b, a
    std::string textureDefault = "white";
};

class Shader {
public:
    struct Pass {
        std::string name;
        render::PassState state;
        std::string vertex, fragment;
        int vertexLine = 1, fragmentLine = 1;  // file lines where the stage bodies start
        std::unique_ptr<render::ShaderProgram> program;
        bool compileTried = false;
        bool compileFailed = false;
    };

    Shader();
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // The shader of an asset path, loaded once and shared. Never nullptr: a file that is missing or
    // malformed gives a shader of that name that draws the fallback (the error is logged once).
    static std::shared_ptr<Shader> Find(const std::string& assetPath);
    // Reads and parses without sharing; nullptr and "file:line: what" on error.
    static std::shared_ptr<Shader> Load(const std::string& assetPath, std::string* error);
    static std::shared_ptr<Shader> Parse(const std::string& text, const std::string& sourceName,
                                         std::string* error);
    // Flat magenta, no lighting: what a broken shader draws.
    static std::shared_ptr<Shader> Fallback();

    const std::string& name() const { return m_name; }
    const std::string& sourceName() const { return m_source; }
    const std::vector<ShaderProperty>& properties() const { return m_properties; }
    const ShaderProperty* FindProperty(const std::string& propertyName) const;
    int passCount() const { return static_cast<int>(m_passes.size()); }
    int renderQueue() const { return m_queue; }
    // False when the file could not be read or a pass failed to compile.
    bool isSupported() const { return m_supported; }

    // Compiles every pass now; false with "file:line: message" for the first failure.
    bool Compile(std::string* error);
    // The program of a pass, compiled on first use; the fallback's program when it does not compile.
    const render::ShaderProgram* Program(int pass);
    const render::PassState& passState(int pass) const;

    // Becomes `fresh` (its file loaded again), keeping its identity for everything that holds it;
    // the old passes' programs are freed. The version then grows, so cached lookups are redone.
    void TakeFrom(Shader&& fresh);
    std::uint64_t version() const { return m_version; }

private:
    struct Parser;  // reads the file format above, one directive at a time

    bool CompilePass(Pass& p, std::string* error);

    std::string m_name;
    std::string m_source;
    std::string m_common;
    int m_commonLine = 1;
    int m_queue = 2000;
    bool m_supported = true;
    std::vector<ShaderProperty> m_properties;
    std::vector<Pass> m_passes;
    std::uint64_t m_version = 1;
    render::LiveCount m_live;
};

}  // namespace engine
