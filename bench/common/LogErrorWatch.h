#pragma once
// Counts error lines (errors, exceptions, failed asserts) logged while it listens: a benchmark whose
// scene loads with errors measures something else than it says, so it fails instead.
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"

namespace bench {

class LogErrorWatch {
public:
    LogErrorWatch() { engine::Application::logMessageReceived.Add(m_handler); }
    ~LogErrorWatch() { Stop(); }
    LogErrorWatch(const LogErrorWatch&) = delete;
    LogErrorWatch& operator=(const LogErrorWatch&) = delete;

    // Stops listening (also at destruction).
    void Stop() {
        if (m_listening) engine::Application::logMessageReceived.Remove(m_handler);
        m_listening = false;
    }
    int errors() const { return m_errors; }
    // "WHAT logged N error(s), first: ..."
    std::string Summary(const std::string& what) const {
        return what + " logged " + std::to_string(m_errors) + " error(s), first: " + m_first;
    }

private:
    void OnLine(const std::string& message, const std::string&, engine::LogType type) {
        if (type != engine::LogType::Error && type != engine::LogType::Exception &&
            type != engine::LogType::Assert)
            return;
        if (m_errors++ == 0) m_first = message;
    }

    int m_errors = 0;
    std::string m_first;
    bool m_listening = true;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> m_handler =
        engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>::Bind(
            this, &LogErrorWatch::OnLine);
};

}  // namespace bench
