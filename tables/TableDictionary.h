#pragma once
// The dictionary of a configuration table: int32 key to a shared row, enumerated in insertion order
// (the order of the resource). Filled by the codec with an adding insert; read by the managers, the
// save records and the debug panels. A key may hold no row (a pair written without one).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <class Row>
class TableDictionary {
public:
    using Entry = std::pair<std::int32_t, std::shared_ptr<Row>>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Adds `row` under `key`; false (and no change) when the key is already present.
    bool TryAdd(std::int32_t key, std::shared_ptr<Row> row) {
        if (!m_index.try_emplace(key, m_entries.size()).second) return false;
        m_entries.emplace_back(key, std::move(row));
        return true;
    }
    // Adds `row` under `key`; throws std::invalid_argument when the key is already present.
    void Add(std::int32_t key, std::shared_ptr<Row> row) {
        if (!TryAdd(key, std::move(row)))
            throw std::invalid_argument("an entry with the same key already exists: " + std::to_string(key));
    }

    bool ContainsKey(std::int32_t key) const { return m_index.count(key) != 0; }
    // The row under `key`, or null when the key is absent or holds no row.
    Row* Find(std::int32_t key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : m_entries[it->second].second.get();
    }
    // The row under a key that must be present; throws std::out_of_range when it is not.
    const std::shared_ptr<Row>& At(std::int32_t key) const {
        auto it = m_index.find(key);
        if (it == m_index.end()) throw std::out_of_range("key not in table: " + std::to_string(key));
        return m_entries[it->second].second;
    }

    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    void Reserve(std::size_t n) {
        m_entries.reserve(n);
        m_index.reserve(n);
    }
    // Entries (key, row) in insertion order.
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    // Same keys in the same order, with equal rows (or no row on both sides).
    bool operator==(const TableDictionary& other) const {
        if (m_entries.size() != other.m_entries.size()) return false;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& a = m_entries[i];
            const Entry& b = other.m_entries[i];
            if (a.first != b.first || bool(a.second) != bool(b.second)) return false;
            if (a.second && !(*a.second == *b.second)) return false;
        }
        return true;
    }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::int32_t, std::size_t> m_index;  // key -> position in m_entries
};
