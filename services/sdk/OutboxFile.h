#pragma once
// The offline outbox of one SDK role: every call the game makes on that SDK becomes one JSON object
// per line in <persistent data folder>/analytics/<role>.jsonl, for a real SDK (or a tester) to pick up.
// Called by the local SDK implementations; a failed write is logged once and never thrown.
#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

class OutboxFile {
public:
    explicit OutboxFile(std::string role) : m_role(std::move(role)) {}

    // Appends `line` as one line and flushes; false when the file could not be written.
    bool Append(const nlohmann::ordered_json& line) noexcept;

    const std::string& role() const { return m_role; }
    // The file in the current persistent data folder.
    std::string path() const;
    // The folder that holds every role's outbox.
    static std::string Folder();

private:
    std::string m_role;
    bool m_failing = false;  // the last write failed and was logged; log again only after a success
};

}  // namespace sdk
