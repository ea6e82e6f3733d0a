/*
 * Turns the text of a script into sorted lists of events, frame steps and screen sizes, then feeds
 * the events to Input and Application. Loading reads the file and hands its text to the parser,
 * which checks names, ranges and value types and gives no script at all on the first error.
 * Playback relies on those checks and on the frame order the parser leaves behind. It moves a
 * cursor through the events and merges in a queue of pending releases, so a script object plays
 * through once, with frame numbers that rise from call to call. The step and screen lookups leave
 * that playback state alone and may be asked about frames in any order.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/storage/SafeFile.h"

namespace engine {

namespace {

// Small enough for an int with room to spare, so narrowing a checked frame number and adding 1 for
// a release cannot overflow.
constexpr long long kMaxFrame = 100000000;
constexpr int kMaxSide = 8192;  // pixels

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// The range is checked on the wide values, before the cast to int could change them. Both entries
// must be written as integers: [1280, 720] passes, [1280.0, 720] and [0, 720] do not.
std::optional<InputScript::Size> SizeOf(const nlohmann::json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
        return std::nullopt;
    const long long w = v[0].get<long long>(), h = v[1].get<long long>();
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return InputScript::Size{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<float> StepOf(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    const double s = v.get<double>();
    if (!std::isfinite(s) || s <= 0 || s > 1) return std::nullopt;
    return static_cast<float>(s);
}

// A data-folder file named by a recording: a plain name, never a path.
bool PlainFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".." as well as hidden files, and the character set
    // below has no slash, backslash or colon. "save_1.json" passes, "a/b" does not.
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::string why;
    const std::optional<std::string> text = SafeFile::Read(path, &why, kMaxBytes);
    if (!text) {
        if (error) *error = path + ": cannot read the input script: " + why;
        return std::nullopt;
    }
    // The path doubles as the script's name, so parse errors and warnings start with path:line.
    return Parse(*text, path, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name,
                                              std::string* error) {
    InputScript script;
    Header& header = script.m_header;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // Taken from the whole text because getline drops the line end, and the cut-short test below
    // needs to know whether the last line had one.
    const bool endsWithLineEnd = text.empty() || text.back() == '\n';
    // Captures lineNo by reference, so the message names the line being read at the time of the
    // call. The nullopt it returns becomes the parser's own result.
    auto fail = [&](const std::string& what) {
        if (error) *error = name + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    bool sawEvent = false;
    int endLine = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Blank lines are skipped but still counted, which keeps line numbers in messages true to
        // the file. "\r" is in the set for files with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line);
        } catch (const std::exception& e) {
            // Forgiven only on the last line and only when it lacks a line end. After a whole
            // first line, a second one ending at {"frame": 2, "ke gives a warning and the first
            // still plays; the same broken text followed by a line end is an error.
            if (!endsWithLineEnd && lines.peek() == std::char_traits<char>::eof()) {
                // The writer stopped mid-line (killed, disk full): play what was written whole.
                script.m_warnings.push_back(name + ":" + std::to_string(lineNo) +
                                            ": cut short; playing up to the line before");
                break;
            }
            return fail(std::string("not a JSON object: ") + e.what());
        }
        if (!j.is_object()) return fail("not a JSON object");
        if (!j.contains("frame")) {
            // An opening line of a recording.
            if (sawEvent) return fail("a line without \"frame\" belongs before the first event");
            if (j.empty()) return fail("no event on this line");
            // Checked before the loop, so the "file" branch can count on "base64" being there and
            // the loop can pass over the "base64" key in silence.
            if (j.contains("file") != j.contains("base64"))
                return fail("\"file\" and \"base64\" go together on one line");
            for (auto it = j.begin(); it != j.end(); ++it) {
                const std::string& key = it.key();
                const auto& v = it.value();
                if (key == "recording") {
                    if (!v.is_number_integer() || v.get<long long>() != 1)
                        return fail("\"recording\" must be 1 (the format this game writes)");
                    header.recording = 1;
                } else if (key == "seed") {
                    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > UINT32_MAX)
                        return fail("\"seed\" must be a whole number from 0 to 4294967295");
                    header.seed = static_cast<uint32_t>(v.get<long long>());
                } else if (key == "screen") {
                    header.screen = SizeOf(v);
                    if (!header.screen) return fail("\"screen\" needs [width, height] in pixels, 1 to 8192");
                } else if (key == "scene") {
                    if (!v.is_string() || v.get<std::string>().empty())
                        return fail("\"scene\" needs a scene name");
                    header.scene = v.get<std::string>();
                } else if (key == "dt") {
                    const std::optional<float> s = StepOf(v);
                    if (!s) return fail("\"dt\" needs a step in seconds, above 0 and at most 1");
                    header.dt = *s;
                } else if (key == "file") {
                    if (!v.is_string() || !PlainFileName(v.get<std::string>()))
                        return fail("\"file\" needs a plain file name of the data folder");
                    if (!j["base64"].is_string()) return fail("\"base64\" needs the file's bytes in base64");
                    header.files.emplace_back(v.get<std::string>(), j["base64"].get<std::string>());
                } else if (key != "base64") {
                    return fail("unknown key '" + key + "' (a line without \"frame\" opens a recording)");
                }
            }
            continue;
        }
        // Checked as a long long so that the conversion to int below is exact. A frame written as
        // 12.0 is refused too.
        if (!j["frame"].is_number_integer() || j["frame"].get<long long>() < 1 ||
            j["frame"].get<long long>() > kMaxFrame)
            return fail("\"frame\" must be a frame number from 1");
        sawEvent = true;
        Event e;
        e.frame = j["frame"].get<int>();
        // Raised by any line with a frame, including "dt", "screen", "end" and bare marks, and
        // compared with the end frame once all lines are read.
        script.m_lastFrame = std::max(script.m_lastFrame, e.frame);
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "frame") continue;
            if (!IsOneOf(it.key(), {"down", "move", "up", "key", "keydown", "keyup", "click", "text", "pause",
                                    "focus", "quit", "dt", "screen", "end"}))
                return fail("unknown event '" + it.key() + "'");
            // An empty kind means no event key has been met on this line yet, so {"frame": 5,
            // "key": "Q", "text": "a"} fails at its second event key.
            if (!e.kind.empty()) return fail("one event a line");
            e.kind = it.key();
            const auto& v = it.value();
            if (e.kind == "down" || e.kind == "move" || e.kind == "up") {
                if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
                    e.pos = Vector2(v[0].get<float>(), v[1].get<float>());
                    // Stays false for an "up" given null, true or false, and playback then
                    // releases the pointer without a position. "down" and "move" have no such
                    // form.
                    e.hasPos = true;
                } else if (!(e.kind == "up" && (v.is_null() || v.is_boolean()))) {
                    return fail("\"" + e.kind + "\" needs [x, y] in pixels");
                }
            } else if (e.kind == "key" || e.kind == "keydown" || e.kind == "keyup") {
                // Key names are resolved here just to reject unknown ones; playback looks the name
                // up again without checking for None.
                if (!v.is_string() || KeyFromName(v.get<std::string>()) == KeyCode::None)
                    return fail("\"" + e.kind + "\" needs a key name such as \"Q\"");
                e.text = v.get<std::string>();
            } else if (e.kind == "click" || e.kind == "text") {
                if (!v.is_string()) return fail("\"" + e.kind + "\" needs a text");
                e.text = v.get<std::string>();
            } else if (e.kind == "dt") {
                const std::optional<float> s = StepOf(v);
                if (!s) return fail("\"dt\" needs a step in seconds, above 0 and at most 1");
                script.m_steps.emplace_back(e.frame, *s);
            } else if (e.kind == "screen") {
                const std::optional<Size> size = SizeOf(v);
                if (!size) return fail("\"screen\" needs [width, height] in pixels, 1 to 8192");
                script.m_screens.emplace_back(e.frame, *size);
            } else {
                if (!v.is_boolean()) return fail("\"" + e.kind + "\" needs true or false");
                e.flag = v.get<bool>();
            }
        }
        // A frame alone says the run got this far (a recording's mark through quiet stretches).
        if (e.kind.empty()) continue;
        // With several true ends the latest frame counts. "end": false sets no end, though its
        // frame has already raised m_lastFrame.
        if (e.kind == "end") {
            if (e.flag) {
                script.m_endFrame = std::max(script.m_endFrame, e.frame);
                endLine = lineNo;
            }
            continue;
        }
        // Already stored in their own lists, which are looked up by frame instead of being played
        // as events.
        if (e.kind == "dt" || e.kind == "screen") continue;
        script.m_events.push_back(e);
    }
    // Lines may come in any frame order, so this has to wait until all are read. An end at 900
    // with a bare mark at 960 fails, while an event in frame 900 itself is fine. lineNo is set
    // back so that the message points at an end line.
    if (script.m_endFrame > 0 && script.m_lastFrame > script.m_endFrame) {
        lineNo = endLine;
        return fail("the end at frame " + std::to_string(script.m_endFrame) +
                    " comes before an event at frame " + std::to_string(script.m_lastFrame));
    }
    auto byFrame = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Playback stops at the first event beyond the current frame, so the list must be sorted. A
    // stable sort keeps the written order within a frame, so a "down" followed by an "up" in frame
    // 14 stays that way round.
    std::stable_sort(script.m_events.begin(), script.m_events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    std::stable_sort(script.m_steps.begin(), script.m_steps.end(), byFrame);
    std::stable_sort(script.m_screens.begin(), script.m_screens.end(), byFrame);
    return script;
}

// With a header step of 0.02 and a "dt" of 0.03 at frame 200, frame 199 gives 0.02 and frame 200
// onwards 0.03. Of two steps for one frame the later line wins.
float InputScript::StepAt(int frame) const {
    float step = m_header.dt;
    for (const auto& [at, seconds] : m_steps) {
        if (at > frame) break;
        step = seconds;
    }
    return step;
}

// Unlike the step, a size is reported just at its own frame: a "screen" line at 200 gives nothing
// at 201. The header's size is not consulted, and the last line for a frame wins.
std::optional<InputScript::Size> InputScript::ScreenAt(int frame) const {
    std::optional<Size> size;
    for (const auto& [at, s] : m_screens) {
        if (at > frame) break;
        if (at == frame) size = s;
    }
    return size;
}

// Also plays anything still waiting from earlier frames, so a skipped frame number delays its
// events and does not lose them.
void InputScript::Apply(int frame) {
    for (;;) {
        // A release due this frame goes before the script's own events of the same frame.
        const bool release =
            !m_releases.empty() && m_releases.front().frame <= frame &&
            (m_next >= m_events.size() || m_releases.front().frame <= m_events[m_next].frame);
        // No due release is left behind by this exit: when the next event lies beyond this frame,
        // or there is none, a due release wins the test above.
        if (!release && (m_next >= m_events.size() || m_events[m_next].frame > frame)) break;
        Event e;
        if (release) {
            e = std::move(m_releases.front());
            m_releases.pop_front();
        } else {
            // Copied, not moved, so the list that events() returns stays whole.
            e = m_events[m_next++];
        }
        if (e.kind == "down")
            Input::PointerDown(e.pos);
        else if (e.kind == "move")
            Input::PointerMove(e.pos);
        else if (e.kind == "up")
            Input::PointerUp(e.hasPos ? std::optional<Vector2>(e.pos) : std::nullopt);
        else if (e.kind == "key") {
            Input::KeyDown(KeyFromName(e.text));
            // Due one frame after the event's own frame, not after the frame being applied. When
            // frames 30 to 32 are played in one call, a key pressed at 30 is therefore still
            // released before the events of 31.
            m_releases.push_back(Event{e.frame + 1, "keyup", {}, false, e.text, false});
        } else if (e.kind == "keydown") {
            Input::KeyDown(KeyFromName(e.text));
        } else if (e.kind == "keyup") {
            Input::KeyUp(KeyFromName(e.text));
        } else if (e.kind == "click") {
            // Looked up at playback, so the click lands where the object is at that moment. If the
            // name is not found, neither press nor release is fed and the rest of the frame's
            // events go on.
            const std::optional<Vector2> at = Input::ResolveClick(e.text);
            if (!at) {
                Debug::LogError("input script: frame " + std::to_string(e.frame) + ": no UI object named '" +
                                e.text + "' to click");
                continue;
            }
            Input::PointerDown(*at);
            // Keeps the position of the press, so the release comes at the same point even if the
            // object has moved by then.
            m_releases.push_back(Event{e.frame + 1, "up", *at, true, {}, false});
        } else if (e.kind == "text") {
            Input::TypeText(e.text);
        } else if (e.kind == "pause") {
            Application::PostEvent({AppEventType::Pause, e.flag});
        } else if (e.kind == "focus") {
            Application::PostEvent({AppEventType::Focus, e.flag});
        } else if (e.kind == "quit") {
            // "quit": false does nothing, whereas pause and focus post their event with either
            // value.
            if (e.flag) Application::PostEvent({AppEventType::Quit, true});
        }
    }
}

}  // namespace engine
