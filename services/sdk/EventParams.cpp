/*
 * A linear search keeps keys unique, so the first value added under a key stays.
 */
#include "services/sdk/EventParams.h"

namespace sdk {

bool EventParams::Add(std::string key, std::any value) {
    if (Find(key)) return false;
    m_entries.emplace_back(std::move(key), std::move(value));
    return true;
}

// The pointer is into the vector, so a later Add can invalidate it.
const std::any* EventParams::Find(const std::string& key) const {
    for (const Entry& e : m_entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

}  // namespace sdk
