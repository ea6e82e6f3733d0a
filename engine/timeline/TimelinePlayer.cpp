/*
 * Runs timelines frame by frame. Enabled players sit in a shared list that a registered frame step
 * walks, giving its delta to those not in Manual mode. Play builds a Playback from the asset,
 * Advance moves the clock, evaluates clips and activation tracks and then fires the markers
 * crossed, and Stop tears the Playback down. Clip hooks and marker methods can pause, stop or
 * restart the player in the middle of a loop, so loops over the installed Playback save
 * m_generation first and leave once it has changed.
 */
#include "engine/timeline/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// The state of one run, made by Build and owned by m_playback until Stop moves it out. The raw
// track and clip pointers point into `asset` and must not outlive it.
struct TimelinePlayer::Playback {
    struct Clip {
        const TimelineTrack* track = nullptr;
        const TimelineClip* clip = nullptr;
        std::unique_ptr<ClipBehaviour> behaviour;
        ClipPlayback playback;
        Ref<SceneObject> binding;
        bool active = false;  // inside its range and playing (got OnClipPlay, no OnClipPause yet)
        // The end is exclusive, so clips that touch do not overlap: with clips 0 to 2 and 2 to 4,
        // time 2 belongs to the second alone.
        bool InRange(double t) const { return t >= clip->start && t < clip->end(); }
    };
    struct Activation {
        const TimelineTrack* track = nullptr;
        Ref<SceneObject> target;
        bool activeBefore = false;
    };
    struct Markers {
        const TimelineTrack* track = nullptr;
        Ref<SceneObject> target;
    };
    std::shared_ptr<const TimelineAsset> asset;  // keeps the tracks alive while playing
    std::vector<Clip> clips;
    std::vector<Activation> activations;
    std::vector<Markers> markers;
    bool started = false;  // OnPlaybackStart has been sent
    // A marker paused the player: the markers after it wait for the player to play again. They are
    // those from `resumeAt` on, less the first `resumeSkip` at that very time (already fired).
    std::optional<double> resumeAt;  // seconds
    size_t resumeSkip = 0;
};

