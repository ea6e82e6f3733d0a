#pragma once
// Internal to the table codec: hands out the rows of one table being read from shared blocks of rows,
// one allocation a block rather than one a row. Each row handed out shares its block's ownership, so
// a row kept elsewhere keeps its block (at most kMaxRows rows) alive. Rows are default-initialised, not
// zeroed first (zeroing each row cost more than reading it): every column needs its default member
// initialiser, as each has.
#include <algorithm>
#include <cstddef>
#include <memory>

namespace table_wire {

template <class Row>
class RowBlocks {
public:
    // Blocks start small, so that a table of a few rows costs little, and grow to kMaxRows rows
    // (below the allocator's threshold for a mapping of its own).
    static constexpr std::size_t kFirstRows = 8;
    static constexpr std::size_t kMaxRows = 256;

    std::shared_ptr<Row> Make() {
        if (m_nUsed == m_nSize) {
            m_nSize = m_nSize == 0 ? kFirstRows : std::min(m_nSize * 2, kMaxRows);
            m_block = std::shared_ptr<Row[]>(new Row[m_nSize]);
            m_nUsed = 0;
        }
        return std::shared_ptr<Row>(m_block, &m_block[m_nUsed++]);
    }

private:
    std::shared_ptr<Row[]> m_block;
    std::size_t m_nSize = 0;  // rows in m_block
    std::size_t m_nUsed = 0;  // rows of m_block handed out
};

}  // namespace table_wire
