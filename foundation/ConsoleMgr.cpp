/*
 * Gives the four message operations empty bodies, so text forwarded to them ends here.
 */
#include "foundation/ConsoleMgr.h"

namespace BK {

void ConsoleMgr::Log(const std::string&) {}
void ConsoleMgr::LogWarning(const std::string&) {}
void ConsoleMgr::LogError(const std::string&) {}
void ConsoleMgr::LogException(const std::string&) {}

}  // namespace BK
