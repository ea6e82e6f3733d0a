#pragma once
// The game's sound cues and its music: what a caught drip, a stamp, a splash, a tap or a win sounds
// like is authored in prefabs/GameSounds.prefab.json (one row per cue: clip, volume, priority, pitch
// spread, shortest gap), and this component plays them. Road items, panels and counters call
// GameSounds::Play; the component itself plays the win and lose stings and the music loop, turned
// down while a panel (prepare, win, lose, shop) is up. Made from the template on first use, once the
// audio layer runs, and kept across scene loads; without audio every call does nothing.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"

class EventManager;
class IEvent;

enum class SoundCue { Catch, Spray, Press, Stamp, SplashIn, SplashOut, Squeeze, Tap, Coin, Win, Lose, Count };
// The cue's row name in the template: "catch", "spray", "press", "stamp", "splashIn", "splashOut",
// "squeeze", "tap", "coin", "win", "lose".
const char* ToString(SoundCue cue);

struct SoundCueData {
    std::string name;
    engine::AssetRef<const engine::AudioClip> clip;
    float volume = 1;          // gain, 0..1
    int priority = 128;        // 0 most important .. 255 least
    float pitchSpread = 0;     // the pitch varies by up to this fraction, up or down, by the caller's variant
    float minGap = 0;          // seconds of real time: a cue played sooner after its last one is skipped
    float lastPlayed = -1e9f;  // seconds of real time

    void Reflect(engine::FieldVisitor& v);
};

class GameSounds : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "prefabs/GameSounds.prefab.json";

    std::vector<SoundCueData> m_cues;
    engine::AssetRef<const engine::AudioClip> m_music;
    float m_fMusicVolume = 0.5f;       // gain while running
    float m_fMusicUnderPanels = 0.2f;  // gain while a panel is up
    float m_fPanWidth = 5;             // world units beside the camera at which a sound pans fully

    // Plays `cue` in the centre; sounds of one `variant` share one pitch, so a stain count or a
    // dropper's number gives each its own.
    static void Play(SoundCue cue, int variant = 0);
    // The same, panned by where `position` (world) lies beside the main camera.
    static void PlayAt(SoundCue cue, const engine::Vector3& position, int variant = 0);
    // The live component, made from the template on the first call once the audio layer runs; null
    // without audio or when the template cannot be made.
    static GameSounds* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void PlayCue(SoundCue cue, float pan, int variant);
    void Listen();
    bool OnPanel(IEvent& e);
    bool OnPlaying(IEvent& e);
    bool OnWin(IEvent& e);
    bool OnLose(IEvent& e);

    int m_cueIndex[int(SoundCue::Count)] = {};
    engine::VoiceId m_musicVoice;
    engine::Ref<EventManager> m_listeningOn;
};
