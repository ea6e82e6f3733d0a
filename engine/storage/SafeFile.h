#pragma once
// Crash-safe writes of user data: the bytes go to a temp file of this writer's own in the same
// folder, are flushed and fsynced, renamed over the target, and the folder is fsynced. A crash at
// any moment leaves either the old file or the new one, never a torn mix.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FileOp { Open, Write, Fsync, Rename, FsyncDir };

class SafeFile {
public:
    // No file the game reads comes near this; it keeps an endless device from eating memory.
    static constexpr std::size_t kDefaultMaxRead = std::size_t{256} << 20;  // bytes
    // How many moved-aside copies of one file MoveAside keeps.
    static constexpr int kKeptAside = 3;

    // Replaces `path` with `bytes`; on failure `error` says which step failed and the target stays
    // as it was. The folder must exist (it is not created). Temp files that crashed writers left
    // beside the target are removed first.
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // The whole content; none (with `error`) when the path is absent, a folder, unreadable or
    // longer than `maxBytes`.
    static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr,
                                           std::size_t maxBytes = kDefaultMaxRead);
    // A regular file (links followed).
    static bool Exists(const std::string& path);
    // Anything at the path: a file, a folder, a pipe, a link (not followed).
    static bool EntryExists(const std::string& path);
    static bool Remove(const std::string& path);
    // Renames a file (or any other entry) that could not be read out of the way, so that nothing is written
    // over it: to "PATH.corrupt", then "PATH.corrupt.2" up to "PATH.corrupt.<keep>"; when all are taken the
    // last of them is replaced, so the earliest copies survive. `movedTo` gets the new path.
    static bool MoveAside(const std::string& path, std::string* movedTo, std::string* error = nullptr,
                          int keep = kKeptAside);

    // Test hook: return false from the hook to make that step of the next writes fail.
    static void SetFaultHook(std::function<bool(FileOp, const std::string& path)> hook);
};

}  // namespace engine
