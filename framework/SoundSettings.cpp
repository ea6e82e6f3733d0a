/*
 * Every switch change is stored and saved first, then both audio buses are set again from the
 * stored values.
 */
#include "framework/SoundSettings.h"

#include "engine/audio/Audio.h"
#include "engine/storage/Prefs.h"

namespace {

void Store(const char* key, bool on) {
    engine::Prefs::SetInt(key, on ? 1 : 0);
    engine::Prefs::Save();
    // Apply reads the preferences back, so it has to come after SetInt or the old value would be
    // applied.
    SoundSettings::Apply();
}

}  // namespace

bool SoundSettings::soundOn() {
    return engine::Prefs::GetInt(kSoundKey, 1) != 0;
}

bool SoundSettings::musicOn() {
    return engine::Prefs::GetInt(kMusicKey, 1) != 0;
}

void SoundSettings::SetSoundOn(bool on) {
    Store(kSoundKey, on);
}

void SoundSettings::SetMusicOn(bool on) {
    Store(kMusicKey, on);
}

void SoundSettings::Apply() {
    engine::Audio::SetBusEnabled(engine::AudioBus::Effects, soundOn());
    engine::Audio::SetBusEnabled(engine::AudioBus::Music, musicOn());
}
