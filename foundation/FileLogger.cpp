/*
 * Appends text lines to one log file through a C stream that the object owns. The stream pointer
 * carries the whole state: it is null after a failed open and after ShutDown, and Write and
 * ShutDown return at once when it is.
 */
#include "foundation/FileLogger.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace BK {

FileLogger::FileLogger() : FileLogger(engine::Application::persistentDataPath() + "/" + kFileName) {}

FileLogger::FileLogger(const std::string& path) : m_path(path) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The error-code overload keeps a file system failure from throwing; the open below then fails
    // and reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    m_textWriter = std::fopen(path.c_str(), "wb");
    if (!m_textWriter) {
        // Not through BK::Debugger: the facade is what is being set up.
        engine::Debug::LogWarning("[Brelko] Log file " + path + " cannot be opened: " + std::strerror(errno) +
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
