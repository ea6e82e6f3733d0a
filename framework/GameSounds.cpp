/*
 * Plays short cues and the looping music through the engine's audio, using one component that is
 * found in the scene or made from a template on demand. Static Play and PlayAt go through
 * Instance() to PlayCue, which relies on the cue index that Awake builds. Awake also starts the
 * music and keeps its voice, which the event handlers later use to change the volume. Update keeps
 * those handlers registered on the current event bus.
 */
#include "framework/GameSounds.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "flow/EventManager.h"
#include "framework/SoundSettings.h"

HUEWAVE_COMPONENT(GameSounds, "GameSounds");

namespace {

constexpr const char* kCueNames[] = {"catch",   "spray", "press", "stamp", "splashIn", "splashOut",
                                     "squeeze", "tap",   "coin",  "win",   "lose"};
// Checks only the number of names; their order must follow the enum by hand, since the cue's value
// is the index.
static_assert(std::size(kCueNames) == size_t(SoundCue::Count));

// Once the template failed, it is not tried again every call.
bool g_templateFailed = false;
engine::Ref<GameSounds> g_live;

// -1..1 from a variant, the same on every run.
float Spread(int variant) {
    // The multiplication wraps modulo 2^32 and the shift folds high bits into the low ones. The
    // remainder 0..2000 then maps to -1..1 in steps of 0.001; variant 0 stays 0 and gives -1.
    uint32_t x = uint32_t(variant) * 2654435761u;
    x ^= x >> 15;
    return float(x % 2001u) / 1000.0f - 1.0f;
}

void OnUiClicked() {
    GameSounds::Play(SoundCue::Tap);
}

}  // namespace

const char* ToString(SoundCue cue) {
    // A negative value becomes a huge unsigned index, so it yields "?" just as Count does.
    const auto i = size_t(cue);
    return i < std::size(kCueNames) ? kCueNames[i] : "?";
}

// The time a cue last played is run state and is not among the visited fields.
void SoundCueData::Reflect(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("priority", priority);
    v.Field("pitchSpread", pitchSpread);
    v.Field("minGap", minGap);
}

void GameSounds::Reflect(engine::FieldVisitor& v) {
    v.Field("m_cues", m_cues);
    v.Field("m_music", m_music);
    v.Field("m_fMusicVolume", m_fMusicVolume);
    v.Field("m_fMusicUnderPanels", m_fMusicUnderPanels);
    v.Field("m_fPanWidth", m_fPanWidth);
}

GameSounds* GameSounds::Instance() {
    // Before audio has started this gives null without marking the template as failed, so a later
    // call can still succeed.
    if (!engine::Audio::started()) return nullptr;
    if (GameSounds* live = g_live.get()) return live;
    // A component placed in a scene is used as it is; only one made from the template is kept
    // across scene loads.
    if (auto* placed = engine::FindObjectOfType<GameSounds>()) return (g_live = placed).get();
    if (g_templateFailed) return nullptr;
    engine::SceneObject* made = engine::InstantiateTemplate(kTemplate, nullptr);
    GameSounds* sounds = made ? made->GetComponent<GameSounds>() : nullptr;
    if (!sounds) {
        g_templateFailed = true;
        engine::Debug::LogError(
            std::string(kTemplate) +
            ": no GameSounds component could be made; the game plays on without its sound cues");
        if (made) engine::Destroy(made);
        return nullptr;
    }
    engine::DontDestroyOnLoad(made);
    g_live = sounds;
    return sounds;
}

void GameSounds::Play(SoundCue cue, int variant) {
    if (GameSounds* s = Instance()) s->PlayCue(cue, 0, variant);
}

void GameSounds::PlayAt(SoundCue cue, const engine::Vector3& position, int variant) {
    GameSounds* s = Instance();
    if (!s) return;
    float pan = 0;
    if (engine::Camera* cam = engine::Camera::main(); cam && s->m_fPanWidth > 0) {
        engine::Transform* t = cam->transform();
        // The offset along the camera's right axis, as a share of the pan width: with a width of
        // 10, a sound 5 to the right pans 0.5 and one 20 to the right is clamped to 1. Without a
        // main camera or a positive width the pan stays 0, which also avoids dividing by zero.
        pan = std::clamp(glm::dot(position - t->position(), t->right()) / s->m_fPanWidth, -1.0f, 1.0f);
    }
    s->PlayCue(cue, pan, variant);
}

