/*
 * Resolves the persistent data folder, drains the event queue and resets the run state, all in
 * static members shared by the whole process.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset.
static std::string DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "huewave").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "huewave").string();
    return (fs::temp_directory_path() / "huewave").string();
}

const std::string& Application::persistentDataPath() {
    if (s_dataPath.empty()) SetPersistentDataPath("");
    return s_dataPath;
}

void Application::SetPersistentDataPath(const std::string& dir, bool create) {
    s_dataPath = dir.empty() ? DefaultDataPath() : dir;
    std::error_code ec;
    if (create) fs::create_directories(s_dataPath, ec);
}

std::vector<AppEvent> Application::TakePendingEvents() {
    std::vector<AppEvent> out;
    // The swap empties the queue first, so an event posted by the observer waits for the next call
    // instead of changing the vector being walked.
    out.swap(s_pending);
    if (s_eventObserver)
        for (const AppEvent& e : out)
            s_eventObserver(e);
    return out;
}

// The data path and the event observer survive a reset.
void Application::Reset() {
    s_targetFrameRate = -1;
    s_isPlaying = true;
    s_quitRequested = false;
    s_focused = true;
    s_paused = false;
    s_pending.clear();
}

}  // namespace engine
