/*
 * Turns each message into a type and a text and sends both through Pass, which either delivers
 * them to the console manager or appends them to the static cache. The first message that finds a
 * manager replays the cache before itself, so the console sees arrival order.
 */
#include "foundation/CmdLogger.h"

#include "foundation/ConsoleMgr.h"

namespace BK {

void CmdLogger::Pass(engine::LogType type, const std::string& str) {
    ConsoleMgr* console = ConsoleMgr::Instance();
    if (!console) {
        s_logList.push_back({type, str});
        return;
    }
    // Must run before the delivery below, or the new message would overtake older cached ones.
    FlushLog();
    switch (type) {
        case engine::LogType::Error:
            console->LogError(str);
            break;
        case engine::LogType::Warning:
            console->LogWarning(str);
            break;
        case engine::LogType::Exception:
            console->LogException(str);
            break;
        default:
            console->Log(str);
            break;
    }
}

void CmdLogger::CmdLog(const std::string& str) {
    Pass(engine::LogType::Log, str);
}
void CmdLogger::CmdWarning(const std::string& str) {
    Pass(engine::LogType::Warning, str);
}
void CmdLogger::CmdError(const std::string& str) {
    Pass(engine::LogType::Error, str);
}
void CmdLogger::CmdException(const std::exception& e) {
    Pass(engine::LogType::Exception, engine::ExceptionText(e));
}

// An Exception given here is stored and shown as an Error; the Exception type reaches Pass through
// CmdException alone.
void CmdLogger::Log(const std::string& str, engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Exception:
            CmdError(str);
            break;
        case engine::LogType::Assert:
        case engine::LogType::Warning:
            CmdWarning(str);
            break;
        case engine::LogType::Log:
            CmdLog(str);
            break;
    }
}

void CmdLogger::FlushLog() {
    ConsoleMgr* console = ConsoleMgr::Instance();
    if (!console) return;
    std::vector<cacheLog> cached;
    // The swap empties the shared cache first, so the loop walks a local list that a call made
    // during the replay cannot change.
    cached.swap(s_logList);
    for (const cacheLog& c : cached) {
        switch (c.type) {
            case engine::LogType::Error:
                console->LogError(c.msg);
                break;
            case engine::LogType::Warning:
                console->LogWarning(c.msg);
                break;
            case engine::LogType::Exception:
                console->LogException(c.msg);
                break;
            default:
                console->Log(c.msg);
                break;
        }
    }
}

}  // namespace BK
