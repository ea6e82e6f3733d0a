/*
 * Replaces, reads and moves files with plain POSIX calls, so that each step's result can be
 * checked. Write clears out abandoned temp files, fills a new one beside the target and renames it
 * into place; MoveAside picks a free name for a damaged file and renames it there. The steps that
 * change the disk can be made to fail through one shared hook, asked by Allowed. Errors come back
 * as text: Fail adds the system's reason from errno, Refuse gives a reason of its own.
 */
#include "engine/storage/SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Read without a lock, so set it only while no write is running on another thread.
std::function<bool(FileOp, const std::string&)> g_faultHook;
std::atomic<unsigned> g_tempCounter{0};

bool Allowed(FileOp op, const std::string& path) {
    return !g_faultHook || g_faultHook(op, path);
}

// Reads errno, so callers set it to 0 before their first step; a step refused by the hook then
// does not pick up the reason of some earlier call.
bool Fail(std::string* error, const std::string& what, const std::string& path) {
    if (error)
        *error = what + " failed for " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
    return false;
}

bool Refuse(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// "NAME.tmp-PID-N": one name per writer and write, so two writers never share a temp file.
std::string TempPrefix(const fs::path& target) {
    return target.filename().string() + ".tmp-";
}

// A temp file is stale when the process named in it is gone. Older builds used "NAME.tmp"
// without a process; such a file counts as stale once it is a minute old.
bool IsStaleTemp(const fs::directory_entry& entry, const std::string& prefix, const std::string& legacy) {
    const std::string name = entry.path().filename().string();
    std::error_code ec;
    if (name == legacy) {
        const auto age = fs::file_time_type::clock::now() - fs::last_write_time(entry.path(), ec);
        return !ec && age > std::chrono::minutes(1);
    }
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    // For "prefs.json.tmp-4211-7" the prefix ends after "tmp-", the rest is "4211-7" and the dash
    // is at 4, so the process is 4211. No dash, or nothing before it, means the name is not one of
    // ours.
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos) return false;
    long pid = 0;
    for (size_t i = 0; i < dash; ++i) {
        // The bound is tested before each further digit, so the id stays at or below 1000000009
        // and fits a 32-bit pid_t.
        if (rest[i] < '0' || rest[i] > '9' || pid > 100000000) return false;
        pid = pid * 10 + (rest[i] - '0');
    }
    if (pid == static_cast<long>(::getpid())) return false;  // maybe another thread's write in flight
    // Signal 0 delivers nothing and only asks whether the process exists. A process of another
    // user answers EPERM, which means alive, so only ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void RemoveStaleTemps(const fs::path& dir, const fs::path& target) {
    const std::string prefix = TempPrefix(target);
    const std::string legacy = target.filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const int saved = errno;
        if (IsStaleTemp(*it, prefix, legacy)) fs::remove(it->path(), ec);
        errno = saved;
        // The loop ends on an error in ec, so a file that could not be removed must not stop the
        // walk; an error of the increment still does.
        ec.clear();
    }
}
}  // namespace

void SafeFile::SetFaultHook(std::function<bool(FileOp, const std::string&)> hook) {
    g_faultHook = std::move(hook);
}

bool SafeFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return Refuse(error, "the folder " + dir.string() + " does not exist");
    if (fs::is_directory(target, ec)) return Refuse(error, path + " is a folder, not a file");
    RemoveStaleTemps(dir, target);
    // In the target's own folder, because rename cannot cross file systems.
    const std::string tmp = (dir / (TempPrefix(target) + std::to_string(::getpid()) + "-" +
                                    std::to_string(g_tempCounter.fetch_add(1))))
                                .string();

    errno = 0;
    // O_EXCL makes the open fail if the name exists, even as a link, so the bytes go only into a
    // file created here.
    int fd = Allowed(FileOp::Open, tmp)
                 ? ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644)
                 : -1;
    if (fd < 0) return Fail(error, "open", tmp);
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part: of 10000 bytes it may accept 4096, and the next round offers
        // the remaining 5904 from there.
        ssize_t n = Allowed(FileOp::Write, tmp) ? ::write(fd, bytes.data() + done, bytes.size() - done) : -1;
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure as well, since retrying it could loop forever.
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return Fail(error, "write", tmp);
        }
        done += static_cast<size_t>(n);
    }
    // Has to precede the rename; otherwise a crash could leave the new name pointing at content
    // that had not reached the disk.
    if (!Allowed(FileOp::Fsync, tmp) || ::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, "fsync", tmp);
    }
    ::close(fd);
    // The hook is given the target here, not the temp file as in the steps before.
    if (!Allowed(FileOp::Rename, path) || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return Fail(error, "rename", path);
    }
    // The rename is durable only once the folder entry is on disk.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        const bool ok = Allowed(FileOp::FsyncDir, dir.string()) && ::fsync(dfd) == 0;
        ::close(dfd);
        if (!ok) return Fail(error, "fsync of folder", dir.string());
    }
    return true;
}

std::optional<std::string> SafeFile::Read(const std::string& path, std::string* error, std::size_t maxBytes) {
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "open", path);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Reported before the close, which could change errno.
        Fail(error, "stat", path);
        ::close(fd);
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        Refuse(error, path + " is a folder, not a file");
        return std::nullopt;
    }
    const std::string tooLong = path + " is longer than " + std::to_string(maxBytes) + " bytes";
    // Refuses an oversized file before reading any of it. The check in the loop is still needed
    // for devices, pipes and files that grow meanwhile.
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        Refuse(error, tooLong);
        return std::nullopt;
    }
    // Devices and pipes have no size up front: read until the end or past the limit.
    std::string out;
    if (S_ISREG(st.st_mode)) out.reserve(static_cast<size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail(error, "read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // Tested before appending, so the result never exceeds maxBytes; exactly maxBytes is
        // accepted.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            Refuse(error, tooLong);
            return std::nullopt;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // An empty file gives an empty string, which is different from no value.
    return out;
}

bool SafeFile::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool SafeFile::EntryExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// False both when nothing was there and when removal failed; a folder goes only if it is empty.
bool SafeFile::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool SafeFile::MoveAside(const std::string& path, std::string* movedTo, std::string* error, int keep) {
    if (keep < 1) keep = 1;
    auto slot = [&](int k) { return path + ".corrupt" + (k == 1 ? "" : "." + std::to_string(k)); };
    // The last slot is the choice when none is free. With keep 3 the names are ".corrupt",
    // ".corrupt.2" and ".corrupt.3"; if only the second is free, it is taken.
    std::string aside = slot(keep);
    for (int k = 1; k <= keep; ++k) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(slot(k), ec))) {
            aside = slot(k);
            break;
        }
    }
    errno = 0;
    if (!Allowed(FileOp::Rename, aside) || ::rename(path.c_str(), aside.c_str()) != 0)
        return Fail(error, "moving aside", path);
    const fs::path dir = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
    // Best effort: the move has already happened, so a failed sync does not turn it into an error.
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (movedTo) *movedTo = aside;
    return true;
}

}  // namespace engine
