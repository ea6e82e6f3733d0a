/*
 * Steps the loading screen's state once per frame. StartOut waits for a full bar before it becomes
 * OutFinish, while StartIn passes through InFinish to Stay, one state per Update.
 */
#include "framework/ChangeSceneLoading.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

HUEWAVE_COMPONENT(ChangeSceneLoading, "ChangeSceneLoading");

void ChangeSceneLoading::Reflect(engine::FieldVisitor& v) {
    v.Field("m_loadSlider", m_loadSlider);
}

void ChangeSceneLoading::SetSliderValue(float v) {
    if (m_loadSlider) m_loadSlider->SetValue(v);
}

float ChangeSceneLoading::SliderValue() const {
    return m_loadSlider ? m_loadSlider->value() : 0.0f;
}

void ChangeSceneLoading::Awake() {
    SetSliderValue(0);
}

void ChangeSceneLoading::Update() {
    switch (m_loadingSceneState) {
        case ELoadingSceneState::StartOut:
            // Without a slider there is nothing to wait for, and the state moves on at once.
            if (m_loadSlider && m_loadSlider->value() < 1.0f) break;
            m_loadingSceneState = ELoadingSceneState::OutFinish;
            break;
        case ELoadingSceneState::InFinish:
            m_loadingSceneState = ELoadingSceneState::Stay;
            break;
        case ELoadingSceneState::StartIn:
            m_loadingSceneState = ELoadingSceneState::InFinish;
            break;
        // The other states are left as they are until StartIn or StartOut sets a new one.
        default:
            break;
    }
}
