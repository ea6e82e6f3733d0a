/*
 * Follows a level from the id asked for, through the table row and the scene change, to the
 * prepare entry that runs once its scene is up. LoadLevel sets the current level at once, but the
 * scenes change over several frames, so tests call Finish() before looking at scenes or prepares.
 * The save record supplies the current level id for LoadCurrentLevel and UnlockLevel and is edited
 * directly to set up a case. Tests that override the level table reset it themselves.
 */
#include "framework/GameLevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"
#include "foundation/Debugger.h"
#include "framework/SceneChangeController.h"
#include "persistence/GameSaver.h"
#include "tables/DICT_LEVEL.h"
#include "tables/DataLoader.h"
#include "tables/LEVEL.h"

namespace {

using Lines = std::vector<std::string>;

// A world that starts in "Sandbox", with the log lines (time prefix removed) and every call of the
// prepare entry recorded.
class LevelFixture : public ::testing::Test {
protected:
    // Both switches are on so that lines of every level reach the listener and can be counted.
    void SetUp() override {
        BK::Debugger::SetSwitches(true, true);
        m_listener = Listener([this](const std::string& m, const std::string&, engine::LogType) {
            // Cuts the time prefix at the first "]: ", so "[12:00:00.000]: [Brelko] x" is stored
            // as "[Brelko] x". A message without that mark, such as an exception, is kept whole.
            const size_t at = m.find("]: ");
            lines.push_back(at == std::string::npos ? m : m.substr(at + 3));
        });
        engine::Application::logMessageReceived.Add(m_listener);
        // The state machine sits above this library and plugs its prepare entry in; here it records.
        s_prepares = &prepares;
        // The entry is a plain function pointer, so the lambda cannot capture and reaches the list
        // through the static s_prepares. exchange keeps the previous entry for TearDown.
        m_hooked = std::exchange(GameLevelManager::s_gamePrepare, [] {
            s_prepares->push_back(engine::SceneManager::GetActiveScene()->name() + "/" +
                                  Levels()->GetCurLevelName());
        });
        engine::SceneManager::LoadScene("Sandbox");
    }
    // The entry, the log event and the switches are static and outlive the fixture. Leaving them
    // in place would let a later log line or level load reach members that no longer exist.
    void TearDown() override {
        GameLevelManager::s_gamePrepare = m_hooked;
        engine::Application::logMessageReceived.Remove(m_listener);
        BK::Debugger::SetSwitches(false, true);
    }
    static GameLevelManager* Levels() { return GameLevelManager::Instance(); }
    // Returns a reference into the live record, so writes through it are what the manager reads
    // next.
    static ObjLevels& Saved() { return GameSaver::Instance()->Record()->levels; }
    Lines Scenes() const {
        Lines out;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            out.push_back(engine::SceneManager::GetSceneAt(i)->name());
        return out;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    void Finish() {
        // Gives up after 600 steps. A failed ASSERT leaves only this helper, so the calling test
        // still runs its remaining checks.
        ASSERT_TRUE(w.StepUntil([] { return !SceneChangeController::Instance()->IsChanging(); }, 600));
    }

    using Listener = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>;
    // Declared first, so the world is built before the recorders below and destroyed after them.
    engine::testing::HeadlessWorld w{{.quietConsole = true, .createScene = false}};
    Lines lines;
    Lines prepares;  // every prepare: the active scene / the current level's name at that moment
    Listener m_listener;
    void (*m_hooked)() = nullptr;
    static inline Lines* s_prepares = nullptr;
};

TEST_F(LevelFixture, LoadLevelNamesTheLevelAtOnceThenPreparesInItsSceneBesideTheUI) {
    Levels()->LoadLevel(3010102);
    EXPECT_EQ(Levels()->GetCurLevelName(), "Level 2") << "the level being loaded is current already";
    EXPECT_EQ(Levels()->GetCurLevelIdx(), 2);
    // Prepare must wait for the scene; running it at the call would record "Sandbox" as the active
    // scene.
    EXPECT_TRUE(prepares.empty());
    Finish();
    EXPECT_EQ(Scenes(), (Lines{"Level_2", "GameUI"}));
    EXPECT_EQ(prepares, (Lines{"Level_2/Level 2"}));
    EXPECT_EQ(Count("[Brelko] 加载Level_2场景成功"), 1);
}

TEST_F(LevelFixture, AnUnknownIdClearsTheCurrentLevelAndKeepsTheScenes) {
    Levels()->LoadLevel(3010101);
    Finish();
    Levels()->LoadLevel(3019999);
    EXPECT_EQ(Count("[Brelko] 没有这一关 id=3019999"), 1);
    EXPECT_FALSE(SceneChangeController::Instance()->IsChanging());
    EXPECT_EQ(Levels()->m_currentLevel, nullptr);
    EXPECT_EQ(Levels()->GetCurLevelName(), "无");
    EXPECT_EQ(Levels()->GetCurLevelIdx(), 0);
    // Extra steps would bring to light a scene change that had been started in spite of the
    // unknown id.
    w.Step(5);
    EXPECT_EQ(Scenes(), (Lines{"Level_1", "GameUI"}));
    // The single entry comes from the first load; the refused id adds none.
    EXPECT_EQ(prepares.size(), 1u);
}

TEST_F(LevelFixture, LoadCurrentLevelLoadsTheLevelTheSaveNames) {
    Saved().currentLevelID = 3010103;
    Levels()->LoadCurrentLevel();
    Finish();
    EXPECT_EQ(Scenes(), (Lines{"Level_3", "GameUI"}));
    EXPECT_EQ(prepares, (Lines{"Level_3/Level 3"}));
}

// A save naming a level the table no longer holds left the game on the empty start-up scene.
TEST_F(LevelFixture, ASavedLevelTheTableDoesNotHoldFallsBackToTheFirstKeepingTheRest) {
    Saved().currentLevelID = 3019999;
    // Marks a level other than the current one, so a fallback that replaced the whole record would
    // be noticed.
    Saved().GetLevel(3010102)->levelState = LevelState::Passed;
    Levels()->LoadCurrentLevel();
    Finish();
    EXPECT_EQ(Scenes(), (Lines{"Level_1", "GameUI"}));
    EXPECT_EQ(prepares, (Lines{"Level_1/Level 1"}));
    EXPECT_EQ(Saved().currentLevelID, 3010101);
    EXPECT_EQ(Saved().GetLevel(3010102)->levelState, LevelState::Passed) << "the rest of the record is kept";
    EXPECT_EQ(Count("[Brelko] the saved current level 3019999 is not in the level table; going on from its "
                    "first level 3010101"),
              1);
    // The id is checked before LoadLevel is called, so LoadLevel's own message for an unknown id
    // must not appear.
    EXPECT_EQ(Count("[Brelko] 没有这一关 id=3019999"), 0);
}

TEST_F(LevelFixture, AnEmptyLevelTableLoadsNothingAndSaysSo) {
    Saved().currentLevelID = 3010101;
    DICT_LEVEL::Override(std::make_shared<LEVEL>());
    Levels()->LoadCurrentLevel();
    // The override stays until it is reset, and later tests need the real table.
    DICT_LEVEL::Reset();
    EXPECT_FALSE(SceneChangeController::Instance()->IsChanging());
    EXPECT_EQ(Count("[Brelko] the level table holds no level; saved current level 3010101 not loaded"), 1);
}

TEST_F(LevelFixture, UnlockLevelPassesWithScoreZeroAndLoadsTheNextLevel) {
    // Sets a best score first, so that the later pass with score 0 shows the two values apart:
    // score falls to 0, bestScore stays 40.
    Saved().GetLevel(3010101)->UpdateScore(40);
    Levels()->LoadLevel(3010101);
    Finish();
    Levels()->UnlockLevel();
    Finish();
    const ObjLevelRecord* passed = Saved().GetLevel(3010101);
    EXPECT_EQ(passed->score, 0);
    EXPECT_EQ(passed->bestScore, 40);
    EXPECT_EQ(passed->levelState, LevelState::Passed);
    EXPECT_EQ(Saved().currentLevelID, 3010102);
    EXPECT_EQ(Saved().GetLevel(3010102)->levelState, LevelState::Unlock);
    EXPECT_EQ(Scenes(), (Lines{"Level_2", "GameUI"}));
    EXPECT_EQ(prepares.back(), "Level_2/Level 2");
}

TEST_F(LevelFixture, GoingOnFromTheLastLevelLoadsItAgainEachTime) {
    // Only the save is set and no level is loaded beforehand, so going on works from the saved id.
    Saved().currentLevelID = 3010105;
    for (int i = 0; i < 2; ++i) {
        Levels()->UnlockLevel();
        Finish();
        EXPECT_EQ(Scenes(), (Lines{"Level_5", "GameUI"}));
    }
    EXPECT_EQ(Saved().currentLevelID, 3010105);
    EXPECT_EQ(Count("[Brelko] 这是最后一关 3010105"), 2);
    // Two entries show a full reload on each pass, even though the second one starts with Level_5
    // already loaded.
    EXPECT_EQ(prepares, (Lines{"Level_5/Level 5", "Level_5/Level 5"}));
}

TEST_F(LevelFixture, OfTwoChangesAskedForTogetherOnlyTheLastPrepares) {
    // A row whose scene the game does not hold: its change is refused.
    auto table = std::make_shared<LEVEL>(*DataLoader::Load<LEVEL>());
    // Edits a copy of the row, so level 3010102, which the first case loads, keeps its own scene
    // and name.
    auto broken = std::make_shared<LEVEL_DATA>(*table->Para.At(3010102));
    broken->ID = 3010199;
    broken->NAME = "Broken";
    broken->SCENE = "Level_Missing";
    table->Para.Add(3010199, broken);
    DICT_LEVEL::Override(table);
    struct Case {
        int second;              // the id asked for while the first change runs
        Lines scenes;            // loaded at the end
        Lines prepares;          // every Game_Prepare: active scene / current level name
        const char* loadedLine;  // the one success line
    };
    const Case cases[] = {
        {3010102, {"Level_2", "GameUI"}, {"Level_2/Level 2"}, "[Brelko] 加载Level_2场景成功"},
        // An unknown id starts no change: the running one is still the last and prepares.
        {3019999, {"Level_1", "GameUI"}, {"Level_1/无"}, "[Brelko] 加载Level_1场景成功"},
        // A refused change leaves the running one last and its level current.
        {3010199, {"Level_1", "GameUI"}, {"Level_1/Level 1"}, "[Brelko] 加载Level_1场景成功"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        lines.clear();
        prepares.clear();
        Levels()->LoadLevel(3010101);
        // Two steps put the first change under way but not to its end, so the second request
        // arrives in the middle of it.
        w.Step(2);
        Levels()->LoadLevel(c.second);
        Finish();
        EXPECT_EQ(Scenes(), c.scenes);
        EXPECT_EQ(prepares, c.prepares);
        EXPECT_EQ(Count(c.loadedLine), 1);
        // Counts success lines for any scene, so a replaced change that still reported its own
        // scene would make this two.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("场景成功") != std::string::npos; }),
                  1);
    }
    DICT_LEVEL::Reset();
}

}  // namespace
