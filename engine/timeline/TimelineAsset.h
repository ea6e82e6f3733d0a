#pragma once
// A timeline read from assets/timelines/NAME.timeline.json: its duration and its tracks of typed
// clips, of markers (calls of a registered method by name) and of activation ranges. Played by
// TimelinePlayer; the clip assets inside keep their state per clip, shared by every player of it.
//
//   {"duration": 6,                                   // optional: else the end of the last item
//    "tracks": [
//      {"type": "clip", "name": "Fly-in", "binding": "Node_Cam",      // binding: optional object path
//       "clips": [{"type": "Huewave.Timeline.GameClipAsset", "start": 0, "duration": 2, ...fields...}]},
//      {"type": "marker", "name": "Signals", "binding": "MainScript", "component": "Huewave.MainScript",
//       "markers": [{"time": 0.5, "method": "TimelinePause"}, {"time": 1, "method": "OnTimeline", "int":
//       1}]},
//      {"type": "activation", "name": "Cam 2", "binding": "Node_CamGroup/Cam2", "postPlayback": "LeaveAsIs",
//       "clips": [{"start": 2, "duration": 3}]}]}
// A marker track without a binding calls into the player's own object; without a "component" every
// component there that registers the method is called.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/JsonFields.h"
#include "engine/timeline/ClipAsset.h"

namespace engine {

struct TimelineClip {
    std::string type;                  // registered clip type; empty on activation tracks
    double start = 0;                  // seconds on the timeline
    double duration = 0;               // seconds
    std::shared_ptr<ClipAsset> asset;  // null on activation tracks
    double end() const { return start + duration; }
};

struct TimelineMarker {
    double time = 0;  // seconds
    std::string method;
    std::optional<int> argument;
};

enum class PostPlayback { LeaveAsIs, Active, Inactive, Revert };

struct TimelineTrack {
    enum class Kind { Clip, Marker, Activation };
    Kind kind = Kind::Clip;
    std::string name;
    std::string binding;    // object path, resolved when playback is built; may be empty
    std::string component;  // marker tracks: registered type name of the receiving component
    bool muted = false;
    PostPlayback postPlayback = PostPlayback::LeaveAsIs;  // activation tracks
    std::vector<TimelineClip> clips;
    std::vector<TimelineMarker> markers;
};

class TimelineAsset {
public:
    std::string path;     // the file it came from, for messages
    double duration = 0;  // seconds
    std::vector<TimelineTrack> tracks;

    // Loads a timeline by asset path ("timelines/Intro.timeline.json"). Faults are reported with the
    // file and track and the rest loads (an unknown clip type drops that clip only); nullptr when the
    // file is unreadable. Loaded timelines are shared while alive.
    static std::shared_ptr<const TimelineAsset> Load(const std::string& assetPath,
                                                     std::vector<AssetError>& errors);
    // The same, logging the faults as errors.
    static std::shared_ptr<const TimelineAsset> Load(const std::string& assetPath);
    static std::shared_ptr<TimelineAsset> FromJson(const Json& doc, const std::string& file,
                                                   std::vector<AssetError>& errors);
};

template <>
struct AssetKind<const TimelineAsset> {
    static constexpr const char* name = "timeline";
    // Faults the asset loaded past are joined into `error`; the asset is still returned.
    static std::shared_ptr<const TimelineAsset> Load(const std::string& path, std::string& error);
};

}  // namespace engine
