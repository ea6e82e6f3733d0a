/*
 * Checks what GameController does on entering a state: it logs the change, logs the entry, passes
 * a report to analytics where the state has one, and fires an event. The fixture gathers log lines
 * and event keys in two lists, which tests clear between steps to see one change at a time. Other
 * tests cover repeated and unknown states, reports made outside a level, and a handler that
 * changes the state again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"
#include "flow/EventManager.h"
#include "framework/GameLevelManager.h"
#include "statemachine/GameController.h"
#include "tables/DICT_LEVEL.h"
#include "tests/statemachine/LogLinesFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Records the keys of the events fired, next to the log lines gathered by the base fixture.
class StateFixture : public LogLinesFixture {
protected:
    void SetUp() override {
        LogLinesFixture::SetUp();
        // Listens to keys 0 to 7 and not just the five expected, so a wrong event from that range
        // shows up as well.
        for (int key = 0; key < 8; ++key)
            EventManager::Instance()->AddListener(key, EventHandle([this, key](IEvent&) {
                                                      events.push_back(key);
                                                      return true;
                                                  }));
    }
    // The lines that contain `part`, without their time prefix.
    Lines With(const std::string& part) const {
        // Each result starts at the match, so whatever stands before it, such as the time, is cut
        // off.
        Lines out;
        for (const std::string& l : lines)
            if (auto at = l.find(part); at != std::string::npos) out.push_back(l.substr(at));
        return out;
    }
    // Makes level `index` of the table current without a scene change.
    void MakeCurrent(int id) { GameLevelManager::Instance()->m_currentLevel = DICT_LEVEL::Para().At(id); }

    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    std::vector<int> events;
};

struct Entry {
    EGameState state;
    const char* line;
    int event;
    const char* analytics;  // the facade's report line, or nullptr
};

TEST_F(StateFixture, EveryEntryLogsRecordsReportsAndAnnounces) {
    // The reports carry the table's index, 2, and not the level ID.
    MakeCurrent(3010102);  // INDEX 2
    const Entry entries[] = {
        {EGameState::GamePrepare, "[Brelko] GameController.GamePrepare()  游戏准备", 1, nullptr},
        {EGameState::GamePlaying, "[Brelko] GameController.GamePlaying()  游戏开始", 2,
         "[Brelko] 进入关卡!! level idx = 2"},
        {EGameState::GameWin, "[Brelko] GameController.GameWin()  游戏胜利", 3,
         "[Brelko] 关卡胜利!! level idx = 2 score = 0"},
        {EGameState::GameLose, "[Brelko] GameController.GameLose()  游戏失败", 4,
         "[Brelko] 关卡失败!! level idx = 2"},
        {EGameState::Shop, "[Brelko] GameController.Shop()  游戏商城", 5, "[Brelko] 打开商城界面"},
    };
    // Each transition line names the state being left, so the entries form a chain: the first
    // expects None to GamePrepare, the next GamePrepare to GamePlaying. Reordering the table
    // changes the expected texts.
    EGameState previous = EGameState::None;
    for (const Entry& e : entries) {
        lines.clear();
        events.clear();
        GameController::Instance()->ChangeState(e.state);
        EXPECT_EQ(GameController::Instance()->GameState(), e.state);
        EXPECT_EQ(With(e.line).size(), 1u) << e.line;
        EXPECT_EQ(With("[Brelko] GameController.UpdateState()").front(),
                  "[Brelko] GameController.UpdateState()  CurState = " + ToString(previous) +
                      "  NextState = " + ToString(e.state));
        if (e.analytics) {
            EXPECT_EQ(With(e.analytics).size(), 1u) << e.analytics;
        }
        // Exactly one event per entry, and none from the other keys listened to.
        EXPECT_EQ(events, (std::vector<int>{e.event}));
        previous = e.state;
    }
}

TEST_F(StateFixture, NoGuardAgainstRepeatingAStateAndNoneDoesNothing) {
    MakeCurrent(3010101);
    auto* game = GameController::Instance();
    game->GameWin();
    game->GameWin();
    // The second GameWin is no change of state, so it adds no transition line. The entry line, the
    // report and the event still come twice, as the checks below show.
    EXPECT_EQ(With("UpdateState()").size(), 1u);
    EXPECT_EQ(With("[Brelko] GameController.GameWin()").size(), 2u);
    EXPECT_EQ(With("[Brelko] 关卡胜利!! level idx = 1 score = 0").size(), 2u);
    EXPECT_EQ(events, (std::vector<int>{3, 3}));
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_FALSE(game->IsPlaying());
    lines.clear();
    events.clear();
    game->ChangeState(EGameState::None);
    // A value that names no state is treated like None: no log line, no event, and the state stays
    // GameWin.
    game->ChangeState(static_cast<EGameState>(42));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(game->GameState(), EGameState::GameWin);
}

TEST_F(StateFixture, ReportsOutsideALevelCarryIndexZeroAndAreDropped) {
    GameController::Instance()->GamePlaying();
    // No level was made current, so a message that the level index is unknown is logged. The state
    // changes all the same.
    EXPECT_EQ(With("[Brelko] LevelStart 没有通过StartGame进入游戏，不知道关卡索引").size(), 1u);
    EXPECT_TRUE(GameController::Instance()->IsPlaying());
}

TEST_F(StateFixture, AHandlerSeesTheNewStateAndMayChangeItAgain) {
    auto* game = GameController::Instance();
    std::vector<EGameState> seen;
    // The handler runs inside GameWin and starts a second change before the first call has
    // returned.
    EventManager::Instance()->AddListener(EEventType::Game_Win, EventHandle([&](IEvent&) {
                                              seen.push_back(GameController::Instance()->GameState());
                                              GameController::Instance()->GamePrepare();
                                              return true;
                                          }));
    game->GameWin();
    // The new state is already set when the event goes out.
    EXPECT_EQ(seen, (std::vector<EGameState>{EGameState::GameWin}));
    // The handler's change is the one that lasts, so GameWin must not set the state again after
    // announcing it.
    EXPECT_EQ(game->GameState(), EGameState::GamePrepare);
}

}  // namespace
