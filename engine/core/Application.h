#pragma once
// Process-level facts and events: the persistent data folder, frame rate, the log stream, and the
// pause/focus/quit events that the frame loop turns into behaviour hooks.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"

namespace engine {

enum class AppEventType { Pause, Focus, Quit };

struct AppEvent {
    AppEventType type;
    bool value = false;  // paused / focused; unused for Quit
};

class Application {
public:
    // message, stack text, type
    static inline MulticastDelegate<void(const std::string&, const std::string&, LogType)> logMessageReceived;

    // The folder where saves, preferences and the log file live (created on first use).
    static const std::string& persistentDataPath();
    // Picks the folder: the given one, else $XDG_DATA_HOME/huewave, else ~/.local/share/huewave, and
    // creates it unless `create` is false (a tool that only reads creates nothing).
    static void SetPersistentDataPath(const std::string& dir, bool create = true);

    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }

    // True while the game runs; tests may clear it to reach code paths meant for outside play.
    static bool isPlaying() { return s_isPlaying; }
    static void SetIsPlaying(bool on) { s_isPlaying = on; }

    static bool isFocused() { return s_focused; }
    static bool isPaused() { return s_paused; }

    // Asks the frame loop to end after the current frame.
    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }

    // Queues a pause, focus or quit event for frame phase 2 (window events, --input scripts, tests).
    static void PostEvent(AppEvent e) { s_pending.push_back(e); }
    static std::vector<AppEvent> TakePendingEvents();
    // Sees each event as the frame loop takes it (a recording of the run).
    static void SetEventObserver(std::function<void(const AppEvent&)> observer) {
        s_eventObserver = std::move(observer);
    }
    static void SetPausedState(bool paused) { s_paused = paused; }
    static void SetFocusedState(bool focused) { s_focused = focused; }

    static void Reset();

private:
    static inline std::string s_dataPath;
    static inline int s_targetFrameRate = -1;
    static inline bool s_isPlaying = true;
    static inline bool s_quitRequested = false;
    static inline bool s_focused = true;
    static inline bool s_paused = false;
    static inline std::vector<AppEvent> s_pending;
    static inline std::function<void(const AppEvent&)> s_eventObserver;
};

}  // namespace engine
