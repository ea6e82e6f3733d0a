#pragma once
// The engine console and log stream. Every line goes to stdout/stderr and then to the listeners of
// Application::logMessageReceived (the log file copier among them).
#include <exception>
#include <string>
#include <string_view>

#include "engine/compat/SourceLocation.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* ToString(LogType type);

class Debug {
public:
    static void Log(const std::string& message,
                    compat::source_location at = compat::source_location::current());
    static void LogWarning(const std::string& message,
                           compat::source_location at = compat::source_location::current());
    static void LogError(const std::string& message,
                         compat::source_location at = compat::source_location::current());
    static void LogException(const std::exception& e,
                             compat::source_location at = compat::source_location::current());

    // Writes one line of the given type: console first, then the log stream.
    static void Write(LogType type, const std::string& message, const std::string& stackText);

    // Tests silence the console; the log stream still receives every line.
    static void SetConsoleEnabled(bool on);
    static bool ConsoleEnabled();
};

// `text` with its control characters (line breaks, tabs, escape ...) written as \n, \r, \t or \xNN:
// a value from outside (a file name, a setting, a field name) then cannot start lines of its own in
// the log. Every other byte, UTF-8 text included, is kept.
std::string EscapeControl(std::string_view text);

// "Full text" of an exception: type name, message (control characters escaped) and the stack text.
std::string ExceptionText(const std::exception& e, const std::string& stackText = {});

// Best-effort stack text: the caller's file and line.
std::string StackText(const compat::source_location& at);

}  // namespace engine
