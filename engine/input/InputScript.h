#pragma once
// Replayed input (--input FILE, --replay FILE): JSON lines, one event a line, e.g.
//   {"frame": 12, "down": [x, y]}   {"frame": 13, "move": [x, y]}   {"frame": 14, "up": [x, y]}
//   {"frame": 30, "key": "Q"}       (pressed that frame, released the next)
//   {"frame": 30, "keydown": "Q"}   {"frame": 34, "keyup": "Q"}   (held from one to the other)
//   {"frame": 40, "click": "Button_Start"}  (press and release at the centre of that UI object)
//   {"frame": 50, "text": "abc"}    {"frame": 99, "pause": true}  {"focus": false}  {"quit": true}
//   {"frame": 1, "dt": 0.0167}      (the frame step from that frame on, seconds)
//   {"frame": 200, "screen": [w, h]} (the screen's size from that frame on, pixels)
//   {"frame": 900, "end": true}     (the run ended after that frame)
//   {"frame": 960}                  (nothing happened; the run got this far)
// Frames count from 1 (the first frame of the run). A recording (app/Recorder) is such a script
// that opens with lines without a frame: {"recording": 1, "seed": N, "screen": [w, h],
// "scene": NAME, "dt": S} and {"file": NAME, "base64": ...} for each file of the data folder
// the run started from.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

class InputScript {
public:
    // A script is a few kilobytes; this refuses a wrong file (a device, a dump) before it stalls the run.
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    struct Event {
        int frame = 0;
        std::string kind;  // down, move, up, key, keydown, keyup, click, text, pause, focus, quit
        Vector2 pos{0, 0};
        bool hasPos = false;
        std::string text;  // key name, object name or typed text
        bool flag = false;
    };

    struct Size {
        int width = 0, height = 0;  // pixels
    };

    // What the lines without a frame say (a recording's opening); all absent in a plain script.
    struct Header {
        int recording = 0;  // format version of a recording; 0 for a plain script
        std::optional<uint32_t> seed;
        std::optional<Size> screen;
        std::string scene;
        float dt = 0;                                            // seconds; 0 when not given
        std::vector<std::pair<std::string, std::string>> files;  // name, base64 of its bytes
    };

    // Parses a script file; on error names the file, the line and what is wrong (also a file that is
    // missing, a folder or larger than kMaxBytes). A last line cut short (no line end, not a whole
    // object, as when the writer was killed) is left out with a warning: the script plays up to it.
    static std::optional<InputScript> Load(const std::string& path, std::string* error);
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                            std::string* error);

    // Feeds Input and Application with the events of `frame` (and the releases they imply).
    void Apply(int frame);
    const std::vector<Event>& events() const { return m_events; }
    const Header& header() const { return m_header; }
    const std::vector<std::string>& warnings() const { return m_warnings; }
    // The frame step in force at `frame` (its "dt" line or the last before it, else the header's);
    // 0 when the script gives none.
    float StepAt(int frame) const;
    // The size the screen takes at `frame`, when a line says so.
    std::optional<Size> ScreenAt(int frame) const;
    // The frame of the "end" line, else the last frame any line names (0 for none).
    int lastFrame() const { return m_endFrame > 0 ? m_endFrame : m_lastFrame; }
    bool hasEnd() const { return m_endFrame > 0; }

private:
    std::vector<Event> m_events;  // sorted by frame, stable
    size_t m_next = 0;
    // Releases implied by presses already applied (a key's up, a click's up), due the frame after.
    // They are made in frame order, so a queue keeps them sorted.
    std::deque<Event> m_releases;
    Header m_header;
    std::vector<std::pair<int, float>> m_steps;   // frame, seconds; sorted by frame
    std::vector<std::pair<int, Size>> m_screens;  // frame, size; sorted by frame
    int m_endFrame = 0;
    int m_lastFrame = 0;
    std::vector<std::string> m_warnings;
};

}  // namespace engine
