#pragma once
// Best-effort call stack text for error and warning log lines ("  at module(symbol+0x1f) [0x...]"),
// so that the log file shows where a logged failure came from.
#include <string>

namespace BK {

// The calling thread's stack, innermost first, without the `skip` innermost frames of the caller.
std::string StackTrace(int skip = 0, int maxFrames = 12);

}  // namespace BK
