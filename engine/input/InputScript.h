#pragma once
// Replayed input for headless runs (--input FILE): JSON lines, one event a line, e.g.
//   {"frame": 12, "down": [x, y]}   {"frame": 13, "move": [x, y]}   {"frame": 14, "up": [x, y]}
//   {"frame": 30, "key": "Q"}       (pressed that frame, released the next)
//   {"frame": 40, "click": "Button_Start"}  (press and release at the centre of that UI object)
//   {"frame": 50, "text": "abc"}    {"frame": 99, "pause": true}  {"focus": false}  {"quit": true}
// Frames count from 1 (the first frame of the run).
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

class InputScript {
public:
    // A script is a few kilobytes; this refuses a wrong file (a device, a dump) before it stalls the run.
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    struct Event {
        int frame = 0;
        std::string kind;  // down, move, up, key, keyup, click, text, pause, focus, quit
        Vector2 pos{0, 0};
        bool hasPos = false;
        std::string text;  // key name, object name or typed text
        bool flag = false;
    };

    // Parses a script file; on error names the file, the line and what is wrong (also a file that is
    // missing, a folder or larger than kMaxBytes).
    static std::optional<InputScript> Load(const std::string& path, std::string* error);
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                            std::string* error);

    // Feeds Input and Application with the events of `frame` (and the releases they imply).
    void Apply(int frame);
    const std::vector<Event>& events() const { return m_events; }

private:
    std::vector<Event> m_events;  // sorted by frame, stable
    size_t m_next = 0;
    // Releases implied by presses already applied (a key's up, a click's up), due the frame after.
    // They are made in frame order, so a queue keeps them sorted.
    std::deque<Event> m_releases;
};

}  // namespace engine
