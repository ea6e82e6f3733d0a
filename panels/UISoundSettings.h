#pragma once
// The prepare panel's two sound switches: each toggle shows and changes one stored setting (sound
// effects, music), which applies at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

class UISoundSettings : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Toggle> m_soundTog;
    engine::Ref<engine::ui::Toggle> m_musicTog;

    void OnSoundChanged(bool on);
    void OnMusicChanged(bool on);

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};