void GameSounds::Awake() {
    for (int c = 0; c < int(SoundCue::Count); ++c) {
        // The first row with a matching name wins. The stored positions point into m_cues, so its
        // rows must not be reordered or removed afterwards.
        const auto row = std::find_if(m_cues.begin(), m_cues.end(),
                                      [c](const SoundCueData& d) { return d.name == kCueNames[c]; });
        m_cueIndex[c] = row == m_cues.end() ? -1 : int(row - m_cues.begin());
        if (m_cueIndex[c] < 0)
            engine::Debug::LogError(std::string(kTemplate) + ": no sound for the cue \"" + kCueNames[c] +
                                    "\"; it stays silent");
    }
    SoundSettings::Apply();
    engine::ui::Selectable::s_onClicked = &OnUiClicked;
    engine::SoundParams music;
    music.volume = m_fMusicVolume;
    music.loop = true;
    music.priority = 0;
    music.bus = engine::AudioBus::Music;
    m_musicVoice = engine::Audio::Play(m_music.get(), music);
}

void GameSounds::OnDestroy() {
    engine::Audio::Stop(m_musicVoice);
    // The hook is one shared function pointer, so it is cleared only while it still holds this
    // handler; one installed later by other code stays.
    if (engine::ui::Selectable::s_onClicked == &OnUiClicked) engine::ui::Selectable::s_onClicked = nullptr;
}

void GameSounds::Update() {
    Listen();
}

// The bus is made on first use and may be replaced: listen on whichever is live.
void GameSounds::Listen() {
    // Searches rather than calling EventManager::Instance(), which would create a bus. The
    // comparison below makes the registration happen once per bus, although this runs every frame.
    EventManager* bus = engine::FindObjectOfType<EventManager>();
    if (!bus || m_listeningOn == bus) return;
    m_listeningOn = bus;
    engine::SceneObject* owner = gameObject();
    bus->AddListener(EEventType::Game_Prepare, EventHandle::Bind(this, &GameSounds::OnPanel), owner);
    bus->AddListener(EEventType::System_Shop, EventHandle::Bind(this, &GameSounds::OnPanel), owner);
    bus->AddListener(EEventType::Game_Playing, EventHandle::Bind(this, &GameSounds::OnPlaying), owner);
    bus->AddListener(EEventType::Game_Win, EventHandle::Bind(this, &GameSounds::OnWin), owner);
    bus->AddListener(EEventType::Game_Lose, EventHandle::Bind(this, &GameSounds::OnLose), owner);
}

void GameSounds::PlayCue(SoundCue cue, float pan, int variant) {
    const int index = m_cueIndex[int(cue)];
    if (index < 0) return;
    SoundCueData& row = m_cues[size_t(index)];
    const float now = engine::Time::unscaledTime();
    // A cue repeated too soon is dropped, not delayed, and does not restart the gap: with minGap
    // 0.1 and a play at 5.00, a request at 5.05 is ignored and one at 5.12 plays. Unscaled time
    // keeps this working while game time is paused.
    if (now - row.lastPlayed < row.minGap) return;
    row.lastPlayed = now;
    engine::SoundParams p;
    p.volume = row.volume;
    // A pitchSpread of 0.05 keeps the pitch within 0.95 to 1.05, and the same variant repeats the
    // same pitch.
    p.pitch = 1 + row.pitchSpread * Spread(variant);
    p.pan = pan;
    p.priority = row.priority;
    engine::Audio::Play(row.clip.get(), p);
}

// Also called by OnWin and OnLose, so the music is already at its panel volume when their cue
// starts. It stays there until OnPlaying restores it.
bool GameSounds::OnPanel(IEvent&) {
    if (engine::AudioMixer* m = engine::Audio::mixer()) m->SetVolume(m_musicVoice, m_fMusicUnderPanels);
    return true;
}

bool GameSounds::OnPlaying(IEvent&) {
    if (engine::AudioMixer* m = engine::Audio::mixer()) m->SetVolume(m_musicVoice, m_fMusicVolume);
    return true;
}

bool GameSounds::OnWin(IEvent& e) {
    OnPanel(e);
    PlayCue(SoundCue::Win, 0, 0);
    return true;
}

bool GameSounds::OnLose(IEvent& e) {
    OnPanel(e);
    PlayCue(SoundCue::Lose, 0, 0);
    return true;
}
