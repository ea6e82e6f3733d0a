#include "foundation/FileLogger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace BK {

namespace {

// Creates or truncates a regular file of the folder's own: a link at the path is never followed (its
// target, maybe outside the data folder, is left alone) but replaced by a file, as the save copies'
// renames replace one; a pipe or device there is refused rather than opened (which could block).
int OpenOwnFile(const std::string& path, std::string* why) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags, 0644);
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0)
        fd = ::open(path.c_str(), kFlags | O_EXCL, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *why = "it is not a regular file";
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

FileLogger::FileLogger(std::nullptr_t) {}

FileLogger::FileLogger() : FileLogger(engine::Application::persistentDataPath() + "/" + kFileName) {}

FileLogger::FileLogger(const std::string& path) : m_path(path) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string why;
    const int fd = OpenOwnFile(path, &why);
    m_textWriter = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!m_textWriter) {
        if (fd >= 0) ::close(fd);
        // Not through BK::Debugger: the facade is what is being set up.
        engine::Debug::LogWarning("[Brelko] Log file " + path + " cannot be opened: " +
                                  (why.empty() ? std::string(std::strerror(errno)) : why) +
                                  "; logging goes to the console only.");
        return;
    }
    static const unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
    std::fwrite(kBom, 1, sizeof kBom, m_textWriter);
    std::fflush(m_textWriter);
}

FileLogger::~FileLogger() {
    ShutDown();
}

void FileLogger::Write(const std::string& str) {
    if (!m_textWriter) return;
    std::fwrite(str.data(), 1, str.size(), m_textWriter);
    std::fputc('\n', m_textWriter);
    std::fflush(m_textWriter);
}

void FileLogger::ShutDown() {
    if (!m_textWriter) return;
    std::fflush(m_textWriter);
    std::fclose(m_textWriter);
    // Clearing the pointer keeps the destructor's later ShutDown from closing the stream twice.
    m_textWriter = nullptr;
}

}  // namespace BK
