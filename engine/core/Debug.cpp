/*
 * Formats log lines and sends them out. The Log functions turn the call site into stack text and
 * pass through Write, which prints to the console and then invokes the log listeners. A per-thread
 * depth count bounds listeners that log themselves.
 */
#include "engine/core/Debug.h"

#include <cxxabi.h>
#include <cstdio>
#include <memory>
#include <typeinfo>

#include "engine/core/Application.h"

namespace engine {

namespace {
bool g_console = true;
// A listener that logs would otherwise re-enter the stream without end. One nested level still
// reaches the listeners (the file logger sits behind one), deeper lines reach the console only.
constexpr int kMaxStreamDepth = 2;
thread_local int t_streamDepth = 0;
}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

std::string StackText(const compat::source_location& at) {
    return std::string(at.file_name()) + ":" + std::to_string(at.line());
}

std::string EscapeControl(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, because where char is signed the bytes of UTF-8 text would be negative, fail
        // the test against 0x20 and be escaped.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b != 0x7F) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High digit first: the escape byte 0x1B gives 1 and then b, so "\x1b".
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

std::string ExceptionText(const std::exception& e, const std::string& stackText) {
    int status = 0;
    // std::exception is polymorphic, so this names the type actually thrown, not the base.
    const char* mangled = typeid(e).name();
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string text = (status == 0 && demangled) ? demangled.get() : mangled;
    text += ": ";
    text += EscapeControl(e.what());
    if (!stackText.empty()) {
        text += "\n  at ";
        text += stackText;
    }
    return text;
}

void Debug::Write(LogType type, const std::string& message, const std::string& stackText) {
    if (g_console) {
        FILE* out = (type == LogType::Log) ? stdout : stderr;
        // Written by length, so a null byte in the message doesn't cut it short.
        std::fwrite(message.data(), 1, message.size(), out);
        std::fputc('\n', out);
        std::fflush(out);
    }
    // The first line enters at depth 0 and one logged by its listener at 1; both are delivered. A
    // third level finds depth 2 and ends here, already printed if the console is on.
    if (t_streamDepth >= kMaxStreamDepth) return;
    // The destructor restores the count even when a listener throws; otherwise this thread would
    // in time stop reaching the listeners.
    struct Depth {
        Depth() { ++t_streamDepth; }
        ~Depth() { --t_streamDepth; }
    } depth;
    Application::logMessageReceived.Invoke(message, stackText, type);
}

void Debug::Log(const std::string& message, compat::source_location at) {
    Write(LogType::Log, message, StackText(at));
}
void Debug::LogWarning(const std::string& message, compat::source_location at) {
    Write(LogType::Warning, message, StackText(at));
}
void Debug::LogError(const std::string& message, compat::source_location at) {
    Write(LogType::Error, message, StackText(at));
}
void Debug::LogException(const std::exception& e, compat::source_location at) {
    // The location is left out of the exception text, as it travels separately as the stack
    // argument.
    Write(LogType::Exception, ExceptionText(e), StackText(at));
}

void Debug::SetConsoleEnabled(bool on) {
    g_console = on;
}
bool Debug::ConsoleEnabled() {
    return g_console;
}

}  // namespace engine
