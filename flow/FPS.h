#pragma once
// Frames-per-second counter with an on-screen label, switched on and off by the debug panel. Whoever
// shows it steps OnUpdate and OnGUI from a component's hooks.
#include "engine/ui/GUI.h"

namespace MoxUtils {

class FPS {
public:
    static FPS* GetInstance();

    void TurnOnOff() { m_bFps = !m_bFps; }
    void OnUpdate();
    float Value() const { return fValue2; }
    void OnGUI();

    float time1 = 0;     // seconds of game time: start of the current counting second
    float fValue1 = 0;   // frames counted in the current second
    float fValue2 = 50;  // the last full second's count
    bool m_bFps = false;
    static inline engine::GUIStyle s_GUIStyle{
        {engine::Color::White()}, 40, engine::ui::TextAnchor::UpperCenter};

private:
    static inline FPS* s_instance = nullptr;
};

}  // namespace MoxUtils
