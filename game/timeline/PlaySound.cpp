/*
 * Starts a sound when playback enters the clip, with different rules for loops and one-shots. The
 * asset holds the authored settings, and the behaviour it creates keeps the voice and whether it
 * has played. A loop is stopped on pause, stop or destruction and started anew on re-entry, while
 * a one-shot is left to ring out.
 */
#include "game/timeline/PlaySound.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/audio/Audio.h"
#include "engine/timeline/ClipRegistry.h"

HUEWAVE_CLIP(Huewave::Timeline::PlaySound, "Huewave.Timeline.PlaySound");

namespace Huewave::Timeline {

namespace {

class PlaySoundBehaviour : public engine::ClipBehaviour {
public:
    explicit PlaySoundBehaviour(const PlaySound& asset) : m_asset(asset) {}

    // Resuming inside the clip after a pause does not play a one-shot again.
    void OnClipPlay(engine::ClipPlayback&, const engine::FrameInfo&) override {
        if (m_played && !m_asset.loop) return;
        m_played = true;
        engine::SoundParams p;
        p.volume = m_asset.volume;
        p.pitch = m_asset.pitch;
        p.pan = m_asset.pan;
        p.loop = m_asset.loop;
        // Stops the previous voice before its id is overwritten; otherwise a loop entered twice in
        // a row would play on with nothing left to stop it.
        engine::Audio::Stop(m_voice);
        m_voice = engine::Audio::Play(m_asset.clip.get(), p);
    }
    void OnClipPause(engine::ClipPlayback&, const engine::FrameInfo&) override { StopLoop(); }
    void OnPlaybackStop(engine::ClipPlayback&) override { StopLoop(); }
    void OnBehaviourDestroy(engine::ClipPlayback&) override { StopLoop(); }

private:
    void StopLoop() {
        if (m_asset.loop) engine::Audio::Stop(m_voice);
    }
    // A reference, not a copy, so the asset must outlive this behaviour.
    const PlaySound& m_asset;
    engine::VoiceId m_voice;
    bool m_played = false;
};

}  // namespace

std::unique_ptr<engine::ClipBehaviour> PlaySound::CreateBehaviour(engine::ClipPlayback&,
                                                                  engine::SceneObject*) {
    return std::make_unique<PlaySoundBehaviour>(*this);
}

void PlaySound::Reflect(engine::FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("pan", pan);
    v.Field("loop", loop);
}

}  // namespace Huewave::Timeline
