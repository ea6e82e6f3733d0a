#pragma once
// The dictionary of a configuration table: int32 key to a shared row, enumerated in insertion order
// (the order of the resource). Filled by the codec with an adding insert; read by the managers, the
// save records and the debug panels. A key may hold no row (a pair written without one).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class Row>
class TableDictionary {
public:
    using Entry = std::pair<std::int32_t, std::shared_ptr<Row>>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Adds `row` under `key`; false (and no change) when the key is already present.
    bool TryAdd(std::int32_t key, std::shared_ptr<Row> row) {
        if ((m_entries.size() + 1) * 2 > m_slots.size()) Rehash((m_entries.size() + 1) * 2);
        std::uint64_t& slot = m_slots[Probe(key)];
        if (slot != 0) return false;
        slot = Pack(key, m_entries.size());
        m_entries.emplace_back(key, std::move(row));
        return true;
    }
    // Adds `row` under `key`; throws std::invalid_argument when the key is already present.
    void Add(std::int32_t key, std::shared_ptr<Row> row) {
        if (!TryAdd(key, std::move(row)))
            throw std::invalid_argument("an entry with the same key already exists: " + std::to_string(key));
    }

    bool ContainsKey(std::int32_t key) const { return Position(key) != kAbsent; }
    // The row under `key`, or null when the key is absent or holds no row.
    Row* Find(std::int32_t key) const {
        const std::size_t at = Position(key);
        return at == kAbsent ? nullptr : m_entries[at].second.get();
    }
    // The row under a key that must be present; throws std::out_of_range when it is not.
    const std::shared_ptr<Row>& At(std::int32_t key) const {
        const std::size_t at = Position(key);
        if (at == kAbsent) throw std::out_of_range("key not in table: " + std::to_string(key));
        return m_entries[at].second;
    }

    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    void Reserve(std::size_t n) {
        m_entries.reserve(n);
        if (n * 2 > m_slots.size()) Rehash(n * 2);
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
    static constexpr std::size_t kAbsent = ~std::size_t{0};

    // A slot holds the key in its high half and its entry's position + 1 in the low half; 0 is empty.
    static std::uint64_t Pack(std::int32_t key, std::size_t position) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) << 32 | (position + 1);
    }
    // The slot holding `key`, or the empty slot where it would go. The table is never more than half
    // full, so a probe ends.
    std::size_t Probe(std::int32_t key) const {
        const std::size_t mask = m_slots.size() - 1;
        // Fibonacci hashing spreads runs of consecutive IDs over the whole table.
        std::size_t i =
            static_cast<std::size_t>((static_cast<std::uint32_t>(key) * 0x9E3779B97F4A7C15u) >> m_nShift);
        while (m_slots[i] != 0 && static_cast<std::int32_t>(m_slots[i] >> 32) != key)
            i = (i + 1) & mask;
        return i;
    }
    std::size_t Position(std::int32_t key) const {
        if (m_slots.empty()) return kAbsent;
        const std::uint64_t slot = m_slots[Probe(key)];
        return slot == 0 ? kAbsent : static_cast<std::size_t>(slot & 0xFFFFFFFFu) - 1;
    }
    // Room for `n` slots at least (a power of two), every entry placed again.
    void Rehash(std::size_t n) {
        std::size_t size = 16;
        m_nShift = 60;
        while (size < n) {
            size *= 2;
            --m_nShift;
        }
        m_slots.assign(size, 0);
        for (std::size_t at = 0; at < m_entries.size(); ++at)
            m_slots[Probe(m_entries[at].first)] = Pack(m_entries[at].first, at);
    }

    std::vector<Entry> m_entries;
    std::vector<std::uint64_t> m_slots;  // open addressing over m_entries, by key
    int m_nShift = 60;                   // 64 - log2(m_slots.size())
};
