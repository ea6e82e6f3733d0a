/*
 * Drives the panels of the shipped UI scene and checks what is shown, raised and counted. A tap
 * reaches a panel's method, which raises a flow event; the game state follows, and panels show or
 * hide with it. Tests enter this path through a state change, a simulated click or a direct call
 * to the panel. Controller, event manager, save record and level manager are shared instances, so
 * cases within a test build on the state the previous one left. Counters animate over about 2 s,
 * so frames must be stepped before their final text can be read.
 */
#include <functional>
#include <map>

#include "engine/animation/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/EventManager.h"
#include "flow/GameConsts.h"
#include "flow/GameEvent.h"
#include "framework/GameLevelManager.h"
#include "framework/SceneChangeController.h"
#include "panels/UIGameLose.h"
#include "panels/UIGamePlaying.h"
#include "panels/UIGamePrepare.h"
#include "panels/UIGameResource.h"
#include "panels/UIGameShop.h"
#include "panels/UIGameWin.h"
#include "panels/UIGameWinNext.h"
#include "persistence/GameSaver.h"
#include "statemachine/GameController.h"
#include "tables/DICT_LEVEL.h"
#include "tests/panels/GameUiFixture.h"

namespace {

class UIPanels : public GameUiFixture {
protected:
    // Which of prepare, playing, win, lose, shop show now.
    std::vector<bool> Shown() const {
        // Panels are looked up with inactive objects included, so hidden ones are found too. Every
        // expected list in the tests relies on this order.
        return {Find<UIGamePrepare>()->IsShow(), Find<UIGamePlaying>()->IsShow(), Find<UIGameWin>()->IsShow(),
                Find<UIGameLose>()->IsShow(), Find<UIGameShop>()->IsShow()};
    }
    ObjItem* Item(int id) { return GameSaver::Instance()->Record()->bag.GetItem(id); }
    // Finds the counter by the item it displays and gives null if there is none. CounterText uses
    // the result unchecked, so ask it only for items that have a counter in the scene.
    UIGameResource* Counter(int id) {
        for (auto* c : engine::FindObjectsOfType<UIGameResource>(true))
            if (c->m_itemID == id) return c;
        return nullptr;
    }
    std::string CounterText(int id) { return Counter(id)->m_count->text(); }
    // Adding 0.5 rounds to the nearest frame, so 2.1 s gives 126 frames even if the float product
    // falls just below it.
    void Seconds(float s) { w.Step(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(UIPanels, EveryPanelStartsHiddenAndFollowsTheGameFlowEvents) {
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, false}));
    struct Case {
        EGameState state;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {EGameState::GamePrepare, {true, false, false, false, false}},
        {EGameState::GamePlaying, {false, true, false, false, false}},
        {EGameState::GameWin, {false, false, true, false, false}},
        {EGameState::GameLose, {false, false, false, true, false}},
        {EGameState::GamePrepare, {true, false, false, false, false}},
        // The shop opens over the prepare panel, which stays.
        {EGameState::Shop, {true, false, false, false, true}},
    };
    // The cases run on from one another, so each also checks that the panel of the state before
    // has gone. No frame is stepped in between: panels must follow within the ChangeState call.
    for (const Case& c : cases) {
        GameController::Instance()->ChangeState(c.state);
        EXPECT_EQ(Shown(), c.shown) << ToString(c.state);
    }
}

TEST_F(UIPanels, ButtonsMoveTheStateThroughTheEventSystem) {
    auto* game = GameController::Instance();
    game->GamePrepare();
    Click("Button_Shop");
    EXPECT_EQ(game->GameState(), EGameState::Shop);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, true}));
    Click("Button_CloseShop");
    EXPECT_EQ(game->GameState(), EGameState::GamePrepare);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false}));
    Click("Button_Start");
    EXPECT_EQ(game->GameState(), EGameState::GamePlaying);
    Click("Button_Win");
    EXPECT_EQ(game->GameState(), EGameState::GameWin);
    // Winning hid the playing panel, and Click needs its button on screen, so the state is set
    // back directly before the lose button is tried.
    game->GamePlaying();
    Click("Button_Lose");
    EXPECT_EQ(game->GameState(), EGameState::GameLose);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, false}));
}

// Next and Restart leave their panel on screen while the level loads: taps three frames apart.
TEST_F(UIPanels, ADoubleTapOnNextOrRestartStartsOneLevelChange) {
    // The order matters: Restart keeps level 3010101 current, so Next then moves from there to
    // 3010102. A second Next getting through would move on again and mark level 2 as passed.
    struct Case {
        EGameState state;
        const char* button;
        int current;  // the current level afterwards
    } cases[] = {{EGameState::GameLose, "Button_Restart", 3010101},
                 {EGameState::GameWin, "Button_Next", 3010102}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameController::Instance()->ChangeState(c.state);
        Click(c.button);
        w.Step();
        Click(c.button);
        ObjLevels& levels = GameSaver::Instance()->Record()->levels;
        EXPECT_EQ(levels.currentLevelID, c.current);
        EXPECT_NE(levels.GetLevel(3010102)->levelState, LevelState::Passed) << "level 2 was not played";
        // A change asked for while another is running waits in a queue, so the level ID alone
        // would not reveal a repeated Restart.
        EXPECT_EQ(SceneChangeController::Instance()->QueuedChanges(), 0u)
            << "no second change behind the first";
        // The next case starts from the UI scene the change loads again.
        for (int i = 0; i < 600 && SceneChangeController::Instance()->IsChanging(); ++i)
            w.Step();
        // The change gets up to 600 frames, 10 s; going on while it still runs would make the next
        // case tap in a scene about to be replaced.
        ASSERT_FALSE(SceneChangeController::Instance()->IsChanging());
    }
}

