#pragma once
// Writes log lines to "Debug.log" in the persistent data folder: UTF-8 with a byte-order mark,
// truncated when opened, every line flushed at once so the file is complete if the app is killed.
#include <cstddef>
#include <cstdio>
#include <string>

#include "foundation/ILogger.h"

namespace BK {

class FileLogger : public ILogger {
public:
    static constexpr const char* kFileName = "Debug.log";

    // Opens persistentDataPath + "/Debug.log".
    FileLogger();
    // Opens `path` (created or truncated). When it cannot be opened a warning goes to the engine
    // console and Write does nothing. A symbolic link at `path` is replaced by a file, never followed.
    explicit FileLogger(const std::string& path);
    // No file at all: Write does nothing (the tools that must leave a game's log alone).
    explicit FileLogger(std::nullptr_t);
    ~FileLogger() override;
    FileLogger(const FileLogger&) = delete;
    FileLogger& operator=(const FileLogger&) = delete;

    // Writes `str` and a line feed, then flushes.
    void Write(const std::string& str) override;
    // Flushes and closes the file; later writes do nothing.
    void ShutDown() override;

    bool isOpen() const { return m_textWriter != nullptr; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::FILE* m_textWriter = nullptr;
};

}  // namespace BK
