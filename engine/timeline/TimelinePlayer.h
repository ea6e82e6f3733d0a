#pragma once
// Plays one TimelineAsset on its scene object: builds playback (a ClipBehaviour per clip), advances
// time every frame in FramePhase::Animate (before tweens and animators), calls the clip hooks at their
// moments, switches activation-track objects and fires markers once as time crosses them.
// The level driver assigns a timeline and plays it; a marker may pause it and Play resumes it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

enum class PlayState { Stopped, Playing, Paused };
const char* ToString(PlayState state);

enum class TimelineWrapMode { Hold, Loop, None };  // None: stop at the end
enum class TimelineUpdateMode { GameTime, UnscaledGameTime, Manual };

class TimelinePlayer : public Behaviour {
public:
    // Binds a track (by name) to an object of the scene, over the track's own binding path.
    struct TrackBinding {
        std::string track;
        Ref<SceneObject> target;
        void Reflect(FieldVisitor& v);
    };

    TimelinePlayer();
    ~TimelinePlayer() override;

    const std::shared_ptr<const TimelineAsset>& playableAsset() const { return m_asset; }
    // A different timeline stops the current playback (its behaviours are torn down).
    void SetPlayableAsset(std::shared_ptr<const TimelineAsset> asset);

    // Stopped: builds playback and starts at `initialTime`. Paused: resumes where it paused.
    void Play();
    void Play(std::shared_ptr<const TimelineAsset> asset);
    void Pause();
    void Resume();  // the same as Play while paused
    void Stop();
    // Evaluates the clips at the current time without advancing it or firing markers.
    void Evaluate();

    PlayState state() const { return m_state; }
    double time() const { return m_time; }  // seconds
    // Moves playback to `seconds` (clamped to the timeline); markers jumped over do not fire.
    void SetTime(double seconds);
    double duration() const { return m_asset ? m_asset->duration : 0.0; }

    TimelineWrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(TimelineWrapMode m) { m_wrapMode = m; }
    TimelineUpdateMode timeUpdateMode() const { return m_updateMode; }
    void SetTimeUpdateMode(TimelineUpdateMode m) { m_updateMode = m; }
    void SetBinding(const std::string& track, SceneObject* target);

    // Raised after the state changed; handlers receive this player.
    MulticastDelegate<void(TimelinePlayer&)> played;
    MulticastDelegate<void(TimelinePlayer&)> paused;
    MulticastDelegate<void(TimelinePlayer&)> stopped;

    // One frame of `seconds` (the frame calls it with this frame's delta in the update mode's clock).
    void Advance(double seconds);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Playback;
    bool Build();
    void EvaluateClips(double deltaTime, bool seek);
    void FireMarkers(double from, double to, bool includeFrom, size_t skipAtFrom = 0);
    SceneObject* Resolve(const TimelineTrack& track) const;
    bool Current(std::uint64_t generation) const;

    std::string m_assetPath;  // authored
    bool m_playOnAwake = true;
    TimelineWrapMode m_wrapMode = TimelineWrapMode::None;
    TimelineUpdateMode m_updateMode = TimelineUpdateMode::GameTime;
    double m_initialTime = 0;  // seconds
    std::vector<TrackBinding> m_bindings;

    std::shared_ptr<const TimelineAsset> m_asset;
    std::unique_ptr<Playback> m_playback;
    PlayState m_state = PlayState::Stopped;
    double m_time = 0;
    bool m_fresh = false;  // the next evaluation is at m_time itself (a start or a seek)
    bool m_seek = false;
    std::uint64_t m_generation = 0;  // bumped by every build and stop
};

}  // namespace engine
