#pragma once
// The loading screen of the loading scene "GameLoading": a progress bar and a small in/out state
// machine that the scene change routine waits on.
#include "engine/core/Behaviour.h"
#include "engine/ui/Slider.h"

class ChangeSceneLoading : public engine::Behaviour {
public:
    enum class ELoadingSceneState : int {
        None = 0,
        StartIn = 1,
        In = 2,
        InFinish = 3,
        Stay = 4,
        StartOut = 5,
        Outing = 6,
        OutFinish = 7,
    };

    engine::Ref<engine::ui::Slider> m_loadSlider;  // value range 0..1
    ELoadingSceneState m_loadingSceneState = ELoadingSceneState::None;

    void StartIn() { m_loadingSceneState = ELoadingSceneState::StartIn; }
    void StartOut() { m_loadingSceneState = ELoadingSceneState::StartOut; }
    void SetSliderValue(float v);
    float SliderValue() const;

    void Awake() override;
    void Update() override;
    void Reflect(engine::FieldVisitor& v) override;
};