// The panels that hide at once guard the same way: a second call before they are shown again is inert.
TEST_F(UIPanels, AStateChangingButtonActsOncePerShowing) {
    // Counts what reaches the event manager, which shows repeated taps that leave the state
    // looking the same.
    std::map<int, int> raised;  // event key -> times
    for (EEventType key : {EEventType::Game_Prepare, EEventType::Game_Playing, EEventType::Game_Win,
                           EEventType::Game_Lose, EEventType::System_Shop})
        EventManager::Instance()->AddListener(key, EventHandle([&raised](IEvent& e) {
                                                  ++raised[e.GetKey()];
                                                  return true;
                                              }));
    struct Case {
        EGameState shownIn;
        std::function<void()> tap;
        EEventType raises;
    } cases[] = {
        {EGameState::GamePrepare, [] { Find<UIGamePrepare>()->StartGame(); }, EEventType::Game_Playing},
        {EGameState::GamePrepare, [] { Find<UIGamePrepare>()->OpenShop(); }, EEventType::System_Shop},
        {EGameState::Shop, [] { Find<UIGameShop>()->CloseShop(); }, EEventType::Game_Prepare},
        {EGameState::GamePlaying, [] { Find<UIGamePlaying>()->Win(); }, EEventType::Game_Win},
        {EGameState::GamePlaying, [] { Find<UIGamePlaying>()->Lose(); }, EEventType::Game_Lose},
    };
    for (const Case& c : cases) {
        // Showing the panel is what arms its buttons again, so each case enters its state afresh,
        // even when two cases in a row use the same panel.
        GameController::Instance()->ChangeState(c.shownIn);
        // Cleared after the state change, so events raised on entering the state are not counted
        // as the button's.
        raised.clear();
        c.tap();
        // The panel's method is called directly because the first tap hides the panel, and Click
        // would then fail to find the button on screen.
        c.tap();
        // The map yields 0 for an event that never came, so a dead button fails here just as a
        // doubled one does.
        EXPECT_EQ(raised[static_cast<int>(c.raises)], 1) << ToString(c.shownIn);
    }
    GameController::Instance()->ChangeState(EGameState::GamePlaying);
    raised.clear();
    Find<UIGamePlaying>()->Win();
    EXPECT_EQ(raised[static_cast<int>(EEventType::Game_Win)], 1) << "shown again, the button acts again";
}

TEST_F(UIPanels, CoinButtonsChangeTheBagAndReducingBelowTheAmountDoesNothing) {
    std::vector<std::pair<int, int>> events;  // key, new count
    for (EEventType key : {EEventType::Logic_AddItem, EEventType::Logic_ReduceItem})
        EventManager::Instance()->AddListener(key, EventHandle([&events](IEvent& e) {
                                                  // The first parameter must hold an int, the count
                                                  // after the change; any_cast throws for another
                                                  // type.
                                                  events.emplace_back(e.GetKey(),
                                                                      std::any_cast<int>(e.GetParam1()));
                                                  return true;
                                              }));
    GameController::Instance()->GamePlaying();
    ASSERT_EQ(Item(GameConsts::Coin)->count, 100);
    // The button takes 500, as the later step from 2100 to 1600 shows, and the bag holds 100, so
    // the whole request is refused instead of emptying the bag.
    Click("Button_ReduceCoin");
    EXPECT_EQ(Item(GameConsts::Coin)->count, 100);
    EXPECT_TRUE(events.empty());
    // Longer than a counter's 2 s animation. The text must still be "100" without a plus sign,
    // which shows that no animation ran.
    Seconds(2.5f);
    EXPECT_EQ(CounterText(GameConsts::Coin), "100");

    Click("Button_AddCoin");
    Click("Button_ReduceCoin");
    EXPECT_EQ(Item(GameConsts::Coin)->count, 1600);
    const int add = static_cast<int>(EEventType::Logic_AddItem),
              reduce = static_cast<int>(EEventType::Logic_ReduceItem);
    // 100 + 2000 = 2100, then 2100 - 500 = 1600. The refused first tap must leave no entry, and
    // each accepted one exactly one, in order.
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{add, 2100}, {reduce, 1600}}));
}

