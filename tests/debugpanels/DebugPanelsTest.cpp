/*
 * Drives the testers' debug panels through their buttons in a headless game and checks what they
 * change: tunables and their stored overrides, the camera view, the current level, the game state
 * and the joystick. The fixture adds a main camera and a level's DataConfig, then puts the game in
 * its prepare state. Helpers click down through the drawer, the debug menu and the data-config
 * button in that order, because the later buttons sit behind the earlier ones. Row and Modify work
 * on the shared data-config panel, so it has to be opened before they are called.
 */
#include "debugpanels/Button_Debug.h"
#include "debugpanels/Panel_DataConfig.h"
#include "debugpanels/UIDebug.h"
#include "debugpanels/UIDebugExtend.h"
#include "debugpanels/UIDebugInfo.h"
#include "debugpanels/UIDebugLevelItem.h"
#include "debugpanels/UIDebugPlaying.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "flow/FPS.h"
#include "flow/GameConsts.h"
#include "framework/GameLevelManager.h"
#include "framework/JoyStick.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "persistence/GameSaver.h"
#include "statemachine/GameController.h"
#include "tests/panels/GameUiFixture.h"

namespace {

using PanelDebugCode::Panel_DataConfig;

class DebugPanels : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        auto* main = w.Create("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<engine::Camera>();
        config = w.Create("Level")->AddComponent<Huewave::DataConfig>();
        // A frame runs with the camera and the config in place before the game enters its prepare
        // state, where the level list is shown.
        w.Step();
        GameController::Instance()->GamePrepare();
    }
    // The testers' drawer, opened as a tester opens it: the one Debug control a player sees.
    void OpenTools() {
        // Clicks only when the drawer is closed, so a test may call this again, as reopening the
        // data-config panel does.
        if (!Find<UIDebug>()->m_debugPanel->activeSelf()) Click("Button_DebugTools");
    }
    void OpenDataConfig() {
        OpenTools();
        Click("Button_DebugMenu");
        Click("Button_DataConfig");
    }
    // The data-config row of the named tunable.
    engine::Transform* Row(const std::string& name) {
        Panel_DataConfig* panel = Panel_DataConfig::GetInstance();
        // An entry's index in m_arrData is also its row number. A name that is not found fails the
        // test without stopping it, so callers must check for null.
        for (size_t i = 0; i < panel->m_arrData.size(); ++i)
            if (panel->m_arrData[i].GetName() == name) return panel->RowOf(static_cast<int>(i));
        ADD_FAILURE() << "no row for " << name;
        return nullptr;
    }
    // Types `text` into the row's box and presses its modify button.
    void Modify(const std::string& name, const std::string& text) {
        engine::Transform* row = Row(name);
        // ASSERT_TRUE leaves just this helper, not the calling test, which goes on with its own
        // checks.
        ASSERT_TRUE(row) << name;
        row->Find("InputField_Value")->gameObject()->GetComponent<engine::ui::InputField>()->SetText(text);
        row->Find("Button_Modify")->gameObject()->GetComponent<engine::ui::Button>()->Press();
    }
    Huewave::DataConfig* config = nullptr;
};

TEST_F(DebugPanels, DataConfigPanelIsMadeOnceWithOneRowPerTunable) {
    OpenDataConfig();
    Panel_DataConfig* panel = Panel_DataConfig::GetInstance();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->m_Node_Content->gameObject()->activeSelf());
    EXPECT_FALSE(Find<Button_Debug>()->m_Panel_Debug->activeSelf());  // the debug panel closed
    // Taken at the first opening and compared after the second, to show that reopening adds no
    // rows.
    const size_t rows = panel->m_arrData.size();
    ASSERT_TRUE(panel->m_ListView_List);
    ASSERT_TRUE(panel->m_ListView_List->m_Node_Context);
    ASSERT_EQ(panel->m_ListView_List->m_Node_Context->childCount(), static_cast<int>(rows));
    EXPECT_EQ(rows, engine::FieldNames(*config).size());
    EXPECT_EQ(
        Row("playerSpeedForward")->Find("Text_Name")->gameObject()->GetComponent<engine::ui::Text>()->text(),
        "playerSpeedForward");
    EXPECT_EQ(Row("roadWidth")
                  ->Find("InputField_Value")
                  ->gameObject()
                  ->GetComponent<engine::ui::InputField>()
                  ->text(),
              "4");
    Click("Button_Close");  // the data-config panel's own
    EXPECT_FALSE(panel->m_Node_Content->gameObject()->activeSelf());
    OpenDataConfig();
    EXPECT_EQ(engine::FindObjectsOfType<Panel_DataConfig>(true).size(), 1u);
    EXPECT_EQ(panel->m_ListView_List->m_Node_Context->childCount(), static_cast<int>(rows));
    EXPECT_TRUE(panel->m_Node_Content->gameObject()->activeSelf());
}

