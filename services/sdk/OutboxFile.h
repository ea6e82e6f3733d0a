#pragma once
// The offline outbox of one SDK role: every call the game makes on that SDK becomes one JSON object
// per line in <persistent data folder>/analytics/<role>.jsonl, for a real SDK (or a tester) to pick up.
// Called by the local SDK implementations; a failed write is logged once and never thrown. Each file
// is capped: once a line would take it past the cap, only the newest whole lines are kept.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

class OutboxFile {
public:
    // A few hundred game starts' worth of lines.
    static constexpr std::uintmax_t kMaxBytes = 256 * 1024;

    explicit OutboxFile(std::string role, std::uintmax_t maxBytes = kMaxBytes)
        : m_role(std::move(role)), m_maxBytes(maxBytes) {}

    // Appends `line` as one line and flushes; false when the file could not be written. A line that
    // would take the file past the cap first drops the oldest lines, down to half the cap, so that
    // trimming happens once per many appends.
    bool Append(const nlohmann::ordered_json& line) noexcept;

    const std::string& role() const { return m_role; }
    // The file in the current persistent data folder.
    std::string path() const;
    // The folder that holds every role's outbox.
    static std::string Folder();

private:
    // Rewrites the file (crash-safely) with its newest whole lines, leaving room for `incoming` bytes.
    void Trim(const std::string& file, std::uintmax_t incoming);

    std::string m_role;
    std::uintmax_t m_maxBytes;
    bool m_failing = false;      // the last write failed and was logged; log again only after a success
    bool m_trimFailing = false;  // the last trim failed and was logged
};

}  // namespace sdk
