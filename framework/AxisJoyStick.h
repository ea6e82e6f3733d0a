#pragma once
// A self-contained axis stick: reads the primary pointer itself and gives two axes in [-1, 1], zero
// inside the dead radius, full beyond the round radius (where the centre is dragged along). Optional
// markers show the centre and the touch. The last started instance answers the static queries.
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace MoxUtils::Component {

class JoyStick : public engine::Behaviour {
public:
    float m_RadiusMiss = 30;   // screen pixels: dead radius
    float m_RadiusRound = 40;  // screen pixels: full-deflection radius
    engine::Ref<engine::ui::RectTransform> Node_Center;
    engine::Ref<engine::ui::RectTransform> Node_Touch;

    static inline JoyStick* s_instance = nullptr;

    bool m_bEnable = false;
    bool m_bIsMouseDown = false;
    float m_nCenter_x = 0, m_nCenter_y = 0;  // screen pixels
    float m_dx = 0, m_dy = 0;                // screen pixels: pointer minus centre
    float m_fAxis_x = 0, m_fAxis_y = 0;      // each in [-1, 1]
    float m_fHalfSrcW = 0, m_fHalfSrcH = 0;  // whole screen pixels

    static JoyStick* GetInstance() { return s_instance; }
    static float GetAxisX() { return s_instance ? s_instance->m_fAxis_x : 0; }
    static float GetAxisY() { return s_instance ? s_instance->m_fAxis_y : 0; }
    static bool IsAnyInput() { return GetAxisX() != 0 || GetAxisY() != 0; }

    void SetEnable(bool enable) { m_bEnable = enable; }
    static float Distance(float a, float b);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace MoxUtils::Component
