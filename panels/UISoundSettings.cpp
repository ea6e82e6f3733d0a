/*
 * Copies the stored sound and music settings into two toggles at start, then hands each later
 * change back to SoundSettings.
 */
#include "panels/UISoundSettings.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "framework/SoundSettings.h"

HUEWAVE_COMPONENT(UISoundSettings, "UISoundSettings");

void UISoundSettings::Reflect(engine::FieldVisitor& v) {
    v.Field("m_soundTog", m_soundTog);
    v.Field("m_musicTog", m_musicTog);
}

void UISoundSettings::Start() {
    if (engine::ui::Toggle* t = m_soundTog.get()) {
        // Set without notifying, and before the handler is added, so that displaying the stored
        // value does not write it back as a change.
        t->SetIsOnWithoutNotify(SoundSettings::soundOn());
        t->onValueChanged.Add(engine::Delegate<void(bool)>::Bind(this, &UISoundSettings::OnSoundChanged));
    }
    if (engine::ui::Toggle* t = m_musicTog.get()) {
        t->SetIsOnWithoutNotify(SoundSettings::musicOn());
        t->onValueChanged.Add(engine::Delegate<void(bool)>::Bind(this, &UISoundSettings::OnMusicChanged));
    }
}

void UISoundSettings::OnSoundChanged(bool on) {
    SoundSettings::SetSoundOn(on);
}

void UISoundSettings::OnMusicChanged(bool on) {
    SoundSettings::SetMusicOn(on);
}
