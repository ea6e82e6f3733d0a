/*
 * Turns an animator JSON document into parameters, channels, states and transitions that refer to
 * each other by index. Parameters are read first, then states, then transitions and the default
 * state, because the later sections look up names in the earlier ones. Problems are collected in
 * an error list and reading goes on, so one pass can report many of them. The end of the file
 * connects this to asset loading, reload checks and background preloading.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/AssetPreload.h"
#include "engine/assets/AssetReloads.h"
#include "engine/assets/JsonAsset.h"
#include "engine/math/Mathf.h"
#include "engine/render/GltfAnimation.h"

namespace engine {

namespace {

using Property = AnimatorChannel::Property;

// Fills one controller from one document. It holds references to the controller and the error
// list, so both must outlive it. Entries are stored as soon as they are read, which lets later
// ones find them by name.
class Reader {
public:
    Reader(AnimatorController& c, std::string file, std::vector<AssetError>& errors)
        : m_c(c), m_file(std::move(file)), m_errors(errors) {}

    void Error(const std::string& where, const std::string& message) {
        m_errors.push_back({m_file, where, message});
    }

    void Document(const Json& doc) {
        if (!doc.is_object()) {
            Error("", "an animator file must be a JSON object");
            return;
        }
        // Unknown members are reported without stopping, so a misspelt section name shows up
        // instead of being dropped silently.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "parameters" && it.key() != "states" && it.key() != "transitions" &&
                it.key() != "defaultState")
                Error("", "unknown member '" + it.key() + "'");
        if (auto p = doc.find("parameters"); p != doc.end()) Parameters(*p);
        if (auto s = doc.find("states"); s != doc.end()) States(*s);
        // Also reached when every listed state was rejected, in addition to the errors of those
        // states.
        if (m_c.states.empty()) Error("", "no states: an animator needs at least one");
        if (auto t = doc.find("transitions"); t != doc.end()) Transitions(*t);
        if (auto d = doc.find("defaultState"); d != doc.end()) {
            // A value that is no text counts as an unknown name; in both cases defaultState keeps
            // its initial value.
            const int i = d->is_string() ? m_c.FindState(d->get<std::string>()) : -1;
            if (i < 0)
                Error("", "\"defaultState\" must name one of the states");
            else
                m_c.defaultState = i;
        }
    }

private:
    // A text member; `fallback` when absent, "" when present but not a text (then reported as invalid).
    static std::string Text(const Json& j, const char* key, const std::string& fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        // For example, "type": 3 becomes "", which matches no type name and is reported there.
        return it->is_string() ? it->get<std::string>() : std::string();
    }

    // Leaves `out` alone when the value is no number, but has already written it when the finite
    // check fails. Callers that also test a range can likewise find a refused value in `out`,
    // which is why length and duration are set again after a failure.
    static bool Number(const Json& j, float& out) {
        if (!j.is_number()) return false;
        out = j.get<float>();
        return std::isfinite(out);
    }

    // The position in the stored list is the index that conditions keep; a rejected entry takes no
    // index.
    void Parameters(const Json& list) {
        if (!list.is_array()) return Error("", "\"parameters\" must be an array");
        for (const Json& p : list) {
            AnimatorParameter param;
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
                Error("parameters", "each parameter needs a \"name\" text");
                continue;
            }
            param.name = p["name"].get<std::string>();
            const std::string where = "parameter '" + param.name + "'";
            // Names must be unique because lookups return the first match; the first declaration
            // is kept.
            if (m_c.FindParameter(param.name) >= 0) {
                Error(where, "declared twice");
                continue;
            }
            // A missing type means float. An unknown one is reported but the parameter is still
            // added, so conditions on it do not bring a second error about an undeclared name.
            const std::string type = Text(p, "type", "float");
            if (type == "float")
                param.type = AnimatorParameter::Type::Float;
            else if (type == "int")
                param.type = AnimatorParameter::Type::Int;
            else if (type == "bool")
                param.type = AnimatorParameter::Type::Bool;
            else if (type == "trigger")
                param.type = AnimatorParameter::Type::Trigger;
            else
                Error(where, "type must be int, float, bool or trigger, not '" + type + "'");
            if (auto d = p.find("default"); d != p.end()) {
                // Defaults are held as floats whatever the type, so true becomes 1 and false 0.
                if (d->is_boolean())
                    param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                else if (!Number(*d, param.defaultValue))
                    Error(where, "\"default\" must be a number or true/false");
            }
            // Done after the type is known: an int default of 2.6 is stored as 3.
            if (param.type == AnimatorParameter::Type::Int)
                param.defaultValue = std::round(param.defaultValue);
            m_c.parameters.push_back(param);
        }
    }

    // Finds the channel for this path and property or appends it. States that animate the same
    // property of the same transform thus share one channel, and indices already stored in curves
    // stay valid because channels are only appended.
    int Channel(const std::string& path, Property prop) {
        for (size_t i = 0; i < m_c.channels.size(); ++i)
            if (m_c.channels[i].path == path && m_c.channels[i].property == prop) return static_cast<int>(i);
        m_c.channels.push_back({path, prop});
        return static_cast<int>(m_c.channels.size() - 1);
    }

    // The size is tested before anything is written, so an array of the wrong length leaves `out`
    // untouched. A bad element further on leaves the earlier ones written.
    bool Vector(const Json& j, int n, Vector4& out) {
        if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
        for (int i = 0; i < n; ++i)
            if (!Number(j[i], out[i])) return false;
        return true;
    }

    // One key of a state: path -> {position, rotation, scale}.
    void Pose(AnimatorState& s, const Json& pose, float time, const std::string& where) {
        if (!pose.is_object()) return Error(where, "a pose must map transform paths to their values");
        for (auto it = pose.begin(); it != pose.end(); ++it) {
            const std::string& path = it.key();
            const std::string at = where + ", path '" + path + "'";
            if (!it->is_object()) {
                Error(at, "expected {\"position\": ..., \"rotation\": ..., \"scale\": ...}");
                continue;
            }
            for (auto m = it->begin(); m != it->end(); ++m) {
                // Starts at zero so that the fourth component stays 0 for positions and scales.
                Vector4 v(0);
                Property prop;
                if (m.key() == "position" || m.key() == "scale") {
                    prop = m.key() == "position" ? Property::Position : Property::Scale;
                    if (!Vector(*m, 3, v)) {
                        Error(at, "\"" + m.key() + "\" must be three numbers");
                        continue;
                    }
                } else if (m.key() == "rotation") {
                    prop = Property::Rotation;
                    Quaternion q;
                    // The number of values decides the meaning: three are Euler degrees, four a
                    // quaternion. A quaternion of length 0 is refused because it cannot be
                    // normalized.
                    if (Vector(*m, 3, v)) {
                        q = Mathf::Euler(Vector3(v));
                    } else if (Vector(*m, 4, v) && glm::length(v) > 0) {
                        // The file lists x, y, z, w but the constructor takes w first. Normalizing
                        // lets authors write any length: 0, 0, 0, 2 becomes 0, 0, 0, 1.
                        q = glm::normalize(Quaternion(v.w, v.x, v.y, v.z));
                    } else {
                        Error(
                            at,
                            "\"rotation\" must be three Euler angles in degrees or a quaternion x, y, z, w");
                        continue;
                    }
                    // Back to x, y, z, w, the order in which curve values hold a rotation.
                    v = Vector4(q.x, q.y, q.z, q.w);
                } else {
                    Error(at, "unknown member '" + m.key() + "'");
                    continue;
                }
                // Looked up only once the value is valid, so a rejected member adds no channel.
                const int ch = Channel(path, prop);
                // A state has one curve per channel. Keys at 0 s and 0.5 s that both move "Arm"
                // end up as two entries of the same curve.
                auto curve = std::find_if(s.curves.begin(), s.curves.end(),
                                          [ch](const AnimatorCurve& c) { return c.channel == ch; });
                if (curve == s.curves.end()) {
                    s.curves.push_back({ch, {}, {}});
                    curve = s.curves.end() - 1;
                }
                // Times and values are parallel lists and must grow together.
                curve->times.push_back(time);
                curve->values.push_back(v);
            }
        }
    }

    // Reads the states in file order; a state's position in the stored list is the index that
    // transitions and defaultState keep. Each state is built apart and appended at the end of its
    // turn.
    void States(const Json& list) {
        if (!list.is_array()) return Error("", "\"states\" must be an array");
        for (const Json& j : list) {
            if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
                Error("states", "each state needs a \"name\" text");
                continue;
            }
            AnimatorState s;
            s.name = j["name"].get<std::string>();
            const std::string where = "state '" + s.name + "'";
            // The state being read is not stored yet, so a match here is an earlier state with the
            // same name, and that one is kept.
            if (m_c.FindState(s.name) >= 0) {
                Error(where, "declared twice");
                continue;
            }
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "name" && it.key() != "pose" && it.key() != "keys" && it.key() != "length" &&
                    it.key() != "loop" && it.key() != "speed" && it.key() != "events" && it.key() != "clip" &&
                    it.key() != "clipRoot")
                    Error(where, "unknown member '" + it.key() + "'");
            // The latest key time seen so far, used as the length when the file gives none.
            float lastKey = 0;
            // "pose" acts as a key at time 0, so a state with nothing else has length 0.
            if (auto p = j.find("pose"); p != j.end()) Pose(s, *p, 0, where);
            if (auto k = j.find("keys"); k != j.end()) {
                if (!k->is_array())
                    Error(where, "\"keys\" must be an array");
                else
                    for (const Json& key : *k) {
                        float t = 0;
                        // The contains tests must come first, since reading a missing member of a
                        // const Json object is undefined.
                        if (!key.is_object() || !key.contains("time") || !Number(key["time"], t) || t < 0 ||
                            !key.contains("pose")) {
                            Error(where, "each key needs a \"time\" (seconds, 0 or more) and a \"pose\"");
                            continue;
                        }
                        // The time counts towards the length even if parts of the key's pose are
                        // rejected.
                        lastKey = std::max(lastKey, t);
                        Pose(s, key["pose"], t, where + ", key at " + std::to_string(t) + " s");
                    }
            }
            // Read after "pose" and "keys" so that Clip can see their curves and report clashes.
            // The longer one sets the length: keys up to 0.5 s and a clip of 1.2 s give 1.2.
            if (auto c = j.find("clip"); c != j.end()) lastKey = std::max(lastKey, Clip(s, j, *c, where));
            // Keys may be listed in any order, so the curves are put in time order once all of
            // them are in.
            for (AnimatorCurve& c : s.curves)
                SortCurve(c);
            s.length = lastKey;
            // An explicit length replaces the one from the keys and may be shorter or longer.
            if (auto l = j.find("length"); l != j.end() && (!Number(*l, s.length) || s.length < 0)) {
                Error(where, "\"length\" must be a number of seconds, 0 or more");
                // The failed read may have overwritten the length, for example with -1, so it is
                // put back.
                s.length = lastKey;
            }
            if (auto l = j.find("loop"); l != j.end()) {
                if (l->is_boolean())
                    s.loop = l->get<bool>();
                else
                    Error(where, "\"loop\" must be true or false");
            }
            if (auto sp = j.find("speed"); sp != j.end() && !Number(*sp, s.speed))
                Error(where, "\"speed\" must be a number");
            if (auto e = j.find("events"); e != j.end()) Events(s, *e, where);
            m_c.states.push_back(std::move(s));
        }
    }

    // "clip": "meshes/Runner.gltf#Run" imports that glTF animation's tracks as the state's curves, on
    // the node paths of the file (below "clipRoot" when given). Returns the clip's length.
    float Clip(AnimatorState& s, const Json& state, const Json& clip, const std::string& where) {
        // A value that is no text becomes "" and is refused by the check below.
        const std::string text = clip.is_string() ? clip.get<std::string>() : std::string();
        const size_t hash = text.find('#');
        // Both sides of the first '#' must be non-empty. In "meshes/Runner.gltf#Run" it sits at
        // index 18, so the file is the first 18 characters and the name starts at 19.
        if (hash == std::string::npos || hash == 0 || hash + 1 == text.size()) {
            Error(where, "\"clip\" must be \"FILE.gltf#ANIMATION\", an asset path and an animation name");
            return 0;
        }
        const std::string file = text.substr(0, hash), name = text.substr(hash + 1);
        if (!AssetPaths::IsSafeRelative(file)) {
            Error(where, "clip file '" + file + "' is not a plain asset path");
            return 0;
        }
        std::string root = Text(state, "clipRoot", "");
        // Trailing slashes go because one is added when joining: "Body/" and the track path "Arm"
        // give "Body/Arm".
        while (!root.empty() && root.back() == '/')
            root.pop_back();
        render::GltfClip imported;
        const ClipSource& source = ClipFile(file);
        // A copy, because the source is shared by other states: ReadClip can write its reason here
        // without changing theirs. When the file did not open, ReadClip is not called and the
        // stored reason is reported.
        std::string why = source.why;
        if (!source.ok || !source.file.ReadClip(name, imported, &why)) {
            Error(where, "clip '" + text + "': " + why);
            return 0;
        }
        for (const render::GltfTrack& t : imported.tracks) {
            const Property prop = t.property == render::GltfTrack::Property::Position   ? Property::Position
                                  : t.property == render::GltfTrack::Property::Rotation ? Property::Rotation
                                                                                        : Property::Scale;
            const int ch = Channel(root.empty() ? t.path : root + "/" + t.path, prop);
            auto curve = std::find_if(s.curves.begin(), s.curves.end(),
                                      [ch](const AnimatorCurve& c) { return c.channel == ch; });
            // Two curves on one channel would compete, so the one already there is kept and this
            // track is skipped; the other tracks are still imported.
            if (curve != s.curves.end()) {
                Error(where, "the clip and the state's keys both animate '" + t.path + "'");
                continue;
            }
            s.curves.push_back({ch, t.times, t.values});
        }
        return imported.length;
    }

    // Sorts indices instead of times so that each value moves with its time. Times 0.5, 0 with
    // values B, A give the order 1, 0 and so 0, 0.5 with A, B. The stable sort keeps keys of equal
    // time in the order they were added.
    static void SortCurve(AnimatorCurve& c) {
        std::vector<size_t> order(c.times.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return c.times[a] < c.times[b]; });
        AnimatorCurve sorted{c.channel, {}, {}};
        for (size_t i : order) {
            sorted.times.push_back(c.times[i]);
            sorted.values.push_back(c.values[i]);
        }
        c = std::move(sorted);
    }

    void Events(AnimatorState& s, const Json& list, const std::string& where) {
        if (!list.is_array()) return Error(where, "\"events\" must be an array");
        for (const Json& e : list) {
            AnimatorEvent ev;
            if (!e.is_object() || !e.contains("time") || !Number(e["time"], ev.time) ||
                !e.contains("method") || !e["method"].is_string()) {
                Error(where, "each event needs a \"time\" and a \"method\" text");
                continue;
            }
            ev.method = e["method"].get<std::string>();
            if (auto a = e.find("int"); a != e.end()) {
                // A wrong argument is reported but the event is kept with its default argument.
                if (!a->is_number_integer())
                    Error(where, "event '" + ev.method + "': \"int\" must be an integer");
                else
                    ev.argument = a->get<int>();
            }
            s.events.push_back(ev);
        }
        // Events are stored in time order; those at the same time stay in the order of the file.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
    }

    void Transitions(const Json& list) {
        if (!list.is_array()) return Error("", "\"transitions\" must be an array");
        for (size_t n = 0; n < list.size(); ++n) {
            const Json& j = list[n];
            // The number is the position in the file's list, counting rejected entries too, so it
            // can differ from the index in the stored list.
            const std::string where = "transition " + std::to_string(n);
            if (!j.is_object()) {
                Error(where, "must be an object");
                continue;
            }
            AnimatorTransition t;
            const std::string from = Text(j, "from", "Any");
            // -1 stands for any state and is also what a failed lookup returns, so the test below
            // looks at the text again to tell them apart. A missing "from" means "Any", and a
            // state of that name cannot be chosen as the source.
            t.from = from == "Any" ? -1 : m_c.FindState(from);
            if (from != "Any" && t.from < 0) {
                Error(where, "\"from\" names no state: '" + from + "'");
                continue;
            }
            // There is no wildcard here: a missing, unknown or non-text target drops the
            // transition.
            t.to = j.contains("to") && j["to"].is_string() ? m_c.FindState(j["to"].get<std::string>()) : -1;
            if (t.to < 0) {
                Error(where, "\"to\" must name a state");
                continue;
            }
            if (auto d = j.find("duration"); d != j.end() && (!Number(*d, t.duration) || t.duration < 0)) {
                Error(where, "\"duration\" must be seconds, 0 or more");
                // The refused number may already be in the field, so it is cleared.
                t.duration = 0;
            }
            if (auto e = j.find("exitTime"); e != j.end()) {
                float v;
                if (Number(*e, v) && v >= 0)
                    t.exitTime = v;
                else
                    Error(where, "\"exitTime\" must be a normalized time, 0 or more");
            }
            if (auto s = j.find("canTransitionToSelf"); s != j.end() && s->is_boolean())
                t.canTransitionToSelf = s->get<bool>();
            bool ok = true;
            if (auto cs = j.find("conditions"); cs != j.end()) {
                if (!cs->is_array()) {
                    Error(where, "\"conditions\" must be an array");
                    continue;
                }
                // Condition is called before `ok` is tested, so each bad condition is reported,
                // not just the first.
                for (const Json& c : *cs)
                    ok = Condition(t, c, where) && ok;
            }
            // The whole transition is dropped, because without the bad condition it could fire
            // when the file meant it not to.
            if (!ok) continue;
            if (t.conditions.empty() && !t.exitTime) {
                Error(where, "needs conditions or an \"exitTime\"; without either it would fire every frame");
                continue;
            }
            m_c.transitions.push_back(t);
        }
    }

    // Checks one condition against the type of its parameter and appends it only when everything
    // fits. A bool takes If or IfNot, a trigger only If, an int the four comparisons, and a float
    // only Greater or Less.
    bool Condition(AnimatorTransition& t, const Json& c, const std::string& where) {
        using Mode = AnimatorCondition::Mode;
        using Type = AnimatorParameter::Type;
        if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string()) {
            Error(where, "each condition needs a \"parameter\" text");
            return false;
        }
        const std::string name = c["parameter"].get<std::string>();
        AnimatorCondition cond;
        cond.parameter = m_c.FindParameter(name);
        if (cond.parameter < 0) {
            Error(where, "condition on an undeclared parameter '" + name + "'");
            return false;
        }
        const Type type = m_c.parameters[cond.parameter].type;
        const bool logical = type == Type::Bool || type == Type::Trigger;
        // The default depends on the type. For a float it is Equals, which floats do not accept,
        // so a float condition has to name its mode.
        const std::string mode = Text(c, "mode", logical ? "If" : "Equals");
        // Built once on first use; the language makes that initialization thread-safe, which
        // matters as controllers are also loaded off the main thread.
        static const std::map<std::string, Mode> kModes = {
            {"If", Mode::If},     {"IfNot", Mode::IfNot},   {"Greater", Mode::Greater},
            {"Less", Mode::Less}, {"Equals", Mode::Equals}, {"NotEqual", Mode::NotEqual}};
        auto m = kModes.find(mode);
        if (m == kModes.end()) {
            Error(where, "unknown condition mode '" + mode + "'");
            return false;
        }
        cond.mode = m->second;
        const bool fits =
            logical ? (cond.mode == Mode::If || (cond.mode == Mode::IfNot && type == Type::Bool))
                    : (cond.mode != Mode::If && cond.mode != Mode::IfNot &&
                       (type == Type::Int || (cond.mode != Mode::Equals && cond.mode != Mode::NotEqual)));
        if (!fits) {
            Error(where, "mode '" + mode + "' does not suit the parameter '" + name + "'");
            return false;
        }
        // Only numeric parameters need a value; for a bool or trigger the member is not looked at.
        if (!logical && (!c.contains("value") || !Number(c["value"], cond.threshold))) {
            Error(where, "condition on '" + name + "' needs a number \"value\"");
            return false;
        }
        t.conditions.push_back(cond);
        return true;
    }

    // Keeps the outcome of opening a file, failures included, so a file that cannot be read is not
    // tried again for the next state.
    struct ClipSource {
        render::GltfAnimationFile file;
        bool ok = false;
        std::string why;  // when not ok: why the file cannot be read
    };

    // The glTF file at asset path `file`, opened once for all the states that take clips from it;
    // when it cannot be read, every such state reports why.
    const ClipSource& ClipFile(const std::string& file) {
        // Only the first request for a path inserts an entry and opens the file. Map entries do
        // not move when others are added, so returned references stay valid as long as the reader.
        auto [it, first] = m_clipFiles.try_emplace(file);
        if (first) it->second.ok = it->second.file.Open(AssetPaths::Resolve(file), &it->second.why);
        return it->second;
    }

    AnimatorController& m_c;
    std::string m_file;
    std::vector<AssetError>& m_errors;
    std::map<std::string, ClipSource> m_clipFiles;
};

}  // namespace

// Exact, case-sensitive search in list order, with -1 for no match; callers must test for it
// before using the result as an index.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns a controller even when the document has errors, holding whatever could be read, so the
// caller must look at `errors` before relying on it.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& doc, const std::string& file,
                                                                 std::vector<AssetError>& errors) {
    auto c = std::make_shared<AnimatorController>();
    c->path = file;
    Reader(*c, file, errors).Document(doc);
    return c;
}

namespace {

// A changed animator file is checked here; the level is played again to take it in.
const bool s_reloader = [] {
    // Runs during static initialization; the bool exists only to have something to initialize.
    AssetReloads::Register({"animator", {".animator.json"}, false, &CheckJsonAsset<AnimatorController>});
    return true;
}();

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& assetPath,
                                                                   std::vector<AssetError>& errors) {
    return LoadJsonAsset<AnimatorController>(assetPath, errors);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& assetPath) {
    return LoadJsonAsset<AnimatorController>(assetPath);
}

std::shared_ptr<const AnimatorController> AssetKind<const AnimatorController>::Load(const std::string& path,
                                                                                    std::string& error) {
    std::vector<AssetError> errors;
    auto c = AnimatorController::Load(path, errors);
    for (const AssetError& e : errors)
        error += (error.empty() ? "" : "; ") + e.Text();
    return c;
}

namespace {
// Controllers (and the clips they read from glTF files) are read off the main thread for a scene
// being loaded; nothing in them needs the GL context.
std::shared_ptr<void> PreloadController(const std::string& path) {
    std::vector<AssetError> errors;
    auto c = AnimatorController::Load(path, errors);
    // Any error gives null, even if a controller was read. The const has to be cast away because a
    // pointer to const does not convert to shared_ptr<void>; the object must still be treated as
    // read-only.
    return errors.empty() ? std::const_pointer_cast<AnimatorController>(c) : nullptr;
}
struct PreloadRegistrar {
    // The constructor of the static object below registers the loader at program start, before any
    // scene asks for a preload.
    PreloadRegistrar() { AssetPreload::Register(".animator.json", &PreloadController); }
} s_preload;
}  // namespace

}  // namespace engine
