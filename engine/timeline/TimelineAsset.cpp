/*
 * Reads timeline JSON into a TimelineAsset, collecting faults as it goes and keeping the parts
 * that can still be used. FromJson makes the asset and runs a Reader over it, which works down
 * from the document to its tracks and then to their markers or clips. These steps share the asset
 * being filled and the caller's error list, and the total duration is settled last because it may
 * depend on what was kept. Typed clips are created through ClipRegistry, so a clip type has to be
 * registered before a file that names it is read. The Load functions reach files through
 * LoadJsonAsset.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/assets/AssetReloads.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Debug.h"
#include "engine/timeline/ClipRegistry.h"

namespace engine {

namespace {

// Reads a finite number of seconds, 0 or more. An absent key leaves `out` alone and fails only
// when `required`. A negative number is written to `out` before it is rejected, so a caller must
// not use `out` after false.
bool Seconds(const Json& j, const char* key, double& out, bool required) {
    auto it = j.find(key);
    if (it == j.end()) return !required;
    if (!it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out) && out >= 0;
}

// Fills one asset from one document. It holds references to the asset and the error list, so both
// must outlive it; FromJson uses it as a temporary.
class Reader {
public:
    Reader(TimelineAsset& t, std::string file, std::vector<AssetError>& errors)
        : m_t(t), m_file(std::move(file)), m_errors(errors) {}

    void Document(const Json& doc) {
        // Ends the read with the asset still empty: no tracks and a duration of 0.
        if (!doc.is_object()) return Error("", "a timeline file must be a JSON object");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "duration" && it.key() != "tracks")
                Error("", "unknown member '" + it.key() + "'");
        // -1 means that no usable duration was given, which keeps an authored 0 distinct from an
        // absent one.
        double duration = -1;
        if (doc.contains("duration") && !Seconds(doc, "duration", duration, true)) {
            Error("", "\"duration\" must be seconds, 0 or more");
            // Seconds may have stored the rejected value, so the marker for "not given" is put
            // back.
            duration = -1;
        }
        if (auto t = doc.find("tracks"); t != doc.end()) {
            if (!t->is_array())
                Error("", "\"tracks\" must be an array");
            else
                for (size_t i = 0; i < t->size(); ++i)
                    Track((*t)[i], i);
        }
        // Only items that were kept count here. A clip at 2 lasting 3 and a marker at 4 give an
        // end of 5.
        double end = 0;
        for (const TimelineTrack& tr : m_t.tracks) {
            for (const TimelineClip& c : tr.clips)
                end = std::max(end, c.end());
            for (const TimelineMarker& m : tr.markers)
                end = std::max(end, m.time);
        }
        // An authored duration wins even when it is shorter than the last item.
        m_t.duration = duration >= 0 ? duration : end;
    }

private:
    void Error(const std::string& where, const std::string& message) {
        m_errors.push_back({m_file, where, message});
    }

    static std::string Text(const Json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    // Reads one track. A track that is not an object or has an unknown type is dropped; other
    // faults are reported and the track is kept, with the faulty member left at its default.
    void Track(const Json& j, size_t index) {
        if (!j.is_object()) return Error("track " + std::to_string(index), "a track must be a JSON object");
        TimelineTrack track;
        track.name = Text(j, "name");
        // The fallback name is the position in the file counted from 0, so a nameless third track
        // is reported as '#2'.
        if (track.name.empty()) track.name = "#" + std::to_string(index);
        const std::string where = "track '" + track.name + "'";
        const std::string type = Text(j, "type");
        if (type == "clip")
            track.kind = TimelineTrack::Kind::Clip;
        else if (type == "marker")
            track.kind = TimelineTrack::Kind::Marker;
        else if (type == "activation")
            track.kind = TimelineTrack::Kind::Activation;
        else
            return Error(where, "\"type\" must be clip, marker or activation, not '" + type + "'");
        // Which members are allowed depends on the kind, so the type is settled first. A misplaced
        // member is only reported: "clips" on a marker track is then never read.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const bool known = k == "type" || k == "name" || k == "binding" || k == "muted" ||
                               (k == "clips" && track.kind != TimelineTrack::Kind::Marker) ||
                               (k == "markers" && track.kind == TimelineTrack::Kind::Marker) ||
                               (k == "component" && track.kind == TimelineTrack::Kind::Marker) ||
                               (k == "postPlayback" && track.kind == TimelineTrack::Kind::Activation);
            if (!known) Error(where, "unknown member '" + k + "' for a " + type + " track");
        }
        // The contains test must come first, since indexing a const Json needs the key to exist.
        if (j.contains("binding") && !j["binding"].is_string())
            Error(where, "\"binding\" must be an object path");
        track.binding = Text(j, "binding");
        track.component = Text(j, "component");
        if (auto m = j.find("muted"); m != j.end()) {
            if (m->is_boolean())
                track.muted = m->get<bool>();
            else
                Error(where, "\"muted\" must be true or false");
        }
        if (auto p = j.find("postPlayback"); p != j.end()) {
            static const std::map<std::string, PostPlayback> kModes = {{"LeaveAsIs", PostPlayback::LeaveAsIs},
                                                                       {"Active", PostPlayback::Active},
                                                                       {"Inactive", PostPlayback::Inactive},
                                                                       {"Revert", PostPlayback::Revert}};
            // A value that is not text takes the same path as an unknown mode name, so both give
            // one error and leave LeaveAsIs in place.
            auto mode = p->is_string() ? kModes.find(p->get<std::string>()) : kModes.end();
            if (mode == kModes.end())
                Error(where, "\"postPlayback\" must be LeaveAsIs, Active, Inactive or Revert");
            else
                track.postPlayback = mode->second;
        }
        if (track.kind == TimelineTrack::Kind::Marker)
            Markers(track, j, where);
        else
            Clips(track, j, where);
        m_t.tracks.push_back(std::move(track));
    }

    // Reads the marker list into `track`, dropping a marker whose time, method or argument is
    // unusable. An absent list is no fault and leaves the track empty.
    void Markers(TimelineTrack& track, const Json& j, const std::string& where) {
        auto list = j.find("markers");
        if (list == j.end()) return;
        if (!list->is_array()) return Error(where, "\"markers\" must be an array");
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& m = (*list)[i];
            const std::string at = where + ", marker " + std::to_string(i);
            TimelineMarker marker;
            // The object test guards the lookup in Seconds, and a failure skips the marker before
            // its time can be used.
            if (!m.is_object() || !Seconds(m, "time", marker.time, true)) {
                Error(at, "needs a \"time\" in seconds, 0 or more");
                continue;
            }
            marker.method = Text(m, "method");
            if (marker.method.empty()) {
                Error(at, "needs a \"method\" text");
                continue;
            }
            // Without "int" the argument stays unset, which differs from an argument of 0.
            if (auto a = m.find("int"); a != m.end()) {
                if (!a->is_number_integer()) {
                    Error(at, "\"int\" must be an integer");
                    continue;
                }
                marker.argument = a->get<int>();
            }
            for (auto it = m.begin(); it != m.end(); ++it)
                if (it.key() != "time" && it.key() != "method" && it.key() != "int")
                    Error(at, "unknown member '" + it.key() + "'");
            track.markers.push_back(marker);
        }
        // Sorting comes after the loop, so the indexes in messages match the file. Being stable,
        // it keeps file order for equal times: 1, 0.5, 1 becomes 0.5 and then the two at 1 as they
        // were written.
        std::stable_sort(track.markers.begin(), track.markers.end(),
                         [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
    }

    // Reads clip ranges for both clip and activation tracks. Clips stay in file order and may
    // overlap, as nothing here sorts or compares them.
    void Clips(TimelineTrack& track, const Json& j, const std::string& where) {
        auto list = j.find("clips");
        if (list == j.end()) return;
        if (!list->is_array()) return Error(where, "\"clips\" must be an array");
        const bool typed = track.kind == TimelineTrack::Kind::Clip;
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& c = (*list)[i];
            const std::string at = where + ", clip " + std::to_string(i);
            TimelineClip clip;
            if (!c.is_object() || !Seconds(c, "start", clip.start, true) ||
                !Seconds(c, "duration", clip.duration, true)) {
                Error(at, "needs a \"start\" and a \"duration\" in seconds, 0 or more");
                continue;
            }
            // An activation clip is a bare range: its type stays empty and its asset null, and an
            // extra member is reported without dropping the clip.
            if (!typed) {
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (it.key() != "start" && it.key() != "duration")
                        Error(at, "unknown member '" + it.key() + "'");
                track.clips.push_back(clip);
                continue;
            }
            clip.type = Text(c, "type");
            std::unique_ptr<ClipAsset> asset = ClipRegistry::Create(clip.type);
            // Only this clip is lost, so each clip kept on a clip track has an asset.
            if (!asset) {
                Error(at, "unknown clip type '" + clip.type + "'");
                continue;
            }
            // Field faults go to the same error list under this clip's label, and they do not drop
            // the clip.
            FieldContext ctx{m_file, at, &m_errors, nullptr};
            JsonFieldReader fields(c, ctx, clip.type);
            asset->Reflect(fields);
            // These three members are read above and not by the asset's Reflect, so they are named
            // here to keep them from being reported as unknown.
            fields.ReportUnknown({"type", "start", "duration"});
            clip.asset = std::move(asset);
            track.clips.push_back(std::move(clip));
        }
    }

    TimelineAsset& m_t;
    std::string m_file;
    std::vector<AssetError>& m_errors;
};

}  // namespace

// Never returns null: a document full of faults still gives an asset, so callers must look at
// `errors`, which is appended to and not cleared.
std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const Json& doc, const std::string& file,
                                                       std::vector<AssetError>& errors) {
    auto t = std::make_shared<TimelineAsset>();
    t->path = file;
    Reader(*t, file, errors).Document(doc);
    return t;
}

namespace {

// A changed timeline file is checked here; the level is played again to take it in.
const bool s_reloader = [] {
    // Runs during static initialisation; the bool is there only to give the call somewhere to run.
    AssetReloads::Register({"timeline", {".timeline.json"}, false, &CheckJsonAsset<TimelineAsset>});
    return true;
}();

}  // namespace

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(const std::string& assetPath,
                                                         std::vector<AssetError>& errors) {
    return LoadJsonAsset<TimelineAsset>(assetPath, errors);
}

// Joins the faults into one text, so two of them read "first; second". `error` is not cleared, so
// text already in it stays in front. A filled `error` does not mean that the result is null.
std::shared_ptr<const TimelineAsset> AssetKind<const TimelineAsset>::Load(const std::string& path,
                                                                          std::string& error) {
    std::vector<AssetError> errors;
    auto t = TimelineAsset::Load(path, errors);
    for (const AssetError& e : errors)
        error += (error.empty() ? "" : "; ") + e.Text();
    return t;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(const std::string& assetPath) {
    return LoadJsonAsset<TimelineAsset>(assetPath);
}

}  // namespace engine
