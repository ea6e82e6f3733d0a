// Damaged, oversized and misplaced data files of every kind the engine loads: each is refused (or
// loaded past) with an error naming the file, nothing crashes, and sound files still load after.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Settings.h"
#include "engine/assets/TemplateFile.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {
namespace {

// The bytes of a literal that holds NULs, without its terminator (a length written by hand drifts).
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Joined(const std::vector<AssetError>& errors) {
    std::string out;
    for (const AssetError& e : errors)
        out += e.Text() + "\n";
    return out;
}

// One kind of file: where a test puts it, a sound sample of it, a file of the wrong kind, and its
// loader, which gives every error it reports (empty when the file loaded cleanly).
// A file whose values nest 200000 deep, in a part the loader reads: no recursion per level.
std::string Nested(const std::string& kind) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    if (kind == "scene")
        return R"({"objects": [{"name": "A", "components": [{"type": "Test.Deep", "value": )" + deep +
               "}]}]}";
    if (kind == "template" || kind == "settings") return deep;
    return R"({"shader": 5, "sprites": 5, "tracks": 5, "states": 5, "properties": )" + deep + "}";
}

struct Kind {
    const char* name;
    const char* path;
    std::string sample;
    std::string wrongTyped;
    std::function<std::string(const std::string& assetPath)> load;
};

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        Application::logMessageReceived.Add(m_capture);
        m_console = Debug::ConsoleEnabled();
        Debug::SetConsoleEnabled(false);
        fs::create_directories(m_outside);
        fs::create_directories(fs::path(AssetPaths::Root()) / "scenes");
        fs::create_directories(fs::path(AssetPaths::Root()) / "timelines");
    }
    void TearDown() override {
        Application::logMessageReceived.Remove(m_capture);
        Debug::SetConsoleEnabled(m_console);
        Settings::SetFile("");
        ui::SpriteAtlas::ClearCache();
        ui::Font::ClearCache();
        std::error_code ec;
        fs::remove_all(m_outside, ec);
    }

    std::string Shipped(const std::string& assetPath) const {
        return ReadAll(fs::path(m_shipped) / assetPath);
    }
    fs::path Full(const std::string& assetPath) const { return fs::path(AssetPaths::Root()) / assetPath; }

    // Puts `content` at the asset path, replacing whatever (file, folder, link) is there.
    void Put(const std::string& assetPath, const std::string& content) {
        fs::remove_all(Full(assetPath));
        m_assets.Write(assetPath, content);
    }

    std::vector<Kind> Kinds() {
        const std::string png = Shipped("textures/Stripes.png");
        return {
            {"scene", "scenes/Bad.scene.json",
             R"({"objects": [{"name": "Root", "children": [{"name": "Leaf"}]}]})", R"({"objects": 5})",
             [](const std::string& p) { return Joined(SceneFile::Check(AssetPaths::Resolve(p))); }},
            {"template", "prefabs/Bad.prefab.json", Shipped("prefabs/DebugLevelItem.prefab.json"), "[1, 2]",
             [](const std::string& p) {
                 std::string error;
                 return TemplateFile::Load(p, &error) ? std::string() : error + "\n";
             }},
            {"material", "materials/Bad.mat.json", Shipped("materials/Unlit.mat.json"), R"({"shader": 5})",
             [](const std::string& p) {
                 std::string error;
                 return Material::Load(p, &error) ? std::string() : error + "\n";
             }},
            {"shader", "shaders/Bad.shader", Shipped("shaders/Unlit.shader"), R"({"shader": "x"})",
             [](const std::string& p) {
                 std::string error;
                 return Shader::Load(p, &error) ? std::string() : error + "\n";
             }},
            {"mesh", "meshes/Bad.gltf", Shipped("meshes/Droplet.gltf"),
             R"({"asset": {"version": "2.0"}, "meshes": 3})",
             [](const std::string& p) {
                 std::string error;
                 return Mesh::Load(p, &error) ? std::string() : error + "\n";
             }},
            {"texture", "textures/Bad.png", png, R"({"not": "an image"})",
             [](const std::string& p) {
                 std::string error;
                 return Texture2D::Load(p, &error) ? std::string() : error + "\n";
             }},
            {"timeline", "timelines/Bad.timeline.json", R"({"duration": 2, "tracks": []})",
             R"({"tracks": 5})",
             [](const std::string& p) {
                 std::vector<AssetError> errors;
                 TimelineAsset::Load(p, errors);
                 return Joined(errors);
             }},
            {"animator", "animators/Bad.animator.json", Shipped("animators/Stamp.animator.json"),
             R"({"states": {"Idle": 1}})",
             [](const std::string& p) {
                 std::vector<AssetError> errors;
                 AnimatorController::Load(p, errors);
                 return Joined(errors);
             }},
            {"sprite list", "Resources/Bad.json", Shipped("Resources/UIAtlas.json"), R"({"sprites": {}})",
             [this, sheet = Shipped("Resources/UIAtlas.png")](const std::string&) {
                 m_assets.Write("Resources/Bad.png", sheet);
                 ui::SpriteAtlas::ClearCache();
                 std::string error;
                 return ui::SpriteAtlas::Load("Bad", &error) ? std::string() : error + "\n";
             }},
            {"font", "fonts/Bad.ttf", Shipped("fonts/DejaVuSans.ttf"), png,
             [](const std::string& p) {
                 ui::Font::ClearCache();
                 std::string error;
                 return ui::Font::Load(p, &error) ? std::string() : error + "\n";
             }},
            {"settings", "settings.json", Shipped("settings.json"), "[\"a\", \"b\"]",
             [this](const std::string& p) {
                 m_errors.clear();
                 Settings::SetFile(AssetPaths::Resolve(p));
                 Settings::Get("BadInputTestKey");
                 return m_errors;
             }},
        };
    }

    std::string m_shipped = AssetPaths::Root();
    testing::AssetFolder m_assets{
        {"shaders", "materials", "textures", "animators", "meshes", "fonts", "Resources", "prefabs"}};
    fs::path m_outside = fs::temp_directory_path() / ("huewave-outside-" + std::to_string(::getpid()));
    std::string m_errors;  // errors logged since the last settings read
    bool m_console = true;

