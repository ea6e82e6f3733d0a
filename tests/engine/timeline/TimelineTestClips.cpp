/*
 * Gives the timeline tests clips and receivers that record what the player does to them. A
 * RecordingClip builds a behaviour that writes each hook, prefixed with the clip's label, to one
 * global log, which tests compare with an expected order. Counters and times are global as well,
 * so ClearHooks has to run between tests.
 */
#include "TimelineTestClips.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/timeline/ClipRegistry.h"

namespace engine::testclips {

std::vector<std::string> g_hooks;
std::vector<double> g_localTimes;
double g_lastDuration = 0;
int g_prepareFrames = 0, g_processFrames = 0, g_prepareData = 0;

void ClearHooks() {
    g_hooks.clear();
    g_localTimes.clear();
    g_prepareFrames = g_processFrames = g_prepareData = 0;
}

namespace {

// Drops a Process entry only when it equals the last one. Thirty frames in A log "A:Process" once,
// but any other entry in between makes it appear again.
void Log(const std::string& entry) {
    if (entry.ends_with(":Process") && !g_hooks.empty() && g_hooks.back() == entry) return;
    g_hooks.push_back(entry);
}

class RecordingBehaviour : public ClipBehaviour {
public:
    explicit RecordingBehaviour(std::string label) : m_label(std::move(label)) {}
    void OnBehaviourCreate(ClipPlayback&) override { Log(m_label + ":OnBehaviourCreate"); }
    void OnBehaviourDestroy(ClipPlayback&) override { Log(m_label + ":OnBehaviourDestroy"); }
    void OnPlaybackStart(ClipPlayback&) override { Log(m_label + ":OnPlaybackStart"); }
    void OnPlaybackStop(ClipPlayback&) override { Log(m_label + ":OnPlaybackStop"); }
    void OnClipPlay(ClipPlayback&, const FrameInfo&) override { Log(m_label + ":OnClipPlay"); }
    void OnClipPause(ClipPlayback&, const FrameInfo&) override { Log(m_label + ":OnClipPause"); }
    // The two prepare hooks are counted and not logged, which keeps per-frame entries out of the
    // expected lists.
    void PrepareClipData(ClipPlayback&, const FrameInfo&) override { ++g_prepareData; }
    void PrepareClipFrame(ClipPlayback&, const FrameInfo&) override { ++g_prepareFrames; }
    void ProcessClipFrame(ClipPlayback& p, const FrameInfo&, SceneObject*) override {
        ++g_processFrames;
        g_lastDuration = p.GetDuration();
        // Limited to one clip so that neighbouring entries differ by exactly one frame step.
        if (m_label == "B") g_localTimes.push_back(p.GetTime());
        Log(m_label + ":Process");
    }

private:
    std::string m_label;
};

}  // namespace

std::unique_ptr<ClipBehaviour> RecordingClip::CreateBehaviour(ClipPlayback& playback, SceneObject*) {
    // Thrown before anything is logged, so a failing clip leaves no entry.
    if (throwOnCreate) throw std::logic_error("not implemented");
    Log(label + ":CreateBehaviour");
    // Runs during the player's Play, before this clip's behaviour exists, which lets a test
    // subscribe to the player early.
    if (onCreate) onCreate(*playback.GetPlayer());
    return std::make_unique<RecordingBehaviour>(label);
}

void MarkerReceiver::Mark(int n) {
    // Recorded before `onMark` runs, so the call is already listed when the callback pauses the
    // player or starts another timeline.
    calls.push_back({Time::frameCount(), n});
    if (onMark) onMark(n);
}

ErrorLog::ErrorLog() {
    // The handler writes into this object, so it is kept in a member for the destructor to remove
    // the same one.
    m_handler = [this](const std::string& message, const std::string&, LogType type) {
        if (type == LogType::Error || type == LogType::Exception) lines.push_back(message);
    };
    Application::logMessageReceived.Add(m_handler);
}

ErrorLog::~ErrorLog() {
    Application::logMessageReceived.Remove(m_handler);
}

bool ErrorLog::Contains(const std::string& part) const {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace engine::testclips

// Ties the class to the "type" text used in the tests' JSON. It stands outside the namespace, so
// the class name is written in full.
HUEWAVE_CLIP(engine::testclips::RecordingClip, "Test.RecordingClip");
