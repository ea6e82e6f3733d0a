#pragma once
// The debug playing controls: win or lose at once, add 1000 coins, show the info panel, letterbox the
// cameras to m_screenW : m_screenH, and switch the on-screen stick.
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class UIDebugPlaying : public engine::Behaviour {
public:
    static constexpr int kAddCoin = 1000;

    engine::Ref<engine::ui::Button> m_winBtn;
    engine::Ref<engine::ui::Button> m_loseBtn;
    engine::Ref<engine::ui::Button> m_addCoinBtn;
    engine::Ref<engine::ui::Toggle> m_showInfoTog;
    engine::Ref<engine::ui::Toggle> m_screenScaleTog;
    engine::Ref<engine::ui::Toggle> m_joystickTog;
    float m_screenW = 4;
    float m_screenH = 5;

    void OnWin();
    void OnLose();
    void OnAddCoin();
    void OnShowInfo(bool on);
    void OnScreenScale(bool on);  // the value is not used: each change flips the letterbox
    void OnJoystick(bool on);

    // Sets the screen-scale toggle's check mark from the view: on while the main camera is letterboxed,
    // whichever control letterboxed it.
    void ShowScreenScale();

    void Start() override;
    void Update() override;
    void Reflect(engine::FieldVisitor& v) override;
};
