/*
 * Sends log calls to the engine's log and copies what comes back on its stream to the console
 * manager, the log file, a listener and the history. The level methods write lines; LogCallBack
 * does the copying, also for lines logged through the engine directly. Both halves share one
 * State, which S() builds and starts on first use and Reset destroys. The stream handler must be
 * attached before a line is written, or that line misses the copies.
 */
#include "foundation/Debugger.h"

#include <chrono>
#include <ctime>
#include <deque>
#include <memory>

#include "engine/core/Application.h"
#include "foundation/CmdLogger.h"
#include "foundation/ConsoleMgr.h"
#include "foundation/FileLogger.h"
#include "foundation/StackTrace.h"
#include "foundation/StaticResets.h"

namespace BK {

namespace {

// Kept outside State so that it can be set before a state exists and survives Reset. It is read
// only while a State is built, so a later change affects the next one.
bool g_logFileEnabled = true;

// The facade's static fields, in their order of initialisation.
struct State {
    std::deque<std::string> history;
    Debugger::LogHandler onLogCallBack = [](const std::string&, const std::string&, engine::LogType) {};
    // Set in both cases, so LogCallBack can write without a null test.
    std::unique_ptr<FileLogger> fileLogger =
        g_logFileEnabled ? std::make_unique<FileLogger>() : std::make_unique<FileLogger>(nullptr);
    bool isStart = false;
    bool isDebug = true;
    bool logSwitch = false;
    bool inListener = false;  // OnLogCallBack is running: what it logs does not reach it again
};

std::unique_ptr<State> g_state;

// One delegate object, so that removing it from the log stream finds the one added.
const engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>& StreamHandler() {
    static const engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> handler =
        [](const std::string& str, const std::string& stack, engine::LogType type) {
            Debugger::LogCallBack(str, stack, type);
        };
    return handler;
}

State& S() {
    if (!g_state) {
        StaticResets::Add(&Debugger::Reset);
        // Assigned before Start runs, because Start calls S() itself: in the other order that call
        // would find no state and recurse without end.
        g_state = std::make_unique<State>();
        Debugger::Start();
    }
    return *g_state;
}

}  // namespace

std::string Debugger::TimedLine(const std::string& str) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm stops at whole seconds, so the milliseconds come from the epoch count: one ending in
    // 045 gives ".045".
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec, ms);
    return Format("[{0}]: {1}", stamp, str);
}

void Debugger::Log(const std::string& str) {
    if (S().logSwitch) engine::Debug::Log(TimedLine(str));
}

void Debugger::LogWarning(const std::string& str) {
    if (S().logSwitch) engine::Debug::Write(engine::LogType::Warning, TimedLine(str), StackTrace(1));
}

void Debugger::LogError(const std::string& str) {
    // Called for its side effect: without a state the handler is not attached yet, and a first
    // error would miss the file and the history.
    S();
    engine::Debug::Write(engine::LogType::Error, TimedLine(str), StackTrace(1));
}

void Debugger::LogDebug(const std::string& str) {
    if (S().isDebug) engine::Debug::Log(TimedLine(str));
}

void Debugger::LogException(const std::exception& e, engine::compat::source_location at) {
    S();
    engine::Debug::LogException(e, at);
}

void Debugger::LogWithTime(const std::string& str, engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Exception:
            LogError(str);
            break;
        // An assert is written as a warning, so it too is dropped while logSwitch is off.
        case engine::LogType::Assert:
        case engine::LogType::Warning:
            LogWarning(str);
            break;
        case engine::LogType::Log:
            Log(str);
            break;
        default:
            break;
    }
}

void Debugger::Start() {
    State& s = S();
    if (s.isStart) return;
    engine::Application::logMessageReceived.Add(StreamHandler());
    s.isStart = true;
    Log("Debugger start");
}

void Debugger::ShutDown() {
    State& s = S();
    s.isStart = false;
    // Detached before the closing line is logged, so that line, if logSwitch lets it through, is
    // not copied to the file or the history.
    engine::Application::logMessageReceived.Remove(StreamHandler());
    Log("Debugger ShutDown");
    if (s.fileLogger) s.fileLogger->ShutDown();
}

void Debugger::LogCallBack(const std::string& str, const std::string& stack, engine::LogType type) {
    State& s = S();
    CmdLogger::Log(str, type);
    s.fileLogger->Write(str);
    // An error whose text contains "java" is still copied but does not mark the console as open.
    if ((type == engine::LogType::Error || type == engine::LogType::Exception) &&
        str.find("java") == std::string::npos)
        ConsoleMgr::SetIsOpen(true);
    if (type != engine::LogType::Log) {
        CmdLogger::Log(stack, type);
        s.fileLogger->Write(stack);
    }
    // A listener that logs would otherwise be called for its own line, and again for that call's
    // line, without end: its lines still reach the console, the file and the history.
    if (s.onLogCallBack && !s.inListener) {
        // The destructor clears the flag even when the listener throws; otherwise the listener
        // would get no further messages.
        struct InListener {
            bool& flag;
            explicit InListener(bool& f) : flag(f) { flag = true; }
            ~InListener() { flag = false; }
        } guard(s.inListener);
        s.onLogCallBack(str, stack, type);
    }
    // Added last, so a listener that reads the history does not find the current message there
    // yet.
    AddToHistory(str);
}

void Debugger::AddToHistory(const std::string& str) {
    auto& h = S().history;
    // Makes room first: with 16 lines stored the oldest goes, and the push brings the count back
    // to 16.
    while (h.size() >= kHistorySize)
        h.pop_front();
    h.push_back(str);
}

void Debugger::GetHistory(std::string& sb) {
    for (const std::string& line : S().history) {
        sb += line;
        sb += '\n';
    }
}

std::vector<std::string> Debugger::history() {
    const auto& h = S().history;
    return {h.begin(), h.end()};
}

bool Debugger::isStart() {
    return S().isStart;
}
bool Debugger::isDebug() {
    return S().isDebug;
}
bool Debugger::logSwitch() {
    return S().logSwitch;
}

void Debugger::SetSwitches(bool logSwitch, bool isDebug) {
    State& s = S();
    s.logSwitch = logSwitch;
    s.isDebug = isDebug;
}

void Debugger::SetLogFileEnabled(bool enabled) {
    g_logFileEnabled = enabled;
}

void Debugger::SetOnLogCallBack(LogHandler handler) {
    S().onLogCallBack = std::move(handler);
}

FileLogger* Debugger::fileLogger() {
    // Reads g_state directly, since S() would create the state and open the log file just to
    // answer.
    return g_state ? g_state->fileLogger.get() : nullptr;
}

void Debugger::Reset() {
    // Tests g_state because S() would build a state only to tear it down. The handler goes first,
    // so that no message reaches LogCallBack once the state is gone and starts everything again.
    if (g_state) {
        engine::Application::logMessageReceived.Remove(StreamHandler());
        if (g_state->fileLogger) g_state->fileLogger->ShutDown();
        g_state.reset();
    }
    CmdLogger::Reset();
    ConsoleMgr::SetIsOpen(false);
}

}  // namespace BK
