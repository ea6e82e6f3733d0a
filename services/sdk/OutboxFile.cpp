/*
 * Appends one JSON line per call to a role's file, opening and closing it each time. Append
 * creates the folder, checks the size, lets Trim shorten a file about to pass its cap, then writes
 * and flushes. A failed write ends in a false result and is logged once until a later write
 * succeeds.
 */
#include "services/sdk/OutboxFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/storage/SafeFile.h"
#include "foundation/Debugger.h"

namespace sdk {

std::string OutboxFile::Folder() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / "analytics").string();
}

std::string OutboxFile::path() const {
    return (std::filesystem::path(Folder()) / (m_role + ".jsonl")).string();
}

bool OutboxFile::Append(const nlohmann::ordered_json& line) noexcept {
    std::string why;
    try {
        // Invalid UTF-8 in a caller's text must not cost the whole line.
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::error_code ec;
        std::filesystem::create_directories(Folder(), ec);
        const std::string file = path();
        std::error_code sizeEc;
        const std::uintmax_t size = std::filesystem::file_size(file, sizeEc);
        // With no file yet, the size query sets sizeEc and trimming is skipped.
        if (!sizeEc && size + text.size() > m_maxBytes) Trim(file, text.size());
        std::ofstream out(file, std::ios::binary | std::ios::app);
        if (out) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.flush();
        }
        if (out) {
            m_failing = false;
            return true;
        }
        // A folder error is preferred because it comes before the failed open and explains it.
        why = ec ? ec.message() : std::strerror(errno);
    } catch (const std::exception& e) {
        why = e.what();
    }
    // Building the path or logging may itself throw, and an exception leaving a noexcept function
    // would end the program.
    try {
        if (!m_failing) BK::Debugger::LogError("[Brelko] Analytics outbox {0} not written: {1}", path(), why);
    } catch (...) {
    }
    m_failing = true;
    return false;
}

void OutboxFile::Trim(const std::string& file, std::uintmax_t incoming) {
    std::optional<std::string> bytes = engine::SafeFile::Read(file);
    std::string error = "cannot read it";
    if (bytes) {
        // With the 262144-byte cap, a 200-byte line leaves 131072 - 200 = 130872 bytes, so a
        // 262100-byte file is cut at 131228. A line of half the cap or more leaves 0, and no old
        // line stays.
        const std::uintmax_t budget = m_maxBytes / 2 > incoming ? m_maxBytes / 2 - incoming : 0;
        size_t cut = bytes->size() > budget ? bytes->size() - static_cast<size_t>(budget) : 0;
        // Only whole lines stay: the cut moves on to the start of the next line.
        if (cut > 0 && (*bytes)[cut - 1] != '\n') {
            const size_t eol = bytes->find('\n', cut);
            cut = eol == std::string::npos ? bytes->size() : eol + 1;
        }
        if (engine::SafeFile::Write(file, std::string_view(*bytes).substr(cut), &error)) {
            m_trimFailing = false;
            return;
        }
    }
    // The line is still appended: the file outgrows its cap rather than lose a report.
    if (!m_trimFailing) BK::Debugger::LogError("[Brelko] Analytics outbox {0} not trimmed: {1}", file, error);
    m_trimFailing = true;
}

}  // namespace sdk
