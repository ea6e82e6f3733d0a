#pragma once
// The runtime side of a timeline clip: the object a clip asset creates when a TimelinePlayer builds
// playback, and whose hooks the player calls as time passes. Game clip types override the hooks
// they need; every hook's moment is listed beside it.
namespace engine {

class ClipAsset;
class SceneObject;
class TimelineAsset;
class TimelinePlayer;
struct TimelineClip;

// One clip's view of the playback it belongs to.
class ClipPlayback {
public:
    double GetTime() const { return m_time; }          // seconds into the clip
    double GetDuration() const { return m_duration; }  // seconds
    // The player that built this playback ("the player that resolves it").
    TimelinePlayer* GetPlayer() const { return m_player; }
    const TimelineAsset* timeline() const { return m_timeline; }
    const TimelineClip* clip() const { return m_clip; }

private:
    friend class TimelinePlayer;
    double m_time = 0;
    double m_duration = 0;
    TimelinePlayer* m_player = nullptr;
    const TimelineAsset* m_timeline = nullptr;
    const TimelineClip* m_clip = nullptr;
};

struct FrameInfo {
    double deltaTime = 0;       // seconds of timeline time since the last evaluation
    float weight = 1;           // clips do not blend here: 1 while the clip is active
    bool seekOccurred = false;  // the time was set directly since the last evaluation
};

class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;
    // Right after the clip asset created it.
    virtual void OnBehaviourCreate(ClipPlayback&) {}
    // When the playback is torn down (stop, end of the timeline, a new timeline, the player gone).
    virtual void OnBehaviourDestroy(ClipPlayback&) {}
    // For every clip of the timeline, wherever it lies: when playback starts, and again each time it
    // resumes after a pause.
    virtual void OnPlaybackStart(ClipPlayback&) {}
    // For every clip of the timeline: when playback stops (not on a pause).
    virtual void OnPlaybackStop(ClipPlayback&) {}
    // When playback enters the clip's time range, or resumes inside it.
    virtual void OnClipPlay(ClipPlayback&, const FrameInfo&) {}
    // When playback leaves the clip's range, pauses inside it, or stops inside it.
    virtual void OnClipPause(ClipPlayback&, const FrameInfo&) {}
    // Before each evaluation: PrepareClipData for every clip, PrepareClipFrame for the active ones.
    virtual void PrepareClipData(ClipPlayback&, const FrameInfo&) {}
    virtual void PrepareClipFrame(ClipPlayback&, const FrameInfo&) {}
    // Each evaluated frame while the clip is active; `playerData` is the track's bound object (or null).
    virtual void ProcessClipFrame(ClipPlayback&, const FrameInfo&, SceneObject* /*playerData*/) {}
};

}  // namespace engine
