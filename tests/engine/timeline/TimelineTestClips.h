#pragma once
// Test doubles for the timeline tests: a clip that logs every hook, a receiver of marker calls,
// and a log of the engine's error lines.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/timeline/ClipAsset.h"
#include "engine/timeline/TimelinePlayer.h"

namespace engine::testclips {

// "A:OnClipPlay"; a run of ProcessClipFrame calls logs once as "A:Process".
extern std::vector<std::string> g_hooks;
extern std::vector<double> g_localTimes;  // every ProcessClipFrame's local time, clip "B" only
extern double g_lastDuration;             // GetDuration() seen by the last ProcessClipFrame
extern int g_prepareFrames, g_processFrames, g_prepareData;
void ClearHooks();

class RecordingClip : public ClipAsset {
public:
    std::string label = "?";
    bool throwOnCreate = false;
    std::function<void(TimelinePlayer&)> onCreate;  // tests hook into the player here
    std::unique_ptr<ClipBehaviour> CreateBehaviour(ClipPlayback& playback, SceneObject* owner) override;
    void Reflect(FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("throwOnCreate", throwOnCreate);
    }
};

class MarkerReceiver : public Behaviour {
public:
    std::vector<std::pair<int, int>> calls;  // (frame, argument)
    std::function<void(int)> onMark;
    void Mark(int n);
    void Ping() { calls.push_back({-1, -1}); }
    void Reflect(FieldVisitor& v) override {
        v.Method("Mark", &MarkerReceiver::Mark);
        v.Method("Ping", &MarkerReceiver::Ping);
    }
};

// Collects the error lines of the log stream while alive.
class ErrorLog {
public:
    ErrorLog();
    ~ErrorLog();
    std::vector<std::string> lines;
    bool Contains(const std::string& part) const;

private:
    Delegate<void(const std::string&, const std::string&, LogType)> m_handler;
};

}  // namespace engine::testclips
