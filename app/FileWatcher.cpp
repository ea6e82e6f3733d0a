#include "app/FileWatcher.h"

#include <sys/stat.h>
#include <unistd.h>
// Where the system has no inotify (the browser build: its libc has the header but not the calls),
// every file is looked at instead.
#if __has_include(<sys/inotify.h>) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#define HUEWAVE_INOTIFY 1
#endif

#include <cerrno>
#include <filesystem>

namespace app {

FileWatcher::FileWatcher(Clock clock, bool inotify) : m_clock(std::move(clock)) {
#ifdef HUEWAVE_INOTIFY
    if (inotify) m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
#else
    (void)inotify;
#endif
}

FileWatcher::~FileWatcher() {
    if (m_fd >= 0) ::close(m_fd);
}

FileWatcher::Signature FileWatcher::Look(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
            static_cast<long long>(st.st_size), static_cast<long long>(st.st_ino)};
}

void FileWatcher::Add(const std::string& path) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_files.count(path)) return;
    File f;
    f.accepted = f.seen = Look(path);
    m_files.emplace(path, f);
#ifdef HUEWAVE_INOTIFY
    if (m_fd < 0) return;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (m_watchOf.count(folder)) return;
    const int wd = ::inotify_add_watch(
        m_fd, folder.c_str(), IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_CREATE | IN_ATTRIB | IN_DELETE);
    if (wd < 0) return;  // looked at by the poll below, as without inotify
    m_watchOf[folder] = wd;
    m_folders[wd] = folder;
#endif
}

void FileWatcher::ReadEvents() {
#ifdef HUEWAVE_INOTIFY
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0) return;  // EAGAIN: nothing more for now
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            auto folder = m_folders.find(e->wd);
            if (folder == m_folders.end() || e->len == 0) continue;
            auto it = m_files.find(folder->second + "/" + e->name);
            if (it == m_files.end()) continue;
            it->second.moving = true;
            it->second.since = m_clock();
            it->second.seen = Look(it->first);
        }
    }
#endif
}

std::vector<std::string> FileWatcher::Poll() {
    std::lock_guard<std::mutex> hold(m_lock);
    const auto now = m_clock();
    if (m_fd >= 0) ReadEvents();
    // Without inotify every file is looked at; with it, only those something happened to, and
    // files in a folder inotify refused to watch.
    const bool sweep = now - m_lastPoll >= kPollEvery;
    if (sweep) m_lastPoll = now;
    std::vector<std::string> settled;
    for (auto& [path, f] : m_files) {
        const bool unwatched =
            m_fd < 0 || !m_watchOf.count(std::filesystem::path(path).parent_path().string());
        if (!f.moving && !(sweep && unwatched)) continue;
        const Signature now_seen = Look(path);
        if (!(now_seen == f.seen)) {
            f.seen = now_seen;
            f.since = now;
            f.moving = true;
        }
        if (!f.moving || now - f.since < kSettle) continue;
        f.moving = false;
        if (f.seen == f.accepted || f.seen.size < 0) continue;  // back as it was, or gone for now
        f.accepted = f.seen;
        settled.push_back(path);
    }
    return settled;
}

}  // namespace app