TEST_F(DebugPanels, ModifyStoresParsedNumbersLettersAsZeroAndOtherKindsNothing) {
    OpenDataConfig();
    Modify("roadWidth", "6.5");
    EXPECT_FLOAT_EQ(config->roadWidth, 6.5f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("DebugProp_roadWidth", -1), 6.5f);
    Modify("playerSpeedForward", "fast");
    // Unreadable text writes 0 over the speed instead of leaving the old value, and that 0 is
    // stored as an override as well.
    EXPECT_EQ(config->playerSpeedForward, 0);
    EXPECT_TRUE(engine::Prefs::HasKey("DebugProp_playerSpeedForward"));
    EXPECT_EQ(engine::Prefs::GetFloat("DebugProp_playerSpeedForward", -1), 0);
    // Copied before the edit: the colours have a row with a modify button, yet pressing it may
    // change neither them nor the store.
    const auto colours = config->brushColor;
    Modify("brushColor", "1");
    EXPECT_EQ(config->brushColor, colours);
    EXPECT_FALSE(engine::Prefs::HasKey("DebugProp_brushColor"));
}

TEST_F(DebugPanels, ClearingDropsTheOverridesButKeepsTheValues) {
    OpenDataConfig();
    Modify("roadWidth", "6.5");
    Click("Button_ClearPrefs");
    EXPECT_FALSE(engine::Prefs::HasKey("DebugProp_roadWidth"));
    EXPECT_FLOAT_EQ(config->roadWidth, 6.5f);
    // After the clear the box goes on showing 6.5, matching the config that still holds it.
    EXPECT_EQ(Row("roadWidth")
                  ->Find("InputField_Value")
                  ->gameObject()
                  ->GetComponent<engine::ui::InputField>()
                  ->text(),
              "6.5");
    // The next level's tunables take the scene's value again.
    auto* next = w.Create("Next level")->AddComponent<Huewave::DataConfig>();
    w.Step();
    EXPECT_FLOAT_EQ(next->roadWidth, 4);
}

TEST_F(DebugPanels, ExtendOpensTheDataConfigPanelUnderItselfOnce) {
    auto* holder = w.Create("Extend");
    auto* extend = holder->AddComponent<UIDebugExtend>();
    std::string error;
    // The template must be loaded before the frame below, in which the component makes and opens
    // the panel without a click.
    ASSERT_TRUE(extend->m_dataConfigTemplate.Load("prefabs/PanelDataConfig.prefab.json", error)) << error;
    w.Step();
    Panel_DataConfig* panel = Panel_DataConfig::GetInstance();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform()->parent(), holder->transform());
    EXPECT_TRUE(panel->m_Node_Content->gameObject()->activeSelf());
    EXPECT_EQ(panel->m_arrData.size(), engine::FieldNames(*config).size());
    // Closes the panel, then asks for it twice, from this component and from the debug button; the
    // count stays at one because both reuse the existing panel.
    panel->On_Button_Close();
    extend->On_Button_DataConfig();
    OpenDataConfig();  // the debug button reuses it too
    EXPECT_EQ(engine::FindObjectsOfType<Panel_DataConfig>(true).size(), 1u);
    EXPECT_TRUE(panel->m_Node_Content->gameObject()->activeSelf());
    EXPECT_EQ(Logged("On_Button_Debug"), 3);
}

TEST_F(DebugPanels, AspectButtonAlternatesBetweenLetterboxAndFullView) {
    OpenTools();
    Click("Button_DebugMenu");
    engine::Camera* canvasCamera = engine::SceneObject::Find("BrelkoBase - Canvas - All")
                                       ->GetComponent<engine::ui::Canvas>()
                                       ->worldCamera.get();
    ASSERT_TRUE(canvasCamera);
    // 540 wide at 4:5 is 675 high, and 675 / 960 gives h = 0.703125; centring leaves (1 - h) / 2 =
    // 0.1484375 below and above.
    const float h = 540 * 1.25f / 960;  // a centred 4:5 picture
    const engine::Rect letterbox(0, (1 - h) * 0.5f, 1, h), full(0, 0, 1, 1);
    for (const engine::Rect& expected : {letterbox, full, letterbox}) {
        Click("Button_Aspect");
        // The canvas camera and the scene camera must be cropped alike, or the interface would no
        // longer line up with the picture.
        for (engine::Camera* c : {canvasCamera, engine::Camera::main()}) {
            EXPECT_FLOAT_EQ(c->rect().y, expected.y);
            EXPECT_FLOAT_EQ(c->rect().height, expected.height);
        }
        // The drawer's 4:5 toggle shows the view, whichever control letterboxed it.
        EXPECT_EQ(Find<UIDebugPlaying>()->m_screenScaleTog->isOn(), expected != full);
    }
    // Remembered so that the check holds whichever way the flag started.
    const bool fps = MoxUtils::FPS::GetInstance()->m_bFps;
    Click("Button_FPS");
    EXPECT_NE(MoxUtils::FPS::GetInstance()->m_bFps, fps);
    Click("Button_Close");
    EXPECT_FALSE(Find<Button_Debug>()->m_Panel_Debug->activeSelf());
}

