#pragma once
// The parameter map an analytics SDK takes with a custom event: text keys to values (text, integer
// or a record), kept in the order they were added. Built by the analytics adapters.
#include <any>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

class EventParams {
public:
    using Entry = std::pair<std::string, std::any>;

    // False (and nothing changes) when the key is already present.
    bool Add(std::string key, std::any value);
    const std::any* Find(const std::string& key) const;

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

}  // namespace sdk
