#pragma once
// The in-game console behind the logging facade. There is no console display in this game: the
// operations accept messages and show nothing; `IsOpen` records that an error arrived.
#include <string>

#include "foundation/Singleton.h"

namespace BK {

class ConsoleMgr : public Singleton<ConsoleMgr> {
public:
    static bool IsOpen() { return s_isOpen; }
    static void SetIsOpen(bool open) { s_isOpen = open; }

    void Log(const std::string& msg);
    void LogWarning(const std::string& msg);
    void LogError(const std::string& msg);
    void LogException(const std::string& msg);

private:
    static inline bool s_isOpen = false;
};

}  // namespace BK