TEST_F(DebugPanels, LevelListShowsInPrepareAndLoadsTheChosenLevel) {
    auto* debug = Find<UIDebug>();
    EXPECT_TRUE(debug->IsShow());
    // A player sees the Debug control and none of the tools behind it.
    EXPECT_FALSE(debug->m_debugPanel->activeSelf());
    for (const char* tool : {"DebugLevelItem", "Button_DebugWin", "Toggle_DebugInfo", "Button_DebugMenu"})
        EXPECT_FALSE(engine::ui::EventSystem::ScreenCenterOf(tool)) << tool;
    OpenTools();
    ASSERT_TRUE(debug->m_debugPanel->activeSelf());
    auto items = engine::FindObjectsOfType<UIDebugLevelItem>();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[1]->m_txt->text(), "Level 2");
    // Kept to prove that the press changed something: without the comparison below, an item for
    // the level already current would pass too.
    const int saved = GameSaver::Instance()->Record()->levels.currentLevelID;
    items[2]->m_btn->Press();
    EXPECT_EQ(GameSaver::Instance()->Record()->levels.currentLevelID, items[2]->m_levelid);
    EXPECT_NE(saved, items[2]->m_levelid);
    EXPECT_EQ(GameLevelManager::Instance()->m_currentLevel->ID, items[2]->m_levelid);
    GameController::Instance()->GamePlaying();
    EXPECT_FALSE(debug->IsShow());
}

TEST_F(DebugPanels, PlayingControlsWinLoseAddCoinsShowInfoAndSwitchTheStick) {
    auto* game = GameController::Instance();
    game->GamePlaying();
    OpenTools();
    Click("Button_DebugAddCoin");
    EXPECT_EQ(GameSaver::Instance()->Record()->bag.GetItem(GameConsts::Coin)->count, 1100);
    Click("Button_DebugWin");
    EXPECT_EQ(game->GameState(), EGameState::GameWin);
    // Back to playing, so that the lose button is tried from a running level and not from the win
    // state.
    game->GamePlaying();
    Click("Button_DebugLose");
    EXPECT_EQ(game->GameState(), EGameState::GameLose);
    game->GamePlaying();

    auto* info = Find<UIDebugInfo>();
    EXPECT_FALSE(info->IsShow());
    Click("Toggle_DebugInfo");
    EXPECT_TRUE(info->IsShow());
    // A frame has to pass before there is a rate to read; the world's steps come out at 60 a
    // second.
    w.Step();
    EXPECT_NEAR(info->m_fps, 60, 0.1);
    EXPECT_EQ(info->m_fpsTxt->text().substr(0, 2), "60");
    Click("Toggle_DebugInfo");
    EXPECT_FALSE(info->IsShow());

    engine::Camera* main = engine::Camera::main();
    auto* scale = Find<UIDebugPlaying>()->m_screenScaleTog.get();
    Click("Toggle_DebugScreenScale");
    // 5 * 0.5625 / 4 = 0.703125, the same height the aspect button gives.
    EXPECT_FLOAT_EQ(main->rect().height, 5 * (540.0f / 960.0f) / 4);
    EXPECT_TRUE(scale->isOn());
    Click("Toggle_DebugScreenScale");
    EXPECT_FLOAT_EQ(main->rect().height, 1);
    EXPECT_FALSE(scale->isOn());

    JoyStick* stick = Find<JoyStick>();
    Click("Toggle_DebugJoystick");  // off
    EXPECT_FALSE(stick->gameObject()->activeSelf());
    Click("Toggle_DebugJoystick");  // on again: Register does nothing once initialised
    w.Down({270, 480});
    w.Step();
    // The touch, at the centre of the 540 by 960 screen, still reaches InputTouch while the stick
    // stays hidden.
    EXPECT_TRUE(InputTouch::Instance()->Clicking);
    EXPECT_FALSE(stick->gameObject()->activeSelf());
}

}  // namespace
