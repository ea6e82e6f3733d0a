/*
 * Runs the game in a headless world and checks where start-up leaves it, through the start-up
 * scene and without it. Each test builds its own world, loads a level or adds the start-up
 * component, and steps frames before it looks at the result. The outcome is read from global state
 * (scene list, singletons, SetupGame::IsStart), from the log stream and from files under the
 * world's data path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Settings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/GameLevelManager.h"
#include "statemachine/GameController.h"
#include "statemachine/SetupGame.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, not as an error, so callers must look for
// text they expect to find.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> out;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        out.push_back(engine::SceneManager::GetSceneAt(i)->name());
    return out;
}

// The world is made without its own scene, so the exact scene list below holds only what start-up
// loaded.
TEST(Startup, AFreshStartEndsInTheFirstLevelReadyToPlay) {
    engine::testing::HeadlessWorld w({.quietConsole = true, .createScene = false});
    ASSERT_NE(engine::SceneManager::LoadScene("Startup"), nullptr);
    w.Step(300);

    EXPECT_TRUE(SetupGame::IsStart);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Level_1", "GameUI"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Level_1");
    ASSERT_NE(engine::FindObjectOfType<GameController>(), nullptr);
    EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GamePrepare);
    ASSERT_TRUE(GameLevelManager::Instance()->m_currentLevel);
    EXPECT_EQ(GameLevelManager::Instance()->m_currentLevel->ID, 3010101);
    EXPECT_NE(engine::SceneObject::Find("_AppObject"), nullptr)
        << "the root object survives the scene change";
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);

    const fs::path data = w.dataPath();
    EXPECT_FALSE(fs::exists(data / "SaveData_1")) << "nothing is saved before the run ends";
    const std::string log = ReadFile(data / "Debug.log");
    const char* order[] = {"[Brelko] 游戏开始!!", "[orn] PellumInterface.Init()",
                           "[Brelko] GameController.GamePrepare()  游戏准备"};
    size_t last = 0;
    // Each search starts at the beginning of the log and finds the first occurrence; a position
    // before the previous line's means the steps ran out of order.
    for (const char* line : order) {
        const size_t at = log.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_GE(at, last) << line;
        last = at;
    }
    EXPECT_TRUE(fs::is_directory(data / "analytics"));
    EXPECT_NE(
        log.find("[Brelko] 添加数据分析SDK：SocialSDK, SDK ID：" + *engine::Settings::Get("SocialAppID")),
        std::string::npos);

    // The save files appear only on quitting, so this must come after the check that none exist
    // and before the checks that they do.
    w.Quit();
    EXPECT_TRUE(fs::exists(data / "SaveData_1")) << "quitting saves";
    EXPECT_TRUE(fs::exists(data / "SaveData_1_BackUp"));
    const std::optional<std::string> password = engine::Settings::Get("SaveStorePassword");
    ASSERT_TRUE(password && !password->empty());
    // The log is read again here, so lines written while quitting are searched too.
    EXPECT_EQ(ReadFile(data / "Debug.log").find(*password), std::string::npos);
}

TEST(Startup, WithoutTheRootObjectOnlyAnErrorIsLogged) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    std::vector<std::string> errors;
    auto l = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>(
        [&](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    // The listener holds a reference to the local error list, so it is removed again before the
    // list goes out of scope.
    engine::Application::logMessageReceived.Add(l);
    w.Create("NotTheRoot")->AddComponent<SetupGame>();
    w.Step(30);
    engine::Application::logMessageReceived.Remove(l);
    // The flag is set even when start-up gives up, so it doesn't tell whether the game is running.
    EXPECT_TRUE(SetupGame::IsStart);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[Brelko] Game Obj _AppObject is not exist! Exit this game"), std::string::npos);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Test"}));
    EXPECT_EQ(engine::FindObjectOfType<GameLevelManager>(), nullptr);
}

// The level manager sits below the state machine and reaches it through a hook set while the program
// starts, so a level loaded without the start-up scene (the debug level list) still ends in prepare.
TEST(Startup, ALevelLoadedWithoutTheStartupEndsInPrepareToo) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    GameLevelManager::Instance()->LoadLevel(3010101);
    w.Step(300);
    // Shows that prepare was reached without SetupGame having set its flag.
    EXPECT_FALSE(SetupGame::IsStart);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Level_1");
    ASSERT_NE(engine::FindObjectOfType<GameController>(), nullptr);
    EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GamePrepare);
}

}  // namespace
