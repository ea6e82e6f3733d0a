#pragma once
// The logging facade every part of the game logs through: timed lines ("[HH:mm:ss.fff]: msg") to
// the engine console, gated by two switches, and a copy of the engine's whole log stream to
// "Debug.log", a 16-line history, the console manager and an optional listener.
//
// Shipped switches: the debug level (LogDebug) and errors print; the plain level (Log) and warnings
// do not. The first call of any member opens and truncates the log file and starts listening.
// Main thread only, like the engine's log stream.
#include <any>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "engine/compat/SourceLocation.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "foundation/Format.h"

namespace BK {

class FileLogger;

namespace detail {
// Texts formatted into a log line are values from outside (file names, settings, keys): their
// control characters are escaped, so a line break in one cannot forge lines of the log.
template <class T>
decltype(auto) LogArg(const T& v) {
    if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, std::string_view>)
        return v ? engine::EscapeControl(v) : std::string();
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return engine::EscapeControl(std::string_view(v));
    else if constexpr (std::is_same_v<T, std::any>)
        return v.type() == typeid(std::string)
                   ? std::any(engine::EscapeControl(std::any_cast<std::string>(v)))
                   : v;
    else
        return (v);
}
}  // namespace detail

class Debugger {
public:
    static constexpr size_t kHistorySize = 16;
    // message, stack text, log type
    using LogHandler = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>;

    // Plain level, printed only while logSwitch is on.
    static void Log(const std::string& str);
    template <class... A>
    static void Log(const std::string& fmt, const A&... param) {
        if (logSwitch()) Log(Format(fmt, detail::LogArg(param)...));
    }
    // Warning, printed only while logSwitch is on.
    static void LogWarning(const std::string& str);
    template <class... A>
    static void LogWarning(const std::string& fmt, const A&... param) {
        if (logSwitch()) LogWarning(Format(fmt, detail::LogArg(param)...));
    }
    // Error, always printed.
    static void LogError(const std::string& str);
    template <class... A>
    static void LogError(const std::string& fmt, const A&... param) {
        LogError(Format(fmt, detail::LogArg(param)...));
    }
    // Debug level, printed only while isDebug is on.
    static void LogDebug(const std::string& str);
    template <class... A>
    static void LogDebug(const std::string& fmt, const A&... param) {
        if (isDebug()) LogDebug(Format(fmt, detail::LogArg(param)...));
    }
    // The engine's exception log with the exception itself (no time prefix); always printed. The
    // entry's stack text names the caller's file and line.
    static void LogException(const std::exception& e,
                             engine::compat::source_location at = engine::compat::source_location::current());
    // Error/Exception -> LogError, Assert/Warning -> LogWarning, Log -> Log; other values nothing.
    static void LogWithTime(const std::string& str, engine::LogType type);

    // Starts listening to the engine's log stream (once).
    static void Start();
    // Stops listening and closes the log file; a later Start listens again with the file closed.
    static void ShutDown();
    // The handler on the engine's log stream.
    static void LogCallBack(const std::string& str, const std::string& stack, engine::LogType type);
    static void AddToHistory(const std::string& str);
    // Appends every history entry, oldest first, each followed by a line break.
    static void GetHistory(std::string& sb);

    static std::vector<std::string> history();
    static bool isStart();
    static bool isDebug();
    static bool logSwitch();
    // The switches are fixed as shipped; tests and tools may change them.
    static void SetSwitches(bool logSwitch, bool isDebug);
    // Listener called for every message of the log stream; an empty handler removes it. Lines the
    // listener logs itself go to the console, the file and the history but not to the listener.
    static void SetOnLogCallBack(LogHandler handler);
    // Whether the first use opens Debug.log (on unless a tool turns it off first): the save tools
    // run beside a game, or after one, whose log they must not truncate.
    static void SetLogFileEnabled(bool enabled);
    // The log file writer (null before first use).
    static FileLogger* fileLogger();

    // "[HH:mm:ss.fff]: str" with the current local time.
    static std::string TimedLine(const std::string& str);

    // World reset: shut down and forget everything; the next call starts afresh (new log file in the
    // then current persistent data folder).
    static void Reset();
};

}  // namespace BK
