#pragma once
// Reads one data file whole for a loader, with the checks every loader needs: a regular file (a
// folder or a pipe is refused, never read as empty or waited on), of a sane size, and, for a file
// under the assets folder or a resource root, one that stays there once symlinks are followed.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class AssetFile {
public:
    // Larger files are refused unread: no asset comes near, and reading one would exhaust memory.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // Whether a file under a data root may be a symlink to elsewhere (the settings file may be one to
    // where the deployment keeps its secrets; assets may not).
    enum class Links { StayInside, Anywhere };

    // The bytes of `fullPath` in `out`; false with the reason in `why` (the path is not in it).
    static bool Read(const std::string& fullPath, std::string& out, std::string& why,
                     Links links = Links::StayInside);

    // Sees every file read whole (its path as given, its bytes) and may put other bytes in their
    // place: a file watcher keeps the last good version of a file in play while it does not load.
    // Called from whichever thread reads; the hook does its own locking.
    using ReadHook = std::function<void(const std::string& fullPath, std::string& bytes)>;
    static void SetReadHook(ReadHook hook);
};

}  // namespace engine
