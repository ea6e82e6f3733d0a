#pragma once
// One process owns a data folder while it runs: an advisory lock (flock) on "huewave.lock" in the
// folder, so a second game cannot write its own record over the first one's progress. The game takes
// it at start-up and the save tools that write take it for their run; the kernel drops it when the
// owner ends, so a crashed owner never blocks the next start.
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "huewave.lock";

    // Takes the folder's lock for this process until Release or the process ends (creating the lock
    // file). False, with `error` saying which folder and which process holds it, when it is taken.
    static bool Acquire(const std::string& folder, std::string* error);
    static void Release();
};

}  // namespace engine
