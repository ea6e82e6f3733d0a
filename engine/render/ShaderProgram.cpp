/*
 * Turns a pair of GLSL sources into a linked program and keeps redundant GL calls away from it
 * afterwards. Build compiles, links, then walks the active uniforms once: built-ins go into a
 * table by enum value, the rest into a list, and samplers get their texture units there. At draw
 * time a caller makes the program current with Use and then sends values through SetMatrix and
 * SetValue, which write to whichever program is current. Skipping rests on the RenderState epoch:
 * when it changes, the remembered program and values no longer count.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Device.h"
#include "engine/render/GLES.h"
#include "engine/render/MeshGpu.h"
#include "engine/render/RenderState.h"

namespace engine::render {

namespace {

// Indexed by Builtin, so the order must match the enum and a new enumerator needs its name here at
// the same position.
const char* const kBuiltinNames[] = {
    "hw_MatrixMVP",  "hw_ObjectToWorld", "hw_WorldToObject", "hw_LightDirection",
    "hw_LightColor", "hw_Ambient",       "hw_Time"};

// Compiling asks for no result: a browser answers a status query only once everything queued before it
// has run, so the statuses are read only when the link fails.
GLuint StartCompile(GLenum stage, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

std::string InfoLog(GLuint object, bool shader) {
    GLint len = 0;
    if (shader)
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    else
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    // GL counts the terminating zero in the length and reports 0 when there is no log, so the
    // buffer holds at least one byte.
    std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
    if (shader)
        glGetShaderInfoLog(object, len, nullptr, log.data());
    else
        glGetProgramInfoLog(object, len, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

// Why the stage did not compile, or empty when it did.
std::string CompileError(GLenum stage, GLuint s) {
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return {};
    return std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + InfoLog(s, true);
}

}  // namespace

// Slots 0 to 3 are the fixed attribute locations. Of the built-ins only hw_MatrixMVP is declared
// here; a shader declares any other it reads. The version line must stay first in the final
// source.
const char* VertexPrelude() {
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "layout(location = 0) in vec3 a_position;\n"
           "layout(location = 1) in vec3 a_normal;\n"
           "layout(location = 2) in vec2 a_uv;\n"
           "layout(location = 3) in vec4 a_color;\n"
           "uniform mat4 hw_MatrixMVP;\n";
}

const char* FragmentPrelude() {
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "layout(location = 0) out vec4 fragColor;\n";
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& vs, const std::string& fs,
                                                    std::string* error) {
    if (!Device::Get()) {
        if (error) *error = "no render device";
        return nullptr;
    }
    const GLuint v = StartCompile(GL_VERTEX_SHADER, vs);
    const GLuint f = StartCompile(GL_FRAGMENT_SHADER, fs);
    auto p = std::make_unique<ShaderProgram>();
    p->m_program = GpuName::Create(GpuKind::Program);
    const GLuint id = p->m_program.id();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        // A stage that did not compile fails the link too: its own log says more.
        std::string why = CompileError(GL_VERTEX_SHADER, v);
        // The vertex stage is asked first and the first failing stage is reported. The link log is
        // used only when both stages compiled.
        if (why.empty()) why = CompileError(GL_FRAGMENT_SHADER, f);
        if (why.empty()) why = "link: " + InfoLog(id, false);
        glDeleteShader(v);
        glDeleteShader(f);
        if (error) *error = why;
        return nullptr;
    }
    // An attached shader is only marked for deletion and goes away with the program, so the linked
    // program is unaffected.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    // The glUniform1i calls below write to the current program, so it has to be current before the
    // loop.
    glUseProgram(id);
    RenderState::Invalidate();  // the program just made current is not the one the cache names
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, &len, &size, &type, name);
        UniformInfo u;
        u.name.assign(name, static_cast<size_t>(len));
        // GL reports an array as "weights[0]"; it is stored as "weights". The location is still
        // looked up with the full reported name.
        if (auto bracket = u.name.find('['); bracket != std::string::npos) u.name.resize(bracket);
        u.location = glGetUniformLocation(id, name);
        u.type = type;
        if (type == GL_SAMPLER_2D) {
            // Units follow the order GL lists the samplers in: the first gets 0, the next 1. They
            // are set once here, and SetValue ignores sampler types.
            u.textureUnit = unit++;
            glUniform1i(u.location, u.textureUnit);
        }
        bool builtin = false;
        for (int b = 0; b < static_cast<int>(Builtin::Count); ++b)
            if (u.name == kBuiltinNames[b]) {
                p->m_builtins[b] = u.location;
                builtin = true;
            }
        if (!builtin) p->m_uniforms.push_back(std::move(u));
    }
    return p;
}

// Built-ins are not in this list, so asking for "hw_Time" gives -1; their locations come from
// builtin().
int ShaderProgram::Location(const std::string& name) const {
    for (const auto& u : m_uniforms)
        if (u.name == name) return u.location;
    return -1;
}

namespace {
// The program last made current, valid for the render state epoch it was made current in.
GLuint s_usedProgram = 0;
std::uint64_t s_usedEpoch = 0;
}  // namespace

void ShaderProgram::Use() const {
    // The id alone is not enough: after an epoch change another program may be current in GL even
    // though the id still matches.
    if (s_usedProgram == m_program.id() && s_usedEpoch == RenderState::epoch()) return;
    glUseProgram(m_program.id());
    s_usedProgram = m_program.id();
    s_usedEpoch = RenderState::epoch();
}

// True when the remembered values may be trusted. On a new epoch it forgets them all and returns
// false, so the setter that called it uploads.
bool ShaderProgram::Fresh() const {
    if (m_epoch == RenderState::epoch()) return true;
    m_epoch = RenderState::epoch();
    std::fill(m_valueKnown.begin(), m_valueKnown.end(), false);
    std::fill(std::begin(m_matrixKnown), std::end(m_matrixKnown), false);
    return false;
}

void ShaderProgram::SetMatrix(Builtin b, const Matrix4x4& m) const {
    const int loc = builtin(b);
    if (loc < 0) return;
    const int i = static_cast<int>(b);
    // Fresh() must stay first in the condition, since it clears stale flags before they are read.
    if (Fresh() && m_matrixKnown[i] && m_matrices[i] == m) return;
    glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m));
    m_matrices[i] = m;
    m_matrixKnown[i] = true;
}

void ShaderProgram::SetValue(int location, uint32_t type, const Vector4& v) const {
    if (location < 0) return;
    const auto at = static_cast<size_t>(location);
    // All four components are compared whatever the type, so a float uniform is sent again if only
    // y changed: one extra upload, never a missed one.
    if (Fresh() && at < m_values.size() && m_valueKnown[at] && m_values[at] == v) return;
    switch (type) {
        case GL_FLOAT:
            glUniform1f(location, v.x);
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(location, v.x, v.y);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(location, v.x, v.y, v.z);
            break;
        case GL_FLOAT_VEC4:
            glUniform4f(location, v.x, v.y, v.z, v.w);
            break;
        case GL_INT:
        case GL_BOOL:
            // The fraction is dropped: 2.9 is sent as 2.
            glUniform1i(location, static_cast<GLint>(v.x));
            break;
        default:
            // Leaves before the value is remembered, because nothing was sent.
            return;
    }
    if (at >= m_values.size()) {
        // Grows to the highest location set so far: location 5 on an empty cache makes six slots,
        // with 0 to 4 still unknown.
        m_values.resize(at + 1);
        m_valueKnown.resize(at + 1, false);
    }
    m_values[at] = v;
    m_valueKnown[at] = true;
}

}  // namespace engine::render
