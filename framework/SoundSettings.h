#pragma once
// The player's two sound switches, sound effects and music, kept in the stored preferences
// ("Settings_Sound", "Settings_Music": 1 on, 0 off; on when never set) and applied to the audio layer.
// The prepare panel's toggles change them; the play command applies them when the sound starts.
class SoundSettings {
public:
    static constexpr const char* kSoundKey = "Settings_Sound";
    static constexpr const char* kMusicKey = "Settings_Music";

    static bool soundOn();
    static bool musicOn();
    // Stores the switch (written to disk at once, so a crash keeps it) and applies it.
    static void SetSoundOn(bool on);
    static void SetMusicOn(bool on);
    // Applies the stored switches to the audio layer's buses.
    static void Apply();
};