TEST_F(UIPanels, CounterAnimatesFromWhatItShowsToItsOwnItemsCount) {
    // A counter starts with the bare number; the plus sign appears once an animation has written
    // the text.
    EXPECT_EQ(CounterText(GameConsts::Coin), "100");
    EXPECT_EQ(CounterText(GameConsts::Diamond), "5");
    Item(GameConsts::Coin)->Add(2000);
    Seconds(1.0f);
    const std::string mid = CounterText(GameConsts::Coin);
    // The sign is checked first because the number is read from the second character on.
    ASSERT_EQ(mid[0], '+');
    const int shownMid = std::stoi(mid.substr(1));
    EXPECT_GT(shownMid, 100);
    EXPECT_LT(shownMid, 2100);
    // A second change within the 2 s starts from the number shown, not from the new count.
    Item(GameConsts::Coin)->Add(1000);
    w.Step();
    const int shownAfter = std::stoi(CounterText(GameConsts::Coin).substr(1));
    // One frame after the second change the number may neither fall back towards 100 nor jump to
    // the new total: 100 + 2000 + 1000 = 3100.
    EXPECT_GE(shownAfter, shownMid);
    EXPECT_LT(shownAfter, 3100);
    Seconds(2.1f);
    EXPECT_EQ(CounterText(GameConsts::Coin), "+3100");
    // The second change must also have ended the first animation, not left it running beside its
    // own.
    EXPECT_EQ(engine::Tween::ActiveCount(), 0);
    // Other items' changes leave the counter alone; the diamond counter follows its own.
    EXPECT_EQ(CounterText(GameConsts::Diamond), "5");
    Item(GameConsts::Diamond)->Add(7);
    Seconds(2.1f);
    EXPECT_EQ(CounterText(GameConsts::Diamond), "+12");
    EXPECT_EQ(CounterText(GameConsts::Coin), "+3100");
    EXPECT_GT(Logged("aaaaaaaa "), 0);
}

// The shipped counters keep a seven-digit count whole on one line (it shrank to "+1201" before).
TEST_F(UIPanels, CounterShowsEverySevenDigitCountWhole) {
    // With the plus sign these are seven and eight characters, the second being the largest
    // seven-digit count.
    for (const int count : {120100, 9999999}) {
        ObjItem* coin = Item(GameConsts::Coin);
        // Adds only the difference, since the bag keeps its count between cases: 120000 on top of
        // 100 first, then 9879899 on top of 120100.
        coin->Add(count - coin->count);
        Seconds(2.1f);
        const engine::ui::Text* text = Counter(GameConsts::Coin)->m_count.get();
        const std::string shown = "+" + std::to_string(count);
        ASSERT_EQ(text->text(), shown);
        // The text string can be complete while the drawn line is cut, so the layout is checked as
        // well: one glyph per character, on one line, within the box.
        const engine::ui::TextLayoutResult drawn = text->Layout();
        EXPECT_EQ(drawn.lineCount(), 1) << shown;
        EXPECT_EQ(drawn.glyphs.size(), shown.size()) << shown << ": every digit drawn";
        EXPECT_LE(drawn.width, text->rectTransform()->rect().width + 0.01f) << shown;
    }
}

TEST_F(UIPanels, PanelWithoutRootWarnsAndStillAnswersTrue) {
    // A component added to an empty object has no root assigned, which the panels of the scene do
    // have. Show and Hide must still return true, while IsShow stays false.
    auto* panel = w.Create("Bare")->AddComponent<UIGameWin>();
    GameEvent evt(EEventType::Game_Win);
    EXPECT_TRUE(panel->Show(evt));
    EXPECT_TRUE(panel->Hide(evt));
    EXPECT_FALSE(panel->IsShow());
    // The two calls together leave two warnings that differ in their tag, each logged once.
    EXPECT_EQ(Logged("[Brelko] ui root is null!"), 1);
    EXPECT_EQ(Logged("[UIBase] ui root is null!"), 1);
}

// After the last level the next button loads that level again: the card must say so, not promise a
// next level.
TEST_F(UIPanels, WinCardSaysWhatNextDoesOnTheLastLevel) {
    // The first level comes up again after the last one to show that the card's texts are written
    // anew each time, and that "Play again" does not stick.
    struct Case {
        int levelID;
        const char* sub;
        const char* button;
    };
    const Case cases[] = {{3010101, "You win! 下一关等着你", "下一关 Next"},
                          {3010105, "全部通关! All levels done", "再玩一次 Play again"},
                          {3010101, "You win! 下一关等着你", "下一关 Next"}};
    auto* next = Find<UIGameWinNext>();
    ASSERT_TRUE(next);
    for (const Case& c : cases) {
        const LEVEL_DATA* row = DICT_LEVEL::Para().Find(c.levelID);
        ASSERT_TRUE(row) << c.levelID;
        // The current level is set before the win state is entered, because the card picks its
        // texts from it when shown. A copy of the row is used, so the shared pointer owns its own
        // data and not the table's.
        GameLevelManager::Instance()->m_currentLevel = std::make_shared<LEVEL_DATA>(*row);
        GameController::Instance()->ChangeState(EGameState::GameWin);
        EXPECT_EQ(next->m_subTxt->text(), c.sub) << c.levelID;
        EXPECT_EQ(next->m_nextTxt->text(), c.button) << c.levelID;
        // Leaves the win state so that the next case really shows the card again.
        GameController::Instance()->ChangeState(EGameState::GamePlaying);
    }
}

}  // namespace
