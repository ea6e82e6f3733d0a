/*
 * Holds one process-wide lock in g_fd. Acquire opens the lock file, asks for the lock without
 * waiting, and on success writes its process id there, which a refused process reads back through
 * OwnerOf for its message. Release closes the descriptor and leaves the file in place.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

int g_fd = -1;  // the lock file while this process holds it

std::string LockPath(const std::string& folder) {
    return folder + "/" + DataFolderLock::kFileName;
}

// The process id the owner wrote into the lock file, for the message; empty when unreadable.
std::string OwnerOf(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string text = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    for (char c : text)
        if (c < '0' || c > '9') return {};
    return text;
}

}  // namespace

bool DataFolderLock::Acquire(const std::string& folder, std::string* error) {
    // One lock per process: a caller that wants another folder has to Release first.
    if (g_fd >= 0) return true;
    const std::string path = LockPath(folder);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because the pread and close below may overwrite errno.
        const int why = errno;
        const std::string owner = OwnerOf(fd);
        ::close(fd);
        if (error) {
            if (why == EWOULDBLOCK)
                *error = "the data folder " + folder + " is in use by another game" +
                         (owner.empty() ? std::string() : " (process " + owner + ")") +
                         "; one game at a time owns a data folder";
            else
                *error = "cannot lock " + path + ": " + std::strerror(why);
        }
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, since a shorter id would leave digits behind: "789" over "123456" would read
    // "789", newline, "56", which OwnerOf rejects.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    g_fd = fd;
    return true;
}

void DataFolderLock::Release() {
    if (g_fd < 0) return;
    ::close(g_fd);  // closing the only descriptor drops the lock
    g_fd = -1;
}

}  // namespace engine
