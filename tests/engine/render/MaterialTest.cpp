// Shader assets, material properties and copies, and the fallback for broken shaders.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/testing/RenderFixture.h"

namespace engine {
namespace {

using testing::Near;

// Checks the shader text format, the materials built on it, and the step from parsed text to a
// linked GPU program. Parsing turns directives into properties and per-pass state and needs no
// device, so those tests are plain ones; compiling and drawing run under a render fixture.
// Failures come back as a null result or false plus an error text, and tests match a fragment of
// that text, mostly the file and line. This small shader serves the parsing and material tests,
// whose expected defaults, such as 0.25 for _Alpha, come from its property lines.
const char* kFlat = R"(@shader Test/Flat
@property _Color color 0 1 0 1
@property _Alpha float 0.25
@property _PaintTex texture white
@pass
@cull off
@vertex
void main() { gl_Position = hw_MatrixMVP * vec4(a_position, 1.0); }
@fragment
void main() { fragColor = _Color; }
)";

TEST(Shader, ParsesPropertiesPassesAndState) {
    std::string error;
    auto s = Shader::Parse(kFlat, "shaders/Flat.shader", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->name(), "Test/Flat");
    EXPECT_EQ(s->passCount(), 1);
    ASSERT_TRUE(s->FindProperty("_Alpha"));
    // A float property keeps its default in the first component of a vector value, hence the x.
    EXPECT_FLOAT_EQ(s->FindProperty("_Alpha")->value.x, 0.25f);
    EXPECT_EQ(s->passState(0).cull, render::CullMode::Off);
}

TEST(Shader, StateDirectivesApplyToTheirPassOnly) {
    std::string error;
    auto s = Shader::Parse(R"(@queue transparent
@pass First
@blend SrcAlpha OneMinusSrcAlpha One Zero
@ztest always
@zwrite off
@cull front
@vertex
void main() {}
@fragment
void main() {}
@pass
@vertex
void main() {}
@fragment
void main() {}
)",
                           "x.shader", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->renderQueue(), 3000);
    const render::PassState& first = s->passState(0);
    EXPECT_TRUE(first.blend);
    // The four @blend words map in order to source colour, destination colour, source alpha and
    // destination alpha. All four differ here, so a swapped pair would fail.
    EXPECT_EQ(first.srcColor, render::BlendFactor::SrcAlpha);
    EXPECT_EQ(first.dstColor, render::BlendFactor::OneMinusSrcAlpha);
    EXPECT_EQ(first.srcAlpha, render::BlendFactor::One);
    EXPECT_EQ(first.dstAlpha, render::BlendFactor::Zero);
    EXPECT_EQ(first.depthTest, render::CompareFunc::Always);
    EXPECT_FALSE(first.depthWrite);
    EXPECT_EQ(first.cull, render::CullMode::Front);
    // Compared with a default-constructed state instead of literal values, so the test checks that
    // nothing carries over from the first pass and stays valid if the defaults change.
    const render::PassState fresh;
    EXPECT_EQ(s->passState(1).blend, fresh.blend) << "the second pass starts from the defaults";
    EXPECT_EQ(s->passState(1).cull, fresh.cull);
    EXPECT_EQ(s->passState(1).depthWrite, fresh.depthWrite);
}

TEST(Shader, SyntaxErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"@shader A\n@property _X colour 1\n", "x.shader:2: unknown property type"},
        {"@shader A\n\n@pass\n@blend Foo One\n", "x.shader:4: unknown blend factor"},
        {"@shader A\n@vertex\n", "x.shader:2: @vertex outside a @pass"},
        {"@shader A\n@pass\n@vertex\nvoid main(){}\n", "needs both a @vertex and a @fragment"},
        {"@shader A\n@wobble\n", "x.shader:2: unknown directive '@wobble'"},
        {"@shader A\nvoid main(){}\n", "x.shader:2: text outside"},
        {"@pass\n@common\n", "x.shader:2: @common must come before the first @pass"},
        {"@queue later\n", "x.shader:1: unknown queue 'later'"},
        {"@property _C color 1 1\n", "x.shader:1: property '_C' needs 4 value(s)"},
        {"@property _F float 1\n@property _F float 2\n", "x.shader:2: property '_F' is declared twice"},
        {"@pass\n@zwrite maybe\n", "x.shader:2: @zwrite takes on or off"},
        {"@pass\n@cull\n", "x.shader:2: @cull takes back, front or off"},
        {"@\n", "x.shader:1: empty directive"},
        {"@shader A\n", "x.shader:1: the shader has no @pass"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Shader::Parse(c.text, "x.shader", &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.want), std::string::npos) << error;
    }
}

