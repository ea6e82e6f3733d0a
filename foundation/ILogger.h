#pragma once
// A sink for log lines; the logging facade writes every message of the engine's log stream to one.
#include <string>

namespace BK {

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void ShutDown() = 0;
    virtual void Write(const std::string& str) = 0;
};

}  // namespace BK
