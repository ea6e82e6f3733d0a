/*
 * Binds the debug buttons and toggles at Start and passes each press on: win and lose to the game
 * controller, coins to the save record's bag, the info switch to the event bus. The letterbox
 * keeps no flag of its own; its state is read back from the camera rects, and the toggle is
 * refreshed from the main camera every frame.
 */
#include "debugpanels/UIDebugPlaying.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "flow/EventManager.h"
#include "flow/GameConsts.h"
#include "flow/GameEvent.h"
#include "framework/JoyStick.h"
#include "panels/PanelButtons.h"
#include "persistence/GameSaver.h"
#include "statemachine/GameController.h"

HUEWAVE_COMPONENT(UIDebugPlaying, "UIDebugPlaying");

namespace {
// A toggle that is not assigned is skipped, so each one is optional.
template <class T>
void BindToggle(const engine::Ref<engine::ui::Toggle>& toggle, T* target, void (T::*method)(bool)) {
    if (toggle) toggle->onValueChanged.Add(engine::Delegate<void(bool)>::Bind(target, method));
}
JoyStick* Stick() {
    return engine::FindObjectOfType<JoyStick>(true);
}
}  // namespace

void UIDebugPlaying::Start() {
    BindClick(m_winBtn, this, &UIDebugPlaying::OnWin);
    BindClick(m_loseBtn, this, &UIDebugPlaying::OnLose);
    BindClick(m_addCoinBtn, this, &UIDebugPlaying::OnAddCoin);
    BindToggle(m_showInfoTog, this, &UIDebugPlaying::OnShowInfo);
    BindToggle(m_screenScaleTog, this, &UIDebugPlaying::OnScreenScale);
    BindToggle(m_joystickTog, this, &UIDebugPlaying::OnJoystick);
    // Sets the mark without notifying, since a notification would run OnJoystick and register or
    // cancel the stick at start.
    if (JoyStick* stick = Stick(); stick && m_joystickTog)
        m_joystickTog->SetIsOnWithoutNotify(stick->Initialized());
    ShowScreenScale();
}

void UIDebugPlaying::Update() {
    ShowScreenScale();
}

void UIDebugPlaying::ShowScreenScale() {
    const engine::Camera* main = engine::Camera::main();
    if (!main || !m_screenScaleTog) return;
    const engine::Rect r = main->rect();
    // Must not notify: OnScreenScale flips the letterbox on each change, so a refresh that
    // notified would flip it again.
    m_screenScaleTog->SetIsOnWithoutNotify(!(r.x == 0 && r.y == 0 && r.width == 1 && r.height == 1));
}

void UIDebugPlaying::OnWin() {
    GameController::Instance()->ChangeState(EGameState::GameWin);
}

void UIDebugPlaying::OnLose() {
    GameController::Instance()->ChangeState(EGameState::GameLose);
}

void UIDebugPlaying::OnAddCoin() {
    ObjPlayer* record = GameSaver::Instance()->Record();
    if (ObjItem* coin = record ? record->bag.GetItem(GameConsts::Coin) : nullptr) coin->Add(kAddCoin);
}

void UIDebugPlaying::OnShowInfo(bool on) {
    if (auto* bus = EventManager::Instance()) bus->TriggerEvent(GameEvent(EEventType::Debug_Info, on));
}

void UIDebugPlaying::OnScreenScale(bool) {
    const engine::Rect full(0, 0, 1, 1);
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        const engine::Rect r = camera->rect();
        // Each camera is flipped by its own current rect. The exact comparison works because
        // `full` is written with exactly these values.
        if (r.x == 0 && r.y == 0 && r.width == 1 && r.height == 1) {
            // The share of the screen height that gives m_screenW : m_screenH at full width. At
            // 1080 x 1920 and 4 : 5 it is 5 * 0.5625 / 4 = 0.703, centred with y at about 0.148.
            const float h =
                m_screenH *
                (static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())) /
                m_screenW;
            camera->SetRect(engine::Rect(0, (1 - h) * 0.5f, 1, h));
        } else {
            camera->SetRect(full);
        }
    }
    ShowScreenScale();
}

void UIDebugPlaying::OnJoystick(bool on) {
    JoyStick* stick = Stick();
    if (!stick) return;
    if (on) {
        stick->Register();
    } else {
        stick->Cancel();
        stick->gameObject()->SetActive(false);
    }
}

void UIDebugPlaying::Reflect(engine::FieldVisitor& v) {
    v.Field("m_winBtn", m_winBtn);
    v.Field("m_loseBtn", m_loseBtn);
    v.Field("m_addCoinBtn", m_addCoinBtn);
    v.Field("m_showInfoTog", m_showInfoTog);
    v.Field("m_screenScaleTog", m_screenScaleTog);
    v.Field("m_joystickTog", m_joystickTog);
    v.Field("m_screenW", m_screenW);
    v.Field("m_screenH", m_screenH);
}