private:
    Delegate<void(const std::string&, const std::string&, LogType)> m_capture =
        [this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error) m_errors += m + "\n";
        };
};

TEST_F(BadInput, EveryKindRefusesDamagedFilesNamingThem) {
    for (const Kind& kind : Kinds()) {
        const std::string file = fs::path(kind.path).filename().string();
        Put(kind.path, kind.sample);
        EXPECT_EQ(kind.load(kind.path), "") << kind.name << ": the sound sample must load";

        struct Case {
            const char* what;
            std::string content;
            const char* says;  // part of the reason, when one is fixed
        } cases[] = {{"empty", "", ""},
                     {"truncated", kind.sample.substr(0, kind.sample.size() / 2), ""},
                     {"garbage", Bytes("\x89\x00\xff\xfe{[\x01garbage\"\x7f"), ""},
                     {"wrong-typed", kind.wrongTyped, ""},
                     {"deeply nested", Nested(kind.name), ""}};
        for (const Case& c : cases) {
            Put(kind.path, c.content);
            const std::string errors = kind.load(kind.path);
            EXPECT_NE(errors.find(file), std::string::npos) << kind.name << ", " << c.what << ": " << errors;
        }

        // A huge file is refused unread (a sparse file: no disk is used).
        Put(kind.path, "");
        fs::resize_file(Full(kind.path), AssetFile::kMaxBytes + 1);
        std::string errors = kind.load(kind.path);
        EXPECT_NE(errors.find(file), std::string::npos) << kind.name << ", huge: " << errors;
        EXPECT_NE(errors.find("too large"), std::string::npos) << kind.name << ", huge: " << errors;

        // A folder where the file should be is not read as an empty file.
        fs::remove_all(Full(kind.path));
        fs::create_directories(Full(kind.path));
        errors = kind.load(kind.path);
        EXPECT_NE(errors.find(file), std::string::npos) << kind.name << ", folder: " << errors;
        EXPECT_NE(errors.find("folder"), std::string::npos) << kind.name << ", folder: " << errors;

        // A sound file that sits outside the assets and is reached through a symlink is refused.
        fs::remove_all(Full(kind.path));
        std::ofstream(m_outside / file, std::ios::binary) << kind.sample;
        fs::create_symlink(m_outside / file, Full(kind.path));
        errors = kind.load(kind.path);
        if (std::string(kind.name) == "settings") {
            EXPECT_EQ(errors, "") << "the settings file may be a link to where the secrets are kept";
        } else {
            EXPECT_NE(errors.find(file), std::string::npos) << kind.name << ", symlink: " << errors;
            EXPECT_NE(errors.find("outside"), std::string::npos) << kind.name << ", symlink: " << errors;
        }

        // A name longer than the file system allows is a missing file, not an exception.
        if (std::string(kind.name) != "settings" && std::string(kind.name) != "sprite list") {
            const fs::path p(kind.path);
            const std::string tooLong =
                (p.parent_path() / (std::string(300, 'x') + p.extension().string())).string();
            errors = kind.load(tooLong);
            EXPECT_NE(errors.find(std::string(300, 'x')), std::string::npos)
                << kind.name << ", long name: " << errors;
        }

        // And once the file is sound again, it loads.
        fs::remove(Full(kind.path));
        Put(kind.path, kind.sample);
        EXPECT_EQ(kind.load(kind.path), "") << kind.name << ": a repaired file loads again";
    }
}