TEST(Material, UnsetValuesComeFromTheShaderAndCopiesAreIndependent) {
    std::string error;
    Material m(Shader::Parse(kFlat, "flat", &error));
    EXPECT_TRUE(m.HasProperty("_Alpha"));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.25f);
    EXPECT_EQ(m.GetTexture("_PaintTex"), nullptr) << "a shader default is not a set texture";
    auto rt = std::make_shared<RenderTexture>(4, 4, 0);
    m.SetTexture("_PaintTex", rt);
    m.SetFloat("_Alpha", 0.5f);
    // Copied after both setters ran, so the copy starts with 0.5 and the render target. The writes
    // that follow must stay in the copy.
    Material copy(m);
    copy.SetFloat("_Alpha", 0.75f);
    copy.SetColor("_Color", Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.5f);
    // The original never had _Color set, so this is the green default from the shader text; a red
    // result would mean the copy's write had leaked back.
    EXPECT_EQ(m.GetColor("_Color"), Color(0, 1, 0, 1));
    // A copy shares the texture and the shader by pointer and duplicates neither; only the set
    // values are separate.
    EXPECT_EQ(copy.GetTexture("_PaintTex"), rt);
    EXPECT_EQ(copy.shader(), m.shader());
}

// One bad entry rejects the whole material: Parse returns null and no partly filled object. A
// texture path that cannot be loaded counts as such an error, so textures are resolved while
// parsing, not at first draw.
TEST(Material, FileErrorsNameTheFileAndProperty) {
    struct Case {
        const char* json;
        const char* want;
    } cases[] = {
        {"[1]", "m.mat.json: not a JSON object"},
        {R"({"properties": {}})", "\"shader\""},
        {R"({"shader": "shaders/Unlit.shader", "properties": {"_Nope": 1}})", "'_Nope' is not declared"},
        {R"({"shader": "shaders/Unlit.shader", "properties": {"_Color": "red"}})",
         "'_Color' must be an array"},
        {R"({"shader": "shaders/Unlit.shader", "properties": {"_MainTex": "textures/None.png"}})",
         "None.png"},
        {R"({"shader": "shaders/Unlit.shader", "name": {"a": 1}})", "\"name\" must be a text"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Material::Parse(c.json, "m.mat.json", &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.want), std::string::npos) << error;
    }
}

TEST(Material, ShippedMaterialsLoadAndShareOneInstance) {
    std::string error;
    auto a = Material::Load("materials/Unlit.mat.json", &error);
    ASSERT_TRUE(a) << error;
    // Compares pointers, not contents. Since both loads give the same object, changing a loaded
    // material changes it for all its holders; code that needs its own values should copy it
    // first.
    EXPECT_EQ(Material::Load("materials/Unlit.mat.json", &error), a);
    EXPECT_TRUE(a->shader()->isSupported());
}

class ShaderCompile : public testing::RenderFixture {};

TEST_F(ShaderCompile, ShippedShadersCompile) {
    for (const char* path : {"shaders/Unlit.shader", "shaders/Lit.shader", "shaders/Particle.shader"}) {
        std::string error;
        auto s = Shader::Load(path, &error);
        ASSERT_TRUE(s) << error;
        EXPECT_TRUE(s->Compile(&error)) << error;
    }
}