namespace {

std::vector<TimelinePlayer*>& Live() {
    static std::vector<TimelinePlayer*> live;
    return live;
}

struct Installer {
    Installer() {
        FrameSystems::Register(FrameOrder::kTimelines, "timelines", [] {
            // Advance can run hooks that enable or disable players and so change Live(), which
            // would invalidate an iteration over it. A player enabled during the loop waits for a
            // later frame.
            std::vector<Ref<TimelinePlayer>> snapshot(Live().begin(), Live().end());
            for (const Ref<TimelinePlayer>& r : snapshot) {
                TimelinePlayer* p = r.get();
                if (!p || !p->isActiveAndEnabled()) continue;
                switch (p->timeUpdateMode()) {
                    case TimelineUpdateMode::GameTime:
                        p->Advance(Time::deltaTime());
                        break;
                    case TimelineUpdateMode::UnscaledGameTime:
                        p->Advance(Time::unscaledDeltaTime());
                        break;
                    case TimelineUpdateMode::Manual:
                        break;
                }
            }
        });
        FrameSystems::Register(FrameOrder::kResetTimelines, "timelines", [] { Live().clear(); });
    }
} s_installer;

// Runs one clip hook; a throwing clip is reported with its place in the timeline.
template <class F>
void CallClipHook(const TimelineAsset& asset, const TimelineTrack& track, const TimelineClip& clip, F&& f) {
    // The exception ends here, so the other clips still get their hooks. Anything not derived from
    // std::exception passes through.
    try {
        f();
    } catch (const std::exception& ex) {
        Debug::LogError(asset.path + ": track '" + track.name + "', clip '" + clip.type + "' at " +
                        std::to_string(clip.start) + " s: " + ExceptionText(ex));
    }
}

// Matches the first path segment against the root names and leaves the rest to Transform::Find:
// 'UI/Panel/Title' needs a root 'UI' with 'Panel/Title' below it. A root that lacks the rest does
// not end the search, since a later root may have the same name.
SceneObject* FindInScene(Scene* scene, const std::string& path) {
    if (!scene) return nullptr;
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (SceneObject* root : scene->GetRootGameObjects()) {
        if (!root->IsAlive() || root->name() != first) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

}  // namespace

const char* ToString(PlayState state) {
    switch (state) {
        case PlayState::Stopped:
            return "Stopped";
        case PlayState::Playing:
            return "Playing";
        case PlayState::Paused:
            return "Paused";
    }
    return "?";
}

TimelinePlayer::TimelinePlayer() = default;
TimelinePlayer::~TimelinePlayer() = default;

void TimelinePlayer::TrackBinding::Reflect(FieldVisitor& v) {
    v.Field("track", track);
    v.Field("target", target);
}

void TimelinePlayer::Reflect(FieldVisitor& v) {
    v.Field("playableAsset", m_asset, m_assetPath);
    v.Field("playOnAwake", m_playOnAwake);
    v.Field("wrapMode", m_wrapMode);
    v.Field("timeUpdateMode", m_updateMode);
    v.Field("initialTime", m_initialTime);
    v.Field("bindings", m_bindings);
}

void TimelinePlayer::Awake() {}

void TimelinePlayer::OnEnable() {
    Live().push_back(this);
    if (m_playOnAwake && m_asset && m_state == PlayState::Stopped) Play();
}

void TimelinePlayer::OnDisable() {
    std::erase(Live(), this);
    Stop();
}

void TimelinePlayer::OnDestroy() {
    Stop();
}

// Tells a caller whether the playback it was working on is still the installed one. Build and Stop
// both raise m_generation: if Play runs under generation 5 and a hook calls Stop, the count
// becomes 6, and Play must return without touching the old Playback.
bool TimelinePlayer::Current(std::uint64_t generation) const {
    return IsAlive() && m_generation == generation;
}

void TimelinePlayer::SetPlayableAsset(std::shared_ptr<const TimelineAsset> asset) {
    if (asset == m_asset) return;
    Stop();
    m_asset = std::move(asset);
}

// Tracks are resolved in Build, so a new target takes effect at the next start and not in the
// current run.
void TimelinePlayer::SetBinding(const std::string& track, SceneObject* target) {
    for (TrackBinding& b : m_bindings)
        if (b.track == track) {
            b.target = target;
            return;
        }
    m_bindings.push_back({track, target});
}

SceneObject* TimelinePlayer::Resolve(const TimelineTrack& track) const {
    // An entry for the track decides alone: if its target is null the result is null, and the
    // track's own path is not tried.
    for (const TrackBinding& b : m_bindings)
        if (b.track == track.name) return b.target.get();
    const std::string& path = track.binding;
    if (path.empty()) return nullptr;
    // Below the player first, then from the roots of its scene (inactive objects too: activation
    // tracks often start with their object switched off), then any active object by name or path.
    if (Transform* t = transform()->Find(path)) return t->gameObject();
    if (SceneObject* o = FindInScene(gameObject()->scene(), path)) return o;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        if (SceneObject* o = FindInScene(SceneManager::GetSceneAt(i), path)) return o;
    return SceneObject::Find(path);
}

bool TimelinePlayer::Build() {
    const std::uint64_t generation = ++m_generation;
    auto pb = std::make_unique<Playback>();
    pb->asset = m_asset;
    const TimelineAsset& asset = *m_asset;
    size_t clipCount = 0;
    for (const TimelineTrack& t : asset.tracks)
        if (t.kind == TimelineTrack::Kind::Clip) clipCount += t.clips.size();
    pb->clips.reserve(clipCount);
    for (const TimelineTrack& track : asset.tracks) {
        if (track.muted) continue;
        SceneObject* bound = Resolve(track);
        if (!bound && !track.binding.empty())
            Debug::LogError(asset.path + ": track '" + track.name + "': no object '" + track.binding +
                            "' to bind");
        switch (track.kind) {
            case TimelineTrack::Kind::Clip:
                for (const TimelineClip& clip : track.clips) {
                    Playback::Clip c;
                    c.track = &track;
                    c.clip = &clip;
                    c.binding = bound;
                    c.playback.m_duration = clip.duration;
                    c.playback.m_player = this;
                    c.playback.m_timeline = &asset;
                    c.playback.m_clip = &clip;
                    pb->clips.push_back(std::move(c));
                }
                break;
            case TimelineTrack::Kind::Activation:
                if (bound) pb->activations.push_back({&track, bound, bound->activeSelf()});
                break;
            case TimelineTrack::Kind::Marker: {
                // A marker track with neither target nor path sends to the player's own object,
                // but one whose path was not found is dropped.
                SceneObject* target = bound ? bound : (track.binding.empty() ? gameObject() : nullptr);
                if (!target) break;
                for (const TimelineMarker& m : track.markers) {
                    // A method that no component has is reported here, once per build, because
                    // FireMarkers passes over it without a message.
                    bool found = false;
                    for (const auto& comp : target->components())
                        found = found || ((track.component.empty() || comp->TypeName() == track.component) &&
                                          HasMethod(*comp, m.method));
                    if (!found)
                        Debug::LogError(
                            asset.path + ": track '" + track.name + "': no " +
                            (track.component.empty() ? std::string("component") : track.component) + " on '" +
                            target->name() + "' has a method '" + m.method + "'");
                }
                pb->markers.push_back({&track, target});
                break;
            }
        }
    }
    // Installed before the first hook runs, so that a hook calling Stop finds this playback and
    // tears down the behaviours made so far. The clip vector no longer grows from here on, which
    // keeps the ClipPlayback references given to hooks in place.
    m_playback = std::move(pb);
    Playback& p = *m_playback;
    for (Playback::Clip& c : p.clips) {
        CallClipHook(asset, *c.track, *c.clip,
                     [&] { c.behaviour = c.clip->asset->CreateBehaviour(c.playback, gameObject()); });
        if (!Current(generation)) return false;
        // CreateBehaviour may have thrown or returned null. Such a clip stays in the list and the
        // hook loops pass over it.
        if (c.behaviour)
            CallClipHook(asset, *c.track, *c.clip, [&] { c.behaviour->OnBehaviourCreate(c.playback); });
        if (!Current(generation)) return false;
    }
    return true;
}

void TimelinePlayer::Play(std::shared_ptr<const TimelineAsset> asset) {
    SetPlayableAsset(std::move(asset));
    Play();
}

void TimelinePlayer::Play() {
    if (m_state == PlayState::Playing) return;
    if (m_state == PlayState::Paused) {
        Resume();
        return;
    }
    if (!m_asset) {
        Debug::LogWarning("TimelinePlayer on '" + gameObject()->name() + "': Play without a timeline");
        return;
    }
    // A SetTime made while stopped overrides the initial time, since it leaves both flags set.
    // Stop clears them, so a position from an earlier run does not carry over.
    const double start = m_fresh && m_seek ? m_time : m_initialTime;
    if (!Build()) return;
    const std::uint64_t generation = m_generation;
    m_state = PlayState::Playing;
    m_time = std::clamp(start, 0.0, duration());
    // Makes the first Advance use a delta of zero and evaluate the start time itself. Clips get
    // their OnClipPlay there, not in this method.
    m_fresh = true;
    m_seek = false;
    m_playback->started = true;
    for (Playback::Clip& c : m_playback->clips) {
        if (c.behaviour)
            CallClipHook(*m_asset, *c.track, *c.clip, [&] { c.behaviour->OnPlaybackStart(c.playback); });
        if (!Current(generation)) return;
    }
    played.Invoke(*this);
}

void TimelinePlayer::Resume() {
    if (m_state != PlayState::Paused || !m_playback) return;
    const std::uint64_t generation = m_generation;
    m_state = PlayState::Playing;
    Playback& p = *m_playback;
    for (Playback::Clip& c : p.clips) {
        if (c.behaviour)
            CallClipHook(*p.asset, *c.track, *c.clip, [&] { c.behaviour->OnPlaybackStart(c.playback); });
        if (!Current(generation) || m_state != PlayState::Playing) return;
    }
    const FrameInfo info;
    // Pause marked the clips inactive, so those under the current time are entered again here
    // instead of at the next evaluation. Their local time is set first because SetTime may have
    // moved the player while it was paused.
    for (Playback::Clip& c : p.clips) {
        if (!c.behaviour || c.active || !c.InRange(m_time)) continue;
        c.active = true;
        c.playback.m_time = m_time - c.clip->start;
        CallClipHook(*p.asset, *c.track, *c.clip, [&] { c.behaviour->OnClipPlay(c.playback, info); });
        if (!Current(generation) || m_state != PlayState::Playing) return;
    }
    played.Invoke(*this);
}

void TimelinePlayer::Pause() {
    if (m_state != PlayState::Playing || !m_playback) return;
    const std::uint64_t generation = m_generation;
    m_state = PlayState::Paused;
    Playback& p = *m_playback;
    const FrameInfo info;
    for (Playback::Clip& c : p.clips) {
        if (!c.active) continue;
        // Cleared before the hook, so that a Stop called from inside it does not send OnClipPause
        // a second time.
        c.active = false;
        CallClipHook(*p.asset, *c.track, *c.clip, [&] { c.behaviour->OnClipPause(c.playback, info); });
        if (!Current(generation)) return;
    }
    paused.Invoke(*this);
}

void TimelinePlayer::Stop() {
    if (!m_playback) {
        m_state = PlayState::Stopped;
        return;
    }
    // Hooks below may start a new playback on this player; the old one is torn down on the side.
    std::unique_ptr<Playback> pb = std::move(m_playback);
    // Makes Current fail for the methods further up the call stack that were using the old
    // playback.
    ++m_generation;
    m_state = PlayState::Stopped;
    m_time = m_initialTime;
    m_fresh = m_seek = false;
    const FrameInfo info;
    for (Playback::Clip& c : pb->clips) {
        if (!c.active) continue;
        c.active = false;
        CallClipHook(*pb->asset, *c.track, *c.clip, [&] { c.behaviour->OnClipPause(c.playback, info); });
    }
    // False when a hook stopped the player during Build: those behaviours were created but not
    // started, so they get only OnBehaviourDestroy.
    if (pb->started)
        for (Playback::Clip& c : pb->clips)
            if (c.behaviour)
                CallClipHook(*pb->asset, *c.track, *c.clip, [&] { c.behaviour->OnPlaybackStop(c.playback); });
    for (Playback::Clip& c : pb->clips)
        if (c.behaviour)
            CallClipHook(*pb->asset, *c.track, *c.clip, [&] { c.behaviour->OnBehaviourDestroy(c.playback); });
    // Done after the clip hooks, so postPlayback has the last word over what those hooks did to
    // the object.
    for (Playback::Activation& a : pb->activations) {
        SceneObject* o = a.target.get();
        if (!o) continue;
        switch (a.track->postPlayback) {
            case PostPlayback::LeaveAsIs:
                break;
            case PostPlayback::Active:
                o->SetActive(true);
                break;
            case PostPlayback::Inactive:
                o->SetActive(false);
                break;
            case PostPlayback::Revert:
                o->SetActive(a.activeBefore);
                break;
        }
    }
    if (IsAlive()) stopped.Invoke(*this);
}

void TimelinePlayer::SetTime(double seconds) {
    // A seek drops the markers still waiting from a pause, which would otherwise fire at the next
    // Advance.
    if (m_playback) m_playback->resumeAt.reset();
    // NaN and infinities become 0 before the clamp, since std::clamp would let a NaN through.
    m_time = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, duration());
    m_fresh = true;
    m_seek = true;
}

void TimelinePlayer::Evaluate() {
    if (!m_playback || m_state == PlayState::Stopped) return;
    EvaluateClips(0, false);
}

void TimelinePlayer::Advance(double seconds) {
    if (m_state != PlayState::Playing || !m_playback) return;
    const std::uint64_t generation = m_generation;
    const bool includeFrom = m_fresh;
    const bool seek = m_seek;
    // Right after a start or a seek the time is shown as it stands and this frame's delta is
    // dropped. A negative delta counts as 0.
    const double dt = m_fresh ? 0.0 : std::max(0.0, seconds);
    m_fresh = m_seek = false;
    const double from = m_time;
    const double end = duration();
    double to = from + dt;
    bool finished = false, wrapped = false;
    // With a length of 10, a step of 0.3 from 9.8 gives 10.1: Loop goes on at 0.1, Hold stays at
    // 10, and None goes to 10 and stops below. A length of 0 must not reach fmod, which would
    // return NaN.
    if (to >= end) {
        if (m_wrapMode == TimelineWrapMode::Loop && end > 0 && dt > 0) {
            wrapped = true;
            to = std::fmod(to, end);
        } else {
            if (m_wrapMode == TimelineWrapMode::None) finished = true;
            to = end;
        }
    }
    m_time = to;
    EvaluateClips(dt, seek);
    if (!Current(generation)) return;
    // The stretches of time whose markers fire now, in order. Markers left waiting by a pause fire
    // first, from where they stopped (before the end of the timeline when it looped since).
    struct Stretch {
        double from, to;
        bool includeFrom;
        size_t skip;
    };
    std::vector<Stretch> stretches;
    double start = from;
    bool includeStart = includeFrom;
    size_t skip = 0;
    if (const std::optional<double> resumeAt = m_playback->resumeAt) {
        m_playback->resumeAt.reset();
        includeStart = true;
        // After a marker at 1.2 paused a step from 1.0 to 1.5, the next step has `from` at 1.5.
        // The stretch then begins back at 1.2, so a marker at 1.4 that was held up still fires.
        if (*resumeAt <= from) {
            start = *resumeAt;
            skip = m_playback->resumeSkip;
        } else {
            // A waiting time later than the current one means the clock has looped. With a length
            // of 10, a pause at 9.8 in a step that ended at 0.1 leaves 9.8 to 10 to fire first,
            // then 0 onwards.
            stretches.push_back({*resumeAt, end, true, m_playback->resumeSkip});
            start = 0;
        }
    }
    if (wrapped) {
        stretches.push_back({start, end, includeStart, skip});
        stretches.push_back({0, to, true, 0});
    } else {
        stretches.push_back({start, to, includeStart, skip});
    }
    for (const Stretch& s : stretches) {
        FireMarkers(s.from, s.to, s.includeFrom, s.skip);
        if (!Current(generation) || m_state != PlayState::Playing) return;
    }
    // Comes last so that markers at the very end fire before the teardown. If one of them pauses
    // the player, the return above skips this, and an Advance after the resume reaches the end
    // again and stops.
    if (finished && m_state == PlayState::Playing) Stop();
}

// One evaluation at m_time: data, leaving clips, entering clips, frame preparation, processing,
// then activation tracks. A hook that stops, pauses or rebuilds the playback ends it there.
void TimelinePlayer::EvaluateClips(double deltaTime, bool seek) {
    const std::uint64_t generation = m_generation;
    const PlayState state = m_state;
    Playback& p = *m_playback;
    const TimelineAsset& asset = *p.asset;
    const FrameInfo info{deltaTime, 1.0f, seek};
    // Compared with the state on entry, not with Playing, because Evaluate comes here while paused
    // too.
    auto same = [&] { return Current(generation) && m_state == state; };
    for (Playback::Clip& c : p.clips) {
        if (!c.behaviour) continue;
        // Set for clips outside their range as well, so it can be negative or past the duration:
        // at time 1, a clip that starts at 3 gets -2.
        c.playback.m_time = m_time - c.clip->start;
        CallClipHook(asset, *c.track, *c.clip, [&] { c.behaviour->PrepareClipData(c.playback, info); });
        if (!same()) return;
    }
    for (Playback::Clip& c : p.clips) {
        if (!c.active || c.InRange(m_time)) continue;
        c.active = false;
        CallClipHook(asset, *c.track, *c.clip, [&] { c.behaviour->OnClipPause(c.playback, info); });
        if (!same()) return;
    }
    for (Playback::Clip& c : p.clips) {
        if (!c.behaviour || c.active || !c.InRange(m_time)) continue;
        c.active = true;
        CallClipHook(asset, *c.track, *c.clip, [&] { c.behaviour->OnClipPlay(c.playback, info); });
        if (!same()) return;
    }
    for (Playback::Clip& c : p.clips) {
        if (!c.active) continue;
        CallClipHook(asset, *c.track, *c.clip, [&] { c.behaviour->PrepareClipFrame(c.playback, info); });
        if (!same()) return;
    }
    for (Playback::Clip& c : p.clips) {
        if (!c.active) continue;
        // Worked out again because a hook above may have called SetTime, which changes neither
        // generation nor state and so does not end the evaluation.
        c.playback.m_time = m_time - c.clip->start;
        CallClipHook(asset, *c.track, *c.clip,
                     [&] { c.behaviour->ProcessClipFrame(c.playback, info, c.binding.get()); });
        if (!same()) return;
    }
    for (Playback::Activation& a : p.activations) {
        SceneObject* o = a.target.get();
        if (!o) continue;
        // The track's clips together say when the object is on: with clips 1 to 2 and 3 to 4 it is
        // off at 2.5.
        const bool want =
            std::any_of(a.track->clips.begin(), a.track->clips.end(),
                        [&](const TimelineClip& c) { return m_time >= c.start && m_time < c.end(); });
        if (o->activeSelf() != want) o->SetActive(want);
        // Switching an object off can disable this player as well, and OnDisable then stops the
        // playback that `p` refers to.
        if (!same()) return;
    }
}

// Markers with from < time <= to (from itself included at a start or seek), in time order.
void TimelinePlayer::FireMarkers(double from, double to, bool includeFrom, size_t skipAtFrom) {
    const std::uint64_t generation = m_generation;
    Playback& p = *m_playback;
    struct Due {
        double time;
        const Playback::Markers* track;
        const TimelineMarker* marker;
    };
    std::vector<Due> due;
    for (const Playback::Markers& mt : p.markers)
        for (const TimelineMarker& m : mt.track->markers)
            if ((includeFrom ? m.time >= from : m.time > from) && m.time <= to)
                due.push_back({m.time, &mt, &m});
    // Stable, so markers at equal times keep track order and then their order within the track.
    // resumeSkip depends on this: it is only a count and must stand for the same markers on the
    // next pass.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.time < b.time; });
    size_t firedAtTime = 0;  // markers fired so far at the time of the current one
    double lastTime = from;
    for (size_t i = 0; i < due.size(); ++i) {
        const Due& d = due[i];
        // Skipped markers count too. If two of three markers at 1.2 are skipped and the third
        // pauses again, resumeSkip becomes 3.
        firedAtTime = d.time == lastTime ? firedAtTime + 1 : 1;
        lastTime = d.time;
        if (d.time == from && i < skipAtFrom) continue;
        SceneObject* target = d.track->target.get();
        if (!target) continue;
        // Held as Refs in a list of their own because a called method may add or remove
        // components, or destroy one still waiting for its turn.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : target->components())
            if (d.track->track->component.empty() || c->TypeName() == d.track->track->component)
                receivers.emplace_back(c.get());
        for (const Ref<Component>& r : receivers) {
            Component* c = r.get();
            if (!c || !HasMethod(*c, d.marker->method)) continue;
            try {
                CallMethod(*c, d.marker->method, d.marker->argument);
            } catch (const std::exception& ex) {
                Debug::LogError(p.asset->path + ": track '" + d.track->track->name + "', marker '" +
                                d.marker->method + "': " + ExceptionText(ex));
            }
            if (!Current(generation)) return;
            if (m_state != PlayState::Playing) {
                // Paused (or stopped) by this marker: the rest wait until it plays again.
                p.resumeAt = d.time;
                // The marker that paused counts as fired: if it is the second at 1.2, the count is
                // 2 and the next pass begins with the third.
                p.resumeSkip = firedAtTime;
                return;
            }
        }
    }
}

}  // namespace engine

HUEWAVE_COMPONENT(engine::TimelinePlayer, "Engine.TimelinePlayer");
