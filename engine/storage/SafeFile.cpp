#include "engine/storage/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::function<bool(FileOp, const std::string&)> g_faultHook;

bool Allowed(FileOp op, const std::string& path) {
    return !g_faultHook || g_faultHook(op, path);
}

bool Fail(std::string* error, const std::string& what, const std::string& path) {
    if (error)
        *error = what + " failed for " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
    return false;
}
}  // namespace

void SafeFile::SetFaultHook(std::function<bool(FileOp, const std::string&)> hook) {
    g_faultHook = std::move(hook);
}

bool SafeFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
    errno = 0;
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string tmp = path + ".tmp";

    int fd =
        Allowed(FileOp::Open, tmp) ? ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    if (fd < 0) return Fail(error, "open", tmp);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = Allowed(FileOp::Write, tmp) ? ::write(fd, bytes.data() + done, bytes.size() - done) : -1;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return Fail(error, "write", tmp);
        }
        done += static_cast<size_t>(n);
    }
    if (!Allowed(FileOp::Fsync, tmp) || ::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, "fsync", tmp);
    }
    ::close(fd);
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

std::optional<std::string> SafeFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool SafeFile::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool SafeFile::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

}  // namespace engine
