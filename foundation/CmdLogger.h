#pragma once
// Hands log messages to the in-game console manager, caching them while no manager exists.
// Called by the logging facade for every message of the engine's log stream.
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace BK {

class CmdLogger {
public:
    struct cacheLog {
        engine::LogType type;
        std::string msg;
    };

    static void CmdLog(const std::string& str);
    static void CmdWarning(const std::string& str);
    static void CmdError(const std::string& str);
    static void CmdException(const std::exception& e);
    // Error and Exception go to CmdError, Assert and Warning to CmdWarning, Log to CmdLog.
    static void Log(const std::string& str, engine::LogType type);
    // Passes the cached messages to the console manager in arrival order and empties the cache.
    static void FlushLog();

    static const std::vector<cacheLog>& logList() { return s_logList; }
    static void Reset() { s_logList.clear(); }

private:
    static void Pass(engine::LogType type, const std::string& str);
    static inline std::vector<cacheLog> s_logList;
};

}  // namespace BK
