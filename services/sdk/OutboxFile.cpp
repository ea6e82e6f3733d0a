#include "services/sdk/OutboxFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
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
        std::ofstream out(file, std::ios::binary | std::ios::app);
        if (out) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.flush();
        }
        if (out) {
            m_failing = false;
            return true;
        }
        why = ec ? ec.message() : std::strerror(errno);
    } catch (const std::exception& e) {
        why = e.what();
    }
    try {
        if (!m_failing) BK::Debugger::LogError("[Brelko] Analytics outbox {0} not written: {1}", path(), why);
    } catch (...) {
    }
    m_failing = true;
    return false;
}

}  // namespace sdk