TEST_F(BadInput, ImagesAreOnlyPngOrJpegOfASaneSize) {
    // 18 bytes that another image format reads as a picture of 800 MB.
    const std::string tga = Bytes("\x89\x00\x0a\x1e\xf6\xf5\xd4\x47\xfb\x50\xff\x19\xff\x0f\x21\xff\x0f\x21");
    const std::vector<uint8_t> wide = Texture2D(9000, 1).EncodeToPNG();
    const std::vector<uint8_t> fine = Texture2D(64, 8).EncodeToPNG();
    // The same PNG with its first chunk after the header claiming 2 GB.
    std::string claiming(fine.begin(), fine.end());
    claiming.replace(33, 4, Bytes("\x7f\xff\x00\x00"));
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
        const char* says = "";
    } cases[] = {{"a tiny header asking for a huge picture", tga, false},
                 {"a chunk longer than the file", claiming, false, "runs past the end"},
                 {"a PNG wider than any texture", std::string(wide.begin(), wide.end()), false},
                 {"a PNG of sane size", std::string(fine.begin(), fine.end()), true}};
    for (const Case& c : cases) {
        std::string error;
        auto tex = Texture2D::Decode(c.bytes, "textures/Odd.png", &error);
        EXPECT_EQ(tex != nullptr, c.loads) << c.what;
        if (!c.loads) {
            EXPECT_NE(error.find("textures/Odd.png"), std::string::npos) << c.what << ": " << error;
            EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        }
    }
}

TEST_F(BadInput, AssetPathsThatLeaveTheAssetsAreRefused) {
    std::ofstream(m_outside / "secret.json") << R"({"objects": []})";
    const std::string absolute = (m_outside / "secret.json").string();
    const std::string up = fs::relative(m_outside / "secret.json", AssetPaths::Root()).string();
    ASSERT_EQ(up.rfind("..", 0), 0u) << up;
    for (const Kind& kind : Kinds()) {
        // Scene files are named by scene name (below); the settings file and sprite lists by no asset path.
        const std::string name = kind.name;
        if (name == "scene" || name == "settings" || name == "sprite list") continue;
        for (const std::string& path : {up, absolute, std::string("scenes/../../secret.json")}) {
            const std::string errors = kind.load(path);
            EXPECT_NE(errors.find("plain"), std::string::npos)
                << kind.name << " '" << path << "': " << errors;
        }
    }
    for (const std::string& name : {std::string("../secret"), std::string("..\\secret"), absolute}) {
        std::string error;
        EXPECT_EQ(ui::SpriteAtlas::Load(name, &error), nullptr) << name;
        EXPECT_NE(error.find("plain"), std::string::npos) << error;
    }
}

TEST_F(BadInput, SceneNamesThatLeaveTheScenesLoadNothing) {
    engine::testing::HeadlessWorld world({.quietConsole = true});
    Put("scenes/Broken.scene.json", "{\"objects\": [");
    for (const char* name : {"../prefabs/DebugLevelItem", "/etc/passwd", "Broken/../Broken", "a\\b", ""}) {
        m_errors.clear();
        EXPECT_EQ(SceneManager::LoadScene(name), nullptr) << name;
        EXPECT_NE(m_errors.find("not a plain name"), std::string::npos) << name << ": " << m_errors;
    }
    // A broken scene file loads as an empty scene, its error naming the file: the game goes on.
    m_errors.clear();
    Scene* broken = SceneManager::LoadScene("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_NE(m_errors.find("Broken.scene.json"), std::string::npos) << m_errors;
    // A scene file that is a symlink out of the assets is not read.
    Put("scenes/Elsewhere.scene.json", "");
    fs::remove(Full("scenes/Elsewhere.scene.json"));
    std::ofstream(m_outside / "Elsewhere.scene.json") << R"({"objects": [{"name": "Leaked"}]})";
    fs::create_symlink(m_outside / "Elsewhere.scene.json", Full("scenes/Elsewhere.scene.json"));
    m_errors.clear();
    ASSERT_NE(SceneManager::LoadScene("Elsewhere"), nullptr);
    EXPECT_NE(m_errors.find("outside"), std::string::npos) << m_errors;
    EXPECT_EQ(SceneObject::Find("Leaked"), nullptr);
}

}  // namespace
}  // namespace engine
