#pragma once
// Tells which of a set of files changed on disk, once each change has settled: a file still being
// written (its size or time still moving) is not reported until it has been still for kSettle, so a
// reader never sees half of it. inotify on the files' folders where the system has it (an editor's
// save by rename is seen too), else a look at every file five times a second. Add is thread-safe.
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace app {

class FileWatcher {
public:
    static constexpr std::chrono::milliseconds kSettle{150};
    static constexpr std::chrono::milliseconds kPollEvery{200};  // without inotify

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // `clock` tells the time the settling is measured in (tests step their own); without `inotify`
    // it looks at the files as where the system has none.
    explicit FileWatcher(Clock clock = &std::chrono::steady_clock::now, bool inotify = true);
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    // Starts watching `path` (a no-op when it is watched already); its state now is the unchanged one.
    void Add(const std::string& path);
    // The files whose change has settled since the last call, each once per change, in path order.
    std::vector<std::string> Poll();
    bool native() const { return m_fd >= 0; }

private:
    struct Signature {
        long long mtimeNs = -1, size = -1, inode = -1;  // -1: missing
        friend bool operator==(const Signature&, const Signature&) = default;
    };
    struct File {
        Signature accepted;  // as last reported (or when added)
        Signature seen;      // as last looked at
        bool moving = false;
        std::chrono::steady_clock::time_point since;  // when `seen` last changed
    };
    static Signature Look(const std::string& path);
    void ReadEvents();

    std::mutex m_lock;
    std::map<std::string, File> m_files;
    std::map<int, std::string> m_folders;  // inotify watch -> folder
    std::map<std::string, int> m_watchOf;  // folder -> inotify watch
    Clock m_clock;
    int m_fd = -1;
    std::chrono::steady_clock::time_point m_lastPoll;
};

}  // namespace app
