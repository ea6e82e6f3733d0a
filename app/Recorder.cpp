/*
 * Turns a run into lines of JSON text: an opening with the seed, screen and start files, then a
 * line for each input or application event and each change of step or screen. The observers and
 * the per-frame system all go through FrameLine and Write, which append to one shared State, in
 * memory and in the open file. Start comes first, since it fills that State and sets the flag the
 * observers and Frame test; Finish clears the flag, after which SaveTo refuses.
 */
#include "app/Recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/Base64.h"
#include "app/FrameSlots.h"
#include "debugpanels/SaveReplay.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/SafeFile.h"

namespace app {

namespace {

// The data folder's files that decide how a run plays: the progress (both copies) and the stored
// preferences (tunable overrides among them).
const char* const kStartFiles[] = {"SaveData_1", "SaveData_1_BackUp", "prefs.json"};
// 1 MiB, handed to SafeFile::Read as the limit for each start file.
constexpr std::size_t kMaxStartFileBytes = std::size_t{1} << 20;
// Frames without a line after which a bare frame line marks how far the run got (a run killed
// in a quiet stretch still replays to about where it died).
constexpr int kMarkEvery = 10;

struct State {
    bool on = false;
    std::string opening;  // the lines without a frame
    std::string body;     // the frame lines, while they fit in memory
    bool outgrew = false;
    std::FILE* file = nullptr;
    std::string path;
    float step = 0;  // seconds: the step the lines say is in force
    int width = 0, height = 0;
    int lastLineFrame = 0;
};

State& S() {
    static State s;
    return s;
}

std::string Number(float v) {
    return nlohmann::json(v).dump();
}

void Write(const std::string& line) {
    State& s = S();
    if (!s.outgrew) {
        // The + 1 counts the newline. A body of exactly 16777216 bytes still fits; the first line
        // beyond that drops the whole body for good, because a recording with a gap would not
        // replay the same run.
        if (s.body.size() + line.size() + 1 > Recorder::kMemoryBytes) {
            s.outgrew = true;
            s.body.clear();
            s.body.shrink_to_fit();
            engine::Debug::LogWarning("recording: longer than " +
                                      std::to_string(Recorder::kMemoryBytes >> 20) +
                                      " MiB; \"save replay\" is off for the rest of this run");
        } else {
            s.body += line;
            s.body += '\n';
        }
    }
    // Kept outside the memory test, so the file goes on receiving lines after the body was
    // dropped.
    if (s.file) {
        std::fputs(line.c_str(), s.file);
        std::fputc('\n', s.file);
    }
}

// Builds one line, such as {"frame": 12, "up": null}; an empty event gives the bare {"frame": 12}.
// The event goes in as ready JSON text, so callers quote and escape strings first.
void FrameLine(const std::string& event) {
    const int frame = engine::Time::frameCount();
    S().lastLineFrame = frame;
    Write("{\"frame\": " + std::to_string(frame) + (event.empty() ? "" : ", " + event) + "}");
}

std::string Point(engine::Vector2 p) {
    return "[" + Number(p.x) + ", " + Number(p.y) + "]";
}

void OnInput(const engine::InputEvent& e) {
    using Kind = engine::InputEvent::Kind;
    switch (e.kind) {
        case Kind::Down:
            FrameLine("\"down\": " + Point(e.pos));
            break;
        case Kind::Move:
            FrameLine("\"move\": " + Point(e.pos));
            break;
        case Kind::Up:
            // A release without a position is written as null, which keeps it apart from one at
            // [0.0, 0.0].
            FrameLine("\"up\": " + (e.hasPos ? Point(e.pos) : std::string("null")));
            break;
        case Kind::KeyDown:
            FrameLine("\"keydown\": " + nlohmann::json(engine::KeyName(e.key)).dump());
            break;
        case Kind::KeyUp:
            FrameLine("\"keyup\": " + nlohmann::json(engine::KeyName(e.key)).dump());
            break;
        case Kind::Text:
            FrameLine("\"text\": " + nlohmann::json(e.text).dump());
            break;
    }
}

void OnAppEvent(const engine::AppEvent& e) {
    switch (e.type) {
        case engine::AppEventType::Pause:
            FrameLine(std::string("\"pause\": ") + (e.value ? "true" : "false"));
            break;
        case engine::AppEventType::Focus:
            FrameLine(std::string("\"focus\": ") + (e.value ? "true" : "false"));
            break;
        case engine::AppEventType::Quit:
            FrameLine("\"quit\": true");
            break;
    }
}

// This frame's step and screen when they changed; then everything so far goes to the file.
void Frame() {
    State& s = S();
    if (!s.on) return;
    const float dt = engine::Time::unscaledDeltaTime();
    // Without a fixed step s.step starts at 0, so the first nonzero step gets a line. With one,
    // the opening already states it and a line appears only when the step differs.
    if (dt != s.step) {
        s.step = dt;
        FrameLine("\"dt\": " + Number(dt));
    }
    if (engine::Screen::width() != s.width || engine::Screen::height() != s.height) {
        s.width = engine::Screen::width();
        s.height = engine::Screen::height();
        FrameLine("\"screen\": [" + std::to_string(s.width) + ", " + std::to_string(s.height) + "]");
    }
    // With the latest line at frame 40, a quiet stretch gets its mark at frame 50. A dt or screen
    // line written just above resets the count, so no mark follows it in the same frame.
    if (engine::Time::frameCount() - s.lastLineFrame >= kMarkEvery) FrameLine("");
    if (s.file) std::fflush(s.file);
}

std::string OpeningOf(const Recorder::Opening& o) {
    nlohmann::ordered_json head;
    head["recording"] = 1;
    head["seed"] = o.seed;
    head["screen"] = {engine::Screen::width(), engine::Screen::height()};
    head["scene"] = o.scene;
    if (o.fixedStep > 0) head["dt"] = o.fixedStep;
    std::string text = head.dump() + "\n";
    const std::string& folder = engine::Application::persistentDataPath();
    for (const char* name : kStartFiles) {
        const std::string path = folder + "/" + name;
        std::string why;
        // A missing start file is skipped silently; one that exists but cannot be read is left out
        // with a warning.
        if (!engine::SafeFile::Exists(path)) continue;
        const std::optional<std::string> bytes = engine::SafeFile::Read(path, &why, kMaxStartFileBytes);
        if (!bytes) {
            engine::Debug::LogWarning("recording: " + why + "; the replay starts without " + name);
            continue;
        }
        nlohmann::ordered_json line;
        line["file"] = name;
        line["base64"] = Base64::Encode(*bytes);
        text += line.dump() + "\n";
    }
    return text;
}

std::string EndLine(int frames) {
    return "{\"frame\": " + std::to_string(frames) + ", \"end\": true}\n";
}

}  // namespace

bool Recorder::Start(const Opening& opening, const std::string& path, std::string* error) {
    State& s = S();
    // Begins from an empty State whose flag is off. It goes on only after the file has opened, so
    // a failed start records nothing.
    s = State{};
    s.opening = OpeningOf(opening);
    s.step = opening.fixedStep;
    s.width = engine::Screen::width();
    s.height = engine::Screen::height();
    if (!path.empty()) {
        s.file = std::fopen(path.c_str(), "wb");
        if (!s.file) {
            if (error) *error = "cannot write the recording " + path + ": " + std::strerror(errno);
            return false;
        }
        s.path = path;
        std::fputs(s.opening.c_str(), s.file);
        std::fflush(s.file);
    }
    s.on = true;
    // A function static is initialized once, so the observers and the frame system are registered
    // a single time. They look up S() at each call instead of holding on to a recording.
    static const bool registered = [] {
        engine::Input::SetFeedObserver([](const engine::InputEvent& e) {
            if (S().on) OnInput(e);
        });
        engine::Application::SetEventObserver([](const engine::AppEvent& e) {
            if (S().on) OnAppEvent(e);
        });
        engine::FrameSystems::Register(app::FrameSlots::kRecorder, "recorder", &Frame);
        // The one string carries either outcome: the saved path on success, the reason on failure.
        PanelDebugCode::SaveReplay::s_save = [](std::string* message) {
            const std::optional<std::string> path = SaveIntoDataFolder(message);
            if (path && message) *message = *path;
            return path.has_value();
        };
        return true;
    }();
    (void)registered;
    return true;
}

bool Recorder::SaveTo(const std::string& path, std::string* error) {
    const State& s = S();
    if (!s.on) {
        if (error) *error = "this run records nothing";
        return false;
    }
    if (s.outgrew) {
        if (error)
            *error = "the recording outgrew " + std::to_string(kMemoryBytes >> 20) + " MiB" +
                     (s.path.empty() ? std::string() : "; it is whole in " + s.path);
        return false;
    }
    // The end line goes into the written copy only. The body stays open, so recording continues
    // and a later save holds the longer run.
    return engine::SafeFile::Write(path, s.opening + s.body + EndLine(engine::Time::frameCount()), error);
}

// Saved at frame 1200, the file is named replay_1200.jsonl.
std::optional<std::string> Recorder::SaveIntoDataFolder(std::string* error) {
    const std::string path = engine::Application::persistentDataPath() + "/replay_" +
                             std::to_string(engine::Time::frameCount()) + ".jsonl";
    if (!SaveTo(path, error)) return std::nullopt;
    return path;
}

bool Recorder::Finish(int frames, std::string* error) {
    State& s = S();
    if (!s.on) return true;
    // Cleared before the end line is written, so events arriving later add nothing after it.
    s.on = false;
    if (!s.file) return true;
    std::fputs(EndLine(frames).c_str(), s.file);
    // Write does not check its fputs calls; the stream's error flag stays set, so a failure from
    // any earlier frame shows up here. fclose is checked as well because it can report a late
    // write error.
    const bool ok = std::fflush(s.file) == 0 && !std::ferror(s.file);
    const int closed = std::fclose(s.file);
    s.file = nullptr;
    if ((!ok || closed != 0) && error) *error = "cannot finish the recording " + s.path;
    return ok && closed == 0;
}

}  // namespace app
