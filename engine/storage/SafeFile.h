#pragma once
// Crash-safe writes of user data: the bytes go to a temp file in the same folder, are flushed and
// fsynced, renamed over the target, and the folder is fsynced. A crash at any moment leaves either
// the old file or the new one, never a torn mix.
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
    // Replaces `path` with `bytes`; on failure `error` says which step failed and the target stays as it was.
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    static std::optional<std::string> Read(const std::string& path);
    static bool Exists(const std::string& path);
    static bool Remove(const std::string& path);

    // Test hook: return false from the hook to make that step of the next writes fail.
    static void SetFaultHook(std::function<bool(FileOp, const std::string& path)> hook);
};

}  // namespace engine