// The statuses are read only after the link: the error still names the stage that failed.
TEST_F(ShaderCompile, AFailedBuildNamesTheStageThatFailed) {
    // Build takes complete stage sources, so the prelude is put in front by hand. It declares the
    // names these bodies use without declaring, such as a_position and fragColor; shader files
    // leave them out as well.
    const std::string vsOk =
        std::string(render::VertexPrelude()) + "void main() { gl_Position = vec4(a_position, 1.0); }\n";
    const std::string fsOk =
        std::string(render::FragmentPrelude()) + "void main() { fragColor = vec4(1.0); }\n";
    struct Case {
        std::string vs, fs;
        const char* want;
    };
    const Case cases[] = {
        {std::string(render::VertexPrelude()) + "void main() { gl_Position = vec4(nope, 1.0); }\n", fsOk,
         "vertex stage: "},
        {vsOk, std::string(render::FragmentPrelude()) + "void main() { fragColor = vec4(nope, 1.0); }\n",
         "fragment stage: "},
        // Both stages compile; the fragment stage reads a value the vertex stage never writes.
        {vsOk,
         std::string(render::FragmentPrelude()) +
             "in vec3 v_missing;\nvoid main() { fragColor = vec4(v_missing, 1.0); }\n",
         "link: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(render::ShaderProgram::Build(c.vs, c.fs, &error), nullptr) << c.want;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A stage name appearing later in the driver's message does not count.
        EXPECT_EQ(error.rfind(c.want, 0), 0u) << error;
    }
    // The same two good sources must link together, which shows that the failures above come from
    // the one altered stage and not from the shared text.
    std::string error;
    EXPECT_NE(render::ShaderProgram::Build(vsOk, fsOk, &error), nullptr) << error;
}

TEST_F(ShaderCompile, CompileErrorNamesFileAndLineAndDrawsTheFallback) {
    const std::string text =
        "@shader Broken\n"                                                       // 1
        "@pass\n"                                                                // 2
        "@vertex\n"                                                              // 3
        "void main() { gl_Position = hw_MatrixMVP * vec4(a_position, 1.0); }\n"  // 4
        "@fragment\n"                                                            // 5
        "void main() {\n"                                                        // 6
        "    fragColor = vec4(undefinedThing, 1.0);\n"                           // 7
        "}\n";
    std::string error;
    auto shader = Shader::Parse(text, "shaders/Broken.shader", &error);
    // Parsing succeeds because it checks only the directives; the undefined name in the stage body
    // shows up when Compile hands the text to the driver.
    ASSERT_TRUE(shader) << error;
    EXPECT_FALSE(shader->Compile(&error));
    // The line is that of the whole file, not of the stage: the bad statement is the second line
    // of the fragment body but the seventh of the text.
    EXPECT_NE(error.find("shaders/Broken.shader:7:"), std::string::npos) << error;

    std::vector<std::string> logged;
    // Kept in a named variable because the same handler is passed again to remove it. It writes to
    // a local vector by reference, so it must be off the event before that vector goes away.
    decltype(Application::logMessageReceived)::Handler listener =
        [&](const std::string& msg, const std::string&, LogType) { logged.push_back(msg); };
    Application::logMessageReceived += listener;
    Debug::SetConsoleEnabled(false);
    // Parsed afresh so that this shader has not been compiled yet. Its first build then happens
    // through SetPass, with the listener attached to hear the error.
    Material m(Shader::Parse(text, "shaders/Broken.shader", &error));
    RenderTexture rt(4, 4, 0);
    RenderTexture::SetActive(&rt);
    GL::Clear(false, true, Color::Black());
    GL::LoadOrtho();
    // True although the shader is broken, because the fallback program is bound in its place;
    // without a device the same call returns false.
    ASSERT_TRUE(m.SetPass(0));
    GL::Begin(GL::QUADS);
    // Under LoadOrtho the corners from 0 to 1 span the whole target, so the pixel read at (2, 2)
    // of the 4 by 4 texture lies inside the quad. The black clear before it makes magenta proof
    // that the fallback drew.
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(0, 1, 0);
    GL::Vertex3(1, 1, 0);
    GL::Vertex3(1, 0, 0);
    GL::End();
    Application::logMessageReceived -= listener;
    Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(Near(Pixel(rt, 2, 2), {255, 0, 255, 255})) << "magenta fallback";
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("shaders/Broken.shader:7:"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace engine
