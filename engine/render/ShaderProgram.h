#pragma once
// One linked GLSL ES 3.00 program with its active uniforms, linked with the engine's fixed vertex
// attribute slots. Built by Shader (asset passes) and by the render layer's own helpers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/GpuName.h"

namespace engine::render {

// Uniforms the render layer fills on every draw when a program declares them.
enum class Builtin {
    MatrixMVP,
    ObjectToWorld,
    WorldToObject,
    LightDirection,
    LightColor,
    Ambient,
    Time,
    Count
};

struct UniformInfo {
    std::string name;
    int location = -1;
    uint32_t type = 0;     // GL type (GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D ...)
    int textureUnit = -1;  // samplers only
};

class ShaderProgram {
public:
    // Compiles and links; nullptr and the driver's messages (prefixed with "vertex"/"fragment") on failure.
    static std::unique_ptr<ShaderProgram> Build(const std::string& vertexSource,
                                                const std::string& fragmentSource, std::string* error);

    uint32_t id() const { return m_program.id(); }
    bool valid() const { return m_program.Valid(); }
    const std::vector<UniformInfo>& uniforms() const { return m_uniforms; }
    int builtin(Builtin b) const { return m_builtins[static_cast<int>(b)]; }
    int Location(const std::string& name) const;

    // Use and the setters skip what this program already holds: the program current since the last
    // Use, the values set since RenderState::Invalidate.
    void Use() const;
    void SetMatrix(Builtin b, const Matrix4x4& m) const;
    // A float, vector, int or bool uniform (by GL type) from the x, y, z, w of `v`.
    void SetValue(int location, uint32_t type, const Vector4& v) const;

private:
    bool Fresh() const;  // drops the remembered values when the render state was invalidated

    GpuName m_program;
    mutable std::uint64_t m_epoch = 0;
    mutable std::vector<Vector4> m_values;  // by location
    mutable std::vector<bool> m_valueKnown;
    mutable Matrix4x4 m_matrices[static_cast<int>(Builtin::Count)];
    mutable bool m_matrixKnown[static_cast<int>(Builtin::Count)] = {};
    std::vector<UniformInfo> m_uniforms;
    int m_builtins[static_cast<int>(Builtin::Count)] = {-1, -1, -1, -1, -1, -1, -1};
};

// Text prepended to every stage: version, precision and the engine's attribute names.
const char* VertexPrelude();
const char* FragmentPrelude();

}  // namespace engine::render
