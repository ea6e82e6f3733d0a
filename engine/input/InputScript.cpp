/*
 * Turns JSON lines into a frame-sorted list of input events and replays them as the frames go by.
 * Load reads the file and hands its text to Parse, which gives up on the whole script at the first
 * bad line. Apply then merges two sources in frame order, the parsed list and a queue of releases
 * created by its own key presses and clicks, and passes the events to Input and Application. Its
 * position in the list only moves forward, so an event is applied once and frames are to be passed
 * in rising order.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/storage/SafeFile.h"

namespace engine {

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::string why;
    const std::optional<std::string> text = SafeFile::Read(path, &why, kMaxBytes);
    if (!text) {
        if (error) *error = path + ": cannot read the input script: " + why;
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name,
                                              std::string* error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read when parsing stops.
    // The caller may pass a null `error`.
    auto fail = [&](const std::string& what) {
        if (error) *error = name + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    // "keyup" is not accepted from a script; Apply creates it for each key press.
    static const char* kinds[] = {"down", "move", "up", "key", "click", "text", "pause", "focus", "quit"};
    while (std::getline(lines, line)) {
        ++lineNo;
        // Blank lines are skipped but still counted, which keeps reported line numbers true to the
        // text. The \r covers Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line);
        } catch (const std::exception& e) {
            return fail(std::string("not a JSON object: ") + e.what());
        }
        if (!j.is_object()) return fail("not a JSON object");
        // 0 and 12.5 are both refused. The upper bound lets the value fit an int, with room for
        // the frame + 1 that Apply computes.
        if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 1 ||
            j["frame"].get<long long>() > 100000000)
            return fail("\"frame\" must be a frame number from 1");
        Event e;
        e.frame = j["frame"].get<int>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "frame") continue;
            if (std::find_if(std::begin(kinds), std::end(kinds),
                             [&](const char* k) { return it.key() == k; }) == std::end(kinds))
                return fail("unknown event '" + it.key() + "'");
            // A second event key fails, so a line with both "key" and "text" is refused rather
            // than half applied.
            if (!e.kind.empty()) return fail("one event a line");
            e.kind = it.key();
            const auto& v = it.value();
            if (e.kind == "down" || e.kind == "move" || e.kind == "up") {
                if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
                    e.pos = Vector2(v[0].get<float>(), v[1].get<float>());
                    // An "up" may carry null or a boolean instead of a position; hasPos then stays
                    // false and Apply releases without one.
                    e.hasPos = true;
                } else if (!(e.kind == "up" && (v.is_null() || v.is_boolean()))) {
                    return fail("\"" + e.kind + "\" needs [x, y] in pixels");
                }
            } else if (e.kind == "key") {
                // Names are checked here because Apply converts them again without testing for
                // None.
                if (!v.is_string() || KeyFromName(v.get<std::string>()) == KeyCode::None)
                    return fail("\"key\" needs a key name such as \"Q\"");
                e.text = v.get<std::string>();
            } else if (e.kind == "click" || e.kind == "text") {
                if (!v.is_string()) return fail("\"" + e.kind + "\" needs a text");
                e.text = v.get<std::string>();
            } else {
                if (!v.is_boolean()) return fail("\"" + e.kind + "\" needs true or false");
                e.flag = v.get<bool>();
            }
        }
        if (e.kind.empty()) return fail("no event on this line");
        script.m_events.push_back(e);
    }
    // Lines may come in any frame order: frames 30, 12, 30 become 12, 30, 30, with the two 30s
    // still in text order. Apply relies on this when it looks only at the next event.
    std::stable_sort(script.m_events.begin(), script.m_events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

void InputScript::Apply(int frame) {
    for (;;) {
        // A release due this frame goes before the script's own events of the same frame.
        const bool release =
            !m_releases.empty() && m_releases.front().frame <= frame &&
            (m_next >= m_events.size() || m_releases.front().frame <= m_events[m_next].frame);
        // Stops once neither source has anything due. Events from skipped frames are caught up in
        // order: a key at 30 first seen by Apply(31) is pressed and released within that one call.
        if (!release && (m_next >= m_events.size() || m_events[m_next].frame > frame)) break;
        Event e;
        if (release) {
            e = std::move(m_releases.front());
            m_releases.pop_front();
        } else {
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
            // Dated from the event's own frame, not from `frame`, so a late press still gets its
            // release in the right place among later events.
            m_releases.push_back(Event{e.frame + 1, "keyup", {}, false, e.text, false});
        } else if (e.kind == "keyup") {
            Input::KeyUp(KeyFromName(e.text));
        } else if (e.kind == "click") {
            // The name is resolved when the click is applied, so the object has to be found at
            // that frame, not at load time.
            const std::optional<Vector2> at = Input::ResolveClick(e.text);
            if (!at) {
                Debug::LogError("input script: frame " + std::to_string(e.frame) + ": no UI object named '" +
                                e.text + "' to click");
                // No press was sent, so no release is queued either.
                continue;
            }
            Input::PointerDown(*at);
            m_releases.push_back(Event{e.frame + 1, "up", *at, true, {}, false});
        } else if (e.kind == "text") {
            Input::TypeText(e.text);
        } else if (e.kind == "pause") {
            Application::PostEvent({AppEventType::Pause, e.flag});
        } else if (e.kind == "focus") {
            Application::PostEvent({AppEventType::Focus, e.flag});
        } else if (e.kind == "quit") {
            // {"quit": false} is accepted by Parse but posts nothing.
            if (e.flag) Application::PostEvent({AppEventType::Quit, true});
        }
    }
}

}  // namespace engine
